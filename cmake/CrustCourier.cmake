# Helpers that keep every target of the project built the same way.
#
#   cc_library(NAME cc_core SOURCES a.cpp b.cpp DEPS cc_log [HEADERS a.h])
#   cc_test(NAME core_tests SOURCES XTest.cpp DEPS cc_core)
#   cc_bench(NAME core_bench SOURCES x_bench.cpp DEPS cc_core)        [WINDOW: needs a display]
#
# Our own code is compiled with -Wall -Wextra -Wpedantic -Werror; third-party headers are
# included as system headers so their warnings do not fail our build.
#
# Layering. Headers are included by their path from the repository root
# ("platform/core/Engine.h"), but no target sees the whole tree: each library exposes only its
# own folder (or, with HEADERS, only the headers listed) through an include folder of its own
# in the build tree, which mirrors the source path with symbolic links. A target therefore
# compiles only against the headers of the libraries it links, directly or through their
# PUBLIC links; an include of anything else fails to compile. Which folder may link which is
# written in scripts/layers.txt and checked by scripts/check-layers.sh.

set(CC_WARNINGS -Wall -Wextra -Wpedantic -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false -Wrestrict/-Wstringop-overflow on std::string concatenation at -O3.
  list(APPEND CC_WARNINGS -Wno-restrict -Wno-stringop-overflow)
  # With the sanitizers' instrumentation GCC 12 also reports false -Wmaybe-uninitialized in the
  # standard library (std::regex, std::function).
  if(CC_SANITIZE)
    list(APPEND CC_WARNINGS -Wno-maybe-uninitialized)
  endif()
endif()

set(CC_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# Gives TARGET (with SCOPE PUBLIC, PRIVATE or INTERFACE) an include folder
# <build>/include/<VIEW> that shows FOLDER (a path from the repository root) at its own path:
# the whole folder, or only the headers named after it.
function(cc_expose_headers TARGET SCOPE VIEW FOLDER)
  set(root ${CC_INCLUDE_ROOT}/${VIEW})
  set(src ${CMAKE_SOURCE_DIR}/${FOLDER})
  file(REMOVE_RECURSE ${root})
  if(ARGN)
    file(MAKE_DIRECTORY ${root}/${FOLDER})
    foreach(h IN LISTS ARGN)
      if(NOT EXISTS ${src}/${h})
        message(FATAL_ERROR "${TARGET}: header ${FOLDER}/${h} does not exist")
      endif()
      file(CREATE_LINK ${src}/${h} ${root}/${FOLDER}/${h} SYMBOLIC)
    endforeach()
  else()
    get_filename_component(parent ${root}/${FOLDER} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${src} ${root}/${FOLDER} SYMBOLIC)
  endif()
  target_include_directories(${TARGET} ${SCOPE} ${root})
endfunction()

# The folder of the CMakeLists.txt being read, as a path from the repository root.
macro(cc_current_folder OUT)
  file(RELATIVE_PATH ${OUT} ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
endmacro()

function(cc_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;HEADERS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  cc_current_folder(folder)
  if(A_HEADERS)
    # Only the listed headers are for others; the library's own sources see its whole folder.
    cc_expose_headers(${A_NAME} PUBLIC ${A_NAME} ${folder} ${A_HEADERS})
    cc_expose_headers(${A_NAME} PRIVATE ${A_NAME}.private ${folder})
  else()
    cc_expose_headers(${A_NAME} PUBLIC ${A_NAME} ${folder})
  endif()
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()

# Tests and benchmarks sit above everything: they see the headers of what they link and the
# shared test helpers under tests/, not the rest of the tree.
function(cc_expose_test_helpers TARGET)
  if(NOT TARGET cc_test_helpers)
    add_library(cc_test_helpers INTERFACE)
    cc_expose_headers(cc_test_helpers INTERFACE cc_test_helpers tests)
  endif()
  target_link_libraries(${TARGET} PRIVATE cc_test_helpers)
endfunction()

function(cc_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  cc_expose_test_helpers(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${A_NAME} PRIVATE CC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(props ENVIRONMENT "CC_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ${props})
endfunction()

# Adds every folder under the current one that has a CMakeLists.txt, in name order: the test
# and benchmark trees take a new folder without a list to keep.
function(cc_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

function(cc_bench)
  cmake_parse_arguments(A "WINDOW" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  cc_expose_test_helpers(${A_NAME})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${A_NAME} PRIVATE CC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Figures come from runs by hand; the suite runs every benchmark once, briefly, so one that no
  # longer builds a scene or reaches its screen fails here and not on the day it is needed.
  # WINDOW: the benchmark opens a window, so it gets a virtual display of its own.
  if(CC_TESTS)
    set(run $<TARGET_FILE:${A_NAME}> --benchmark_min_time=0)
    if(A_WINDOW)
      find_program(XVFB_RUN xvfb-run)
      if(NOT XVFB_RUN)
        return()
      endif()
      # xvfb-run -a looks for a free display upwards from -n, so two started at once from the
      # same number could pick the same one: each benchmark starts from its own.
      string(MD5 seed ${A_NAME})
      string(SUBSTRING ${seed} 0 3 seed)
      math(EXPR display "400 + 0x${seed} % 500 * 3" OUTPUT_FORMAT DECIMAL)
      set(run ${XVFB_RUN} -a -n ${display} -s "-screen 0 1920x1080x24" ${run})
    endif()
    add_test(NAME bench.${A_NAME} COMMAND ${run})
    set_tests_properties(bench.${A_NAME} PROPERTIES LABELS bench ENVIRONMENT "CC_BENCH_SMOKE=1;ASAN_OPTIONS=detect_leaks=0"
                                                   TIMEOUT 600)
  endif()
endfunction()

find_package(Threads REQUIRED)
if(CC_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(CC_BENCH)
  find_package(benchmark REQUIRED)
endif()
