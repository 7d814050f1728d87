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
# zelto_study_saver on the search path: the same launcher, which starts the program
# folder's program of the name it was called by.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK zelto ${CMAKE_BINARY_DIR}/packaging/zelto_study_saver SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/zelto_study_saver DESTINATION ${CMAKE_INSTALL_BINDIR})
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
Exec=zelto_study_saver
Icon=zelto
Terminal=false
Categories=Education;
")
  install(FILES ${CMAKE_BINARY_DIR}/desktop/zelto-study-saver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()
# AppStream metadata; its screenshots are kept in packaging/screenshots/ and published
# under the maker's site.
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.example.zelto.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/org.example.zelto.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.example.zelto.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the Debian changelog, compressed as Debian expects (gzip -9n: no
# name or time stamp in the file).
set(ZELTO_DOC_FOLDER ${CMAKE_INSTALL_DATADIR}/doc/zelto-practice-tests)
set(ZELTO_MAN_PAGES zelto zelto_study_saver testsim DragnDrop dlgsim linuxlab)
set(ZELTO_COMPRESSED_DOCS)
foreach(page ${ZELTO_MAN_PAGES})
  list(APPEND ZELTO_COMPRESSED_DOCS "${CMAKE_SOURCE_DIR}/packaging/man/${page}.1|man/${page}.1.gz")
endforeach()
list(APPEND ZELTO_COMPRESSED_DOCS "${CMAKE_SOURCE_DIR}/packaging/debian/changelog|changelog.Debian.gz")
set(ZELTO_COMPRESSED_OUTPUTS)
foreach(entry ${ZELTO_COMPRESSED_DOCS})
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 source)
  list(GET fields 1 output)
  set(output ${CMAKE_BINARY_DIR}/packaging/${output})
  get_filename_component(output_folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND ZELTO_COMPRESSED_OUTPUTS ${output})
endforeach()
add_custom_target(zelto_package_docs ALL DEPENDS ${ZELTO_COMPRESSED_OUTPUTS})
foreach(page ${ZELTO_MAN_PAGES})
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
  DESTINATION ${ZELTO_DOC_FOLDER})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zelto-practice-tests)

# Debian package: cpack -G DEB (in the build folder) makes the package and, beside it,
# the debugging symbols of its programs as zelto-practice-tests-dbgsym (.ddeb): CPack
# splits them off with objcopy and strips the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelto-practice-tests)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Zelto Software <support@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice tests for certification-style exams")
set(CPACK_PACKAGE_DESCRIPTION [[
Zelto Practice Tests is a desktop program for practising certification-style
exams: networking fundamentals, Linux system administration and a network
track with network security. The questions are built into the program.

A student chooses a quiz (four short quizzes, all questions, a timed final
exam, chosen categories or the questions missed last time), answers one
question at a time with the explanation of each answer at hand, and sees
the score per category at the end. Every quiz is added to the student's
history report. Flash cards and a full-screen study saver help between
quizzes; device, drag-and-drop and dialog simulators ask the hands-on
questions.]])
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Linux labs run a real shell in a bubblewrap sandbox, keep owners with fakeroot
# (or, for ACLs, with a range of subordinate ids that uidmap's newuidmap maps, read
# with acl's getfacl) and open the desktop's terminal; the crontab lab needs cron's
# crontab program, and the labs with systemd units are checked with systemd's
# systemd-analyze.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, libqt6svg6, fonts-liberation2, xdg-utils, bubblewrap, fakeroot, xterm | x-terminal-emulator, uidmap, acl")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cron, systemd")
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/repack_dbgsym.cmake)
include(CPack)
