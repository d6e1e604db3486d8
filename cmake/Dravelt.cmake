# Warnings and helpers for the project's own targets.

function(dravelt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports overlapping copies inside std::string concatenation that cannot
  # happen (a known false positive of its -Wrestrict); later versions are quiet.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# dravelt_library(name [QT] SOURCES ... LIBS ...): a static library of one subsystem.
function(dravelt_library name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  if(DRAVELT_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
    # Every program that links the library needs the sanitizers' run-time too, not
    # only the fuzz targets.
    target_link_options(${name} INTERFACE -fsanitize=address,undefined)
  endif()
  dravelt_warnings(${name})
endfunction()

# dravelt_library_portable(name): a second build of the library `name` as
# name_portable, with the bytewise scans in place of the SSE2 ones, for its tests.
function(dravelt_library_portable name)
  get_target_property(sources ${name} SOURCES)
  get_target_property(libs ${name} LINK_LIBRARIES)
  get_target_property(dir ${name} SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${dir}/")
  dravelt_library(${name}_portable SOURCES ${sources} LIBS ${libs})
  target_compile_definitions(${name}_portable PUBLIC DRAVELT_PORTABLE_SCAN)
endfunction()

# dravelt_add_test(name [QT] [PREFIX p] SOURCES ... LIBS ...): one GoogleTest executable,
# whose tests CTest names with the prefix, if given, before each.
# QT tests get a main that creates the application object and run offscreen; without
# the windows (DRAVELT_GUI off) they are left out.
function(dravelt_add_test name)
  cmake_parse_arguments(ARG "QT" "PREFIX" "SOURCES;LIBS" ${ARGN})
  if(ARG_QT AND NOT DRAVELT_GUI)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} dravelt_test_support GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE dravelt_qt_test_main Qt6::Test)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    DRAVELT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  dravelt_warnings(${name})
  # Without the printed parameter bytes, which would make each ctest line hundreds of
  # characters wide.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    TEST_PREFIX "${ARG_PREFIX}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 120)
endfunction()

# dravelt_add_bench(name SOURCES ... LIBS ...): one Google Benchmark executable.
function(dravelt_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  dravelt_warnings(${name})
endfunction()
