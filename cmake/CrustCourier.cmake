# Helpers that keep every target of the project built the same way.
#
#   cc_library(NAME cc_core SOURCES a.cpp b.cpp DEPS cc_log PUBLIC_DEPS ...)
#   cc_test(NAME core_tests SOURCES x_test.cpp DEPS cc_core)
#   cc_bench(NAME core_bench SOURCES x_bench.cpp DEPS cc_core)
#
# Our own code is compiled with -Wall -Wextra -Wpedantic -Werror; third-party headers are
# included as system headers so their warnings do not fail our build.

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

function(cc_library)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${A_NAME} STATIC ${A_SOURCES})
  target_include_directories(${A_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
endfunction()

function(cc_test)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${A_NAME} PRIVATE CC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(props ENVIRONMENT "CC_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  gtest_discover_tests(${A_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES ${props})
endfunction()

function(cc_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_compile_options(${A_NAME} PRIVATE ${CC_WARNINGS})
  target_include_directories(${A_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${A_NAME} PRIVATE CC_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

find_package(Threads REQUIRED)
if(CC_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(CC_BENCH)
  find_package(benchmark REQUIRED)
endif()
