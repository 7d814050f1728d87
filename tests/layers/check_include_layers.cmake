# Checks the direction of every #include "..." under src/.
#
#   cmake -DSOURCE_DIR=<repository> -DALLOWED=<allow-list file> -P check_include_layers.cmake
#
# Areas in layer order, lowest first; a file may include its own area and those
# below it, never one above. A core file (src/<area>/*, outside any ui/ folder)
# includes no window folder. The program's top (src/app, src/main.cpp) and the
# modules loaded on first use (src/browser, src/charts, src/network) sit above every
# area.
#
# The allow-list names includes that are known to break these rules and are being
# moved, one "src/<file>:<included path>" per line; "#" starts a comment.

cmake_minimum_required(VERSION 3.25)

set(layer_order shell content spaced_review quiz review progress setup saver app)
set(top_areas app browser charts network)

set(allowed_pairs "")
if(EXISTS "${ALLOWED}")
  file(STRINGS "${ALLOWED}" allowed_lines)
  foreach(line IN LISTS allowed_lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(NOT line STREQUAL "")
      list(APPEND allowed_pairs "${line}")
    endif()
  endforeach()
endif()

# The area of a path relative to src/ ("shell/ui/forms.h" -> shell), and its rank.
function(area_of relative_path out_area)
  if(relative_path MATCHES "^([a-z_]+)/")
    set(${out_area} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out_area} app PARENT_SCOPE) # src/main.cpp
  endif()
endfunction()

function(rank_of area out_rank)
  if(area IN_LIST top_areas)
    list(LENGTH layer_order count)
    set(${out_rank} ${count} PARENT_SCOPE)
  else()
    list(FIND layer_order "${area}" index)
    set(${out_rank} ${index} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
list(SORT sources)
set(failures "")
set(used_pairs "")
set(area_names ${layer_order} ${top_areas})
foreach(source IN LISTS sources)
  area_of("${source}" from_area)
  rank_of("${from_area}" from_rank)
  if(from_rank EQUAL -1)
    list(APPEND failures "src/${source}: the area '${from_area}' has no place in the layer order")
    continue()
  endif()
  set(from_core TRUE)
  if(source MATCHES "/ui/" OR from_area IN_LIST top_areas)
    set(from_core FALSE)
  endif()

  file(STRINGS "${SOURCE_DIR}/src/${source}" lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\"")
      continue()
    endif()
    set(included "${CMAKE_MATCH_1}")
    if(NOT included MATCHES "^([a-z_]+)/")
      continue() # generated headers, moc files
    endif()
    set(to_area "${CMAKE_MATCH_1}")
    if(NOT to_area IN_LIST area_names)
      continue()
    endif()
    rank_of("${to_area}" to_rank)

    set(reason "")
    if(to_rank GREATER from_rank)
      set(reason "goes up from ${from_area} to ${to_area}")
    elseif(from_core AND included MATCHES "/ui/")
      set(reason "is a window header included by a core file")
    endif()
    if(reason STREQUAL "")
      continue()
    endif()
    set(pair "src/${source}:${included}")
    if(pair IN_LIST allowed_pairs)
      list(APPEND used_pairs "${pair}")
      continue()
    endif()
    list(APPEND failures "src/${source}:${line_number}: #include \"${included}\" ${reason}")
  endforeach()
endforeach()

foreach(pair IN LISTS allowed_pairs)
  if(NOT pair IN_LIST used_pairs)
    message(STATUS "allow-list entry no longer needed (remove it): ${pair}")
  endif()
endforeach()

if(failures)
  list(JOIN layer_order " < " order_text)
  foreach(failure IN LISTS failures)
    message(NOTICE "${failure}")
  endforeach()
  list(LENGTH failures failure_count)
  message(FATAL_ERROR "${failure_count} include(s) against the layer order ${order_text}")
endif()
list(LENGTH used_pairs allowed_count)
message(STATUS "include layers: every include goes down the order (${allowed_count} allow-listed)")
