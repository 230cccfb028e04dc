# Fails when a plain C++ library reaches run-time or window code through its includes.
#
# cmake -DROOT=<source root> -DLIBRARY=<name> -DFILES=<a;b;...> -DSTAMP=<file>
#   -P check_plain_includes.cmake
#
# Follows every quoted include that names a file of the repository, from the library's
# own files down, and fails when one of the files reached lies in the run-time tier
# (runtime/) or the window adapters (ui/), or includes Qt or QCoro itself. A plain library
# thus cannot take in a run-time header, even one that needs no Qt (a constant, an enum).
cmake_minimum_required(VERSION 3.25)

set(forbidden_folders "runtime/" "ui/")
set(seen "")
set(failures "")
set(pending "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH relative "${ROOT}" "${file}")
  list(APPEND pending "${relative}|${relative}")
endforeach()

while(pending)
  list(POP_FRONT pending entry)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 relative)
  list(GET parts 1 chain)
  if(relative IN_LIST seen)
    continue()
  endif()
  list(APPEND seen "${relative}")
  foreach(folder IN LISTS forbidden_folders)
    string(FIND "${relative}" "${folder}" at)
    if(at EQUAL 0)
      list(APPEND failures "${chain}: run-time or window code")
    endif()
  endforeach()
  file(STRINGS "${ROOT}/${relative}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*|qcoro[^>]*|QCoro[^>]*)>")
      list(APPEND failures "${chain}: includes <${CMAKE_MATCH_1}>")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(included "${CMAKE_MATCH_1}")
      if(EXISTS "${ROOT}/${included}")
        list(APPEND pending "${included}|${chain} -> ${included}")
      endif()
    endif()
  endforeach()
endwhile()

if(failures)
  list(REMOVE_DUPLICATES failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "${LIBRARY} is plain C++ but reaches Qt or the run-time tier:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
