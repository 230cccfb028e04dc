# Compiler settings shared by every target of the suite.

add_library(tarvo_warnings INTERFACE)
target_compile_options(tarvo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                -Wnon-virtual-dtor -Wold-style-cast)
if(TARVO_WERROR)
  target_compile_options(tarvo_warnings INTERFACE -Werror)
endif()

# A compiler cache, when installed, makes a rebuild of unchanged sources (another build
# folder, a fresh clone on the same machine) a lookup. Paths inside the source folder are
# hashed relative to it and the build folder is left out of the hash, so every clone and
# build folder shares one cache.
option(TARVO_CCACHE "Compile through ccache when it is installed" ON)
find_program(TARVO_CCACHE_PROGRAM ccache)
if(TARVO_CCACHE AND TARVO_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
                                  CCACHE_NOHASHDIR=1 ${TARVO_CCACHE_PROGRAM})
endif()

# Qt's "signals", "slots" and "emit" keywords would clash with ordinary names in our data
# tables; Qt code writes Q_SIGNALS, Q_SLOTS and Q_EMIT instead.
add_compile_definitions(QT_NO_KEYWORDS)

if(TARVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang 14 cannot emit the function-type check into a coroutine frame ("Cannot
    # represent a difference across sections"); every other check stays on.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

if(TARVO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TARVO_FUZZ needs clang (libFuzzer)")
  endif()
  # Instrument everything for coverage; only the fuzz executables link the fuzzer main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# tarvo_add_library(name [PLAIN] SOURCES...): one static library per source folder, with
# the repository root on the include path so headers are included as "link/crc16.h".
# PLAIN marks a library of plain C++: the build fails when its files reach, through any
# chain of includes, a Qt or QCoro header or a header of the run-time tier or the window
# adapters (cmake/check_plain_includes.cmake), so the layering holds by construction.
function(tarvo_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "PLAIN" "" "")
  set(sources ${arg_UNPARSED_ARGUMENTS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE tarvo_warnings)
  tarvo_moc_only_where_needed(${name} ${sources})
  if(arg_PLAIN)
    tarvo_check_plain_includes(${name} ${sources})
  endif()
endfunction()

# Qt's meta-object compiler runs for a target only when one of its files (a source or the
# header beside it) declares a Q_OBJECT, Q_GADGET or Q_NAMESPACE: every other target skips the
# scan and the generated file it would otherwise compile.
function(tarvo_moc_only_where_needed name)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    get_filename_component(folder ${path} DIRECTORY)
    get_filename_component(stem ${path} NAME_WLE)
    foreach(file IN ITEMS ${path} ${folder}/${stem}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(declares)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# The include check of a plain library: its sources, the headers beside them, and what
# they include, checked before the library compiles.
function(tarvo_check_plain_includes name)
  set(files "")
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND files ${path})
    get_filename_component(folder ${path} DIRECTORY)
    get_filename_component(stem ${path} NAME_WLE)
    if(EXISTS ${folder}/${stem}.h)
      list(APPEND files ${folder}/${stem}.h)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.plain-includes)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLIBRARY=${name} "-DFILES=${files}"
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_plain_includes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_plain_includes.cmake
    COMMENT "Checking that ${name} includes no Qt and no run-time code"
    VERBATIM)
  add_custom_target(${name}_plain_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_plain_includes)
endfunction()

# tarvo_add_program(name SOURCES...): a program of the suite. All of them land in one
# folder (bin/ of the build), because the programs start one another from the folder of
# the running program.
function(tarvo_add_program name)
  add_executable(${name} ${ARGN})
  tarvo_moc_only_where_needed(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_link_libraries(${name} PRIVATE tarvo_warnings)
endfunction()

# tarvo_version: the generated header "tarvo_version.h" with the suite's version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarvo_version.h.in
               ${CMAKE_BINARY_DIR}/generated/tarvo_version.h @ONLY)
add_library(tarvo_version INTERFACE)
target_include_directories(tarvo_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
