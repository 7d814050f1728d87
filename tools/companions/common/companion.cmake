# Shared settings of the companion programs (included by each program's CMakeLists.txt).

# A Qt Test program of a companion, run by CTest like the tests under tests/.
function(zelto_companion_test name)
  if(NOT ZELTO_BUILD_TESTS)
    return()
  endif()
  enable_testing()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE zelto_test_support)
  target_compile_options(${name} PRIVATE ${ZELTO_WARNINGS})
  add_dependencies(${name} zelto_data)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;LANG=C.UTF-8"
    TIMEOUT 600)
endfunction()
