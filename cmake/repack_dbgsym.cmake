# Run by CPack after it has built the packages (CPACK_POST_BUILD_SCRIPTS). CPack's
# debug-symbols package (.ddeb) lists the files in its md5sums by their absolute
# paths in CPack's staging folder, and has no copyright file or changelog: it is
# unpacked, given correct md5sums and, as Debian's own -dbgsym packages have, its
# documentation folder as a link to the documentation of the package it belongs to,
# and packed again.
foreach(package ${CPACK_PACKAGE_FILES})
  if(NOT package MATCHES "\\.ddeb$")
    continue()
  endif()
  set(root ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-repack)
  file(REMOVE_RECURSE ${root})
  execute_process(COMMAND dpkg-deb -R ${package} ${root} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND dpkg-deb -f ${package} Package OUTPUT_VARIABLE name
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "-dbgsym$" "" program_package ${name})
  file(MAKE_DIRECTORY ${root}/usr/share/doc)
  file(CREATE_LINK ${program_package} ${root}/usr/share/doc/${name} SYMBOLIC)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/lib/*)
  list(SORT files)
  set(sums "")
  foreach(file ${files})
    file(MD5 ${root}/${file} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${root} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${root})
endforeach()
