# Every part of the program is a target that publishes only its own headers. A target's include
# directory is a tree of links to its folder's headers, under the names the code uses
# (build/<preset>/include/engine_io/engine/io/Plist.h -> engine/io/Plist.h), so "engine/io/Plist.h"
# is found only by code whose target links engine_io. The source root itself is on no include path.
set(SPOTDIFF_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(SPOTDIFF_WERROR)
  list(APPEND SPOTDIFF_WARNINGS -Werror)
endif()

# spotdiff_publish_headers(TARGET [DIRS dir...] [HEADERS file...]): the headers directly in each
# folder (a subfolder is a module of its own), and the single headers named (paths from the
# source root), become TARGET's include interface.
function(spotdiff_publish_headers target)
  cmake_parse_arguments(ARG "" "" "DIRS;HEADERS" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})  # a header removed since the last run takes its link with it
  set(headers)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  foreach(header ${ARG_HEADERS})
    list(APPEND headers ${PROJECT_SOURCE_DIR}/${header})
  endforeach()
  file(MAKE_DIRECTORY ${root})
  foreach(header ${headers})
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
    get_filename_component(dir ${root}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${header} ${root}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# spotdiff_sources(VAR DIRS dir...): the .cpp files directly in each folder.
function(spotdiff_sources var)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# spotdiff_library(NAME DIR dir [PUBLIC target...] [PRIVATE target...]): one folder as a static
# library. PUBLIC names what the folder's headers include; PRIVATE what only its sources use.
function(spotdiff_library name)
  cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE" ${ARGN})
  spotdiff_sources(sources DIRS ${ARG_DIR})
  add_library(${name} STATIC ${sources})
  spotdiff_publish_headers(${name} DIRS ${ARG_DIR})
  target_compile_options(${name} PRIVATE ${SPOTDIFF_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# spotdiff_tests(NAME LABEL label DIRS dir... DEPS target... [ENVIRONMENT VAR=value;...]): one
# GoogleTest binary per module.
function(spotdiff_tests name)
  cmake_parse_arguments(ARG "" "LABEL" "DIRS;DEPS;ENVIRONMENT" ${ARGN})
  spotdiff_sources(sources DIRS ${ARG_DIRS})
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${SPOTDIFF_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} spotdiff_test_support
                                        GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SPOTDIFF_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SPOTDIFF_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(environment)
  if(ARG_ENVIRONMENT)
    set(environment ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} ${environment} DISCOVERY_TIMEOUT 60)
endfunction()
