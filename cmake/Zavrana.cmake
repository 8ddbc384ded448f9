# Helpers that keep the per-folder CMake files to a line or two.

# zav_library(<name> DEPS <libs...>): a static library of every .cpp in the current folder.
function(zav_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose units are still to come: an interface target keeps its dependants linking.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZAV_LIBRARIES ${name})
endfunction()

# zav_test(<name> DEPS <libs...>): one GoogleTest binary of every .cpp in the current folder.
function(zav_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zav_test_compile_options(${name})
  set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  if(ZAV_SAMPLE_DATA)
    list(APPEND environment "ZAV_TEST_SAMPLE_DATA=${ZAV_SAMPLE_DATA}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# zav_test_compile_options(<target>): test code only calls into the libraries, which
# keep the build's optimisation; compiled without it (and, by clang, with GoogleTest's
# header precompiled: GCC's precompiled header costs as much to load as to parse),
# the test programs build in about half the time.
function(zav_test_compile_options name)
  target_compile_options(${name} PRIVATE -O0)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes a test file included into its unit for a header and warns of every
    # fixture in an unnamed namespace that a test derives from.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <algorithm> <cstdint> <filesystem> <functional>
      <map> <memory> <string> <vector>)
  endif()
endfunction()

# zav_fuzz_target(<name> DEPS <libs...>): the libFuzzer program fuzz_<name> of fuzz/<name>.cpp
# and the shared harness (FuzzMain.cpp: seed writing, the fixed-size mutator).
function(zav_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp ${CMAKE_CURRENT_SOURCE_DIR}/FuzzMain.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY ZAV_FUZZ_TARGETS fuzz_${name})
endfunction()
