# Install layout (relocatable): <prefix>/lib/zelto is the program folder, holding the
# program, its data folder, "q_bottom.ini", "EULA.txt", the help and the companion
# programs, exactly as build/app does; <prefix>/bin/zelto starts it in the student's
# working folder. One desktop entry per exam product.
include(GNUInstallDirs)

set(ZELTO_PROGRAM_FOLDER lib/zelto)

# The help file, compiled from help/ (and the same pages as HTML for desktops
# without a CHM viewer).
find_program(ZELTO_CHMCMD NAMES chmcmd chmcmd-3.2.2)
file(GLOB ZELTO_HELP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/help/*)
if(ZELTO_CHMCMD)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/help-build)
  add_custom_command(
    OUTPUT ${ZELTO_APP_DIR}/zelto.chm
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${CMAKE_BINARY_DIR}/help-build
    COMMAND ${ZELTO_CHMCMD} zelto.hhp > /dev/null
    COMMAND ${CMAKE_COMMAND} -E copy zelto.chm ${ZELTO_APP_DIR}/zelto.chm
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/help-build
    DEPENDS ${ZELTO_HELP_SOURCES}
    COMMENT "Compiling the help file")
  set(ZELTO_CHM_OUTPUT ${ZELTO_APP_DIR}/zelto.chm)
endif()
add_custom_target(zelto_help ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${ZELTO_APP_DIR}/help
  DEPENDS ${ZELTO_HELP_SOURCES} ${ZELTO_CHM_OUTPUT})
add_dependencies(zelto zelto_help)

# Everything built beside the program, but the tests, their helper programs and the benchmarks.
install(DIRECTORY ${ZELTO_APP_DIR}/ DESTINATION ${ZELTO_PROGRAM_FOLDER} USE_SOURCE_PERMISSIONS
  PATTERN "test_*" EXCLUDE
  PATTERN "bench_*" EXCLUDE
  PATTERN "history_writer" EXCLUDE)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/packaging/zelto-launcher.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME zelto)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zelto.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(ZELTO_PRODUCTS
  "61820|Zelto Networking Fundamentals|Practice exam: network models, addressing, switching and routing"
  "61830|Zelto Linux System Administration|Practice exam: command line, users, processes, storage and networking"
  "61900|Zelto Network Track|Practice exams: networking fundamentals, network security and the complete track")
foreach(product ${ZELTO_PRODUCTS})
  string(REPLACE "|" ";" fields "${product}")
  list(GET fields 0 part)
  list(GET fields 1 name)
  list(GET fields 2 comment)
  file(WRITE ${CMAKE_BINARY_DIR}/desktop/zelto-${part}.desktop
"[Desktop Entry]
Type=Application
Name=${name}
Comment=${comment}
Exec=zelto ${part}
Icon=zelto
Terminal=false
Categories=Education;
Keywords=exam;practice;test;quiz;certification;
")
  install(FILES ${CMAKE_BINARY_DIR}/desktop/zelto-${part}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/companions/zelto_study_saver/CMakeLists.txt)
  file(WRITE ${CMAKE_BINARY_DIR}/desktop/zelto-study-saver.desktop
"[Desktop Entry]
Type=Application
Name=Zelto Study Saver
Comment=Shows the questions of your chosen exam full-screen
Exec=env ZELTO_PROGRAM=zelto_study_saver zelto
Icon=zelto
Terminal=false
Categories=Education;
")
  install(FILES ${CMAKE_BINARY_DIR}/desktop/zelto-study-saver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.example.zelto.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian package: cpack -G DEB (in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelto-practice-tests)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelto Software <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Practice tests for certification-style exams")
set(CPACK_PACKAGE_DESCRIPTION "Desktop practice-test engine with networking, Linux and network security exams: quizzes, timed exams, explanations, results history, flash cards and a study saver.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Linux labs run a real shell in a bubblewrap sandbox, keep owners with fakeroot
# and open the desktop's terminal; the crontab lab needs cron's crontab program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, libqt6svg6, fonts-liberation2, xdg-utils, bubblewrap, fakeroot, xterm | x-terminal-emulator")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cron")
set(CPACK_STRIP_FILES ON)
include(CPack)
