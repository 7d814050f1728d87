# Shared settings of the companion programs (included by each program's CMakeLists.txt).

if(ZELTO_BUILD_TESTS)
  enable_testing()
endif()

# A Qt Test program of a companion, run by CTest like the tests under tests/:
#   zelto_companion_test(<name> SOURCES <files> LIBRARIES <libraries>)
function(zelto_companion_test name)
  if(NOT ZELTO_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(TEST "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${TEST_SOURCES})
  target_link_libraries(${name} PRIVATE zelto_test_support ${TEST_LIBRARIES})
  target_compile_options(${name} PRIVATE ${ZELTO_WARNINGS})
  add_dependencies(${name} zelto_data)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()
