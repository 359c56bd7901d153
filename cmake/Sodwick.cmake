# Build helpers shared by every folder.
#
# A subsystem folder needs no CMakeLists.txt of its own: its *.cpp files join the shared
# library, tests/*.cpp form one GoogleTest executable, bench/*.cpp one benchmark executable
# and fuzz/*.cpp one fuzz target each. A folder that needs more (extra libraries) may add a
# CMake file named folder.cmake, which is included after these targets exist.

# Environment every test runs in: headless Qt, EGL without a display, and a home of its own so
# no test reads or writes the real user's profile or documents.
set(SODWICK_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(SODWICK_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "EGL_PLATFORM=surfaceless"
  "HOME=${SODWICK_TEST_HOME}"
  "XDG_CONFIG_HOME=${SODWICK_TEST_HOME}/.config"
  "XDG_DATA_HOME=${SODWICK_TEST_HOME}/.local/share"
  "XDG_DOCUMENTS_DIR=${SODWICK_TEST_HOME}/Documents"
  "SODWICK_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

# The tests link the shared library, or with LIBRARY a layer of its own (sodwick_core).
function(sodwick_test_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LIBRARY" "")
  set(library sodwick_shared)
  if(arg_LIBRARY)
    set(library ${arg_LIBRARY})
  endif()
  set(sources ${arg_UNPARSED_ARGUMENTS})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${library} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_TEST_DIR})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${SODWICK_TEST_DIR}
    PROPERTIES ENVIRONMENT "${SODWICK_TEST_ENV}")
endfunction()

# Fuzz targets: with SODWICK_FUZZ they are libFuzzer binaries; otherwise each is linked with a
# plain driver and ctest runs it over its checked-in corpus (fuzz/corpus/<target>/).
# The targets link the shared library, or the library given after the id.
function(sodwick_fuzz_targets folder id)
  set(library sodwick_shared)
  if(ARGC GREATER 2)
    set(library ${ARGV2})
  endif()
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/fuzz/*.cpp)
  foreach(src ${fuzz_sources})
    get_filename_component(target_name ${src} NAME_WE)
    set(exe fuzz_${id}_${target_name})
    if(SODWICK_FUZZ)
      add_executable(${exe} ${src})
      target_compile_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
    else()
      add_executable(${exe} ${src} ${CMAKE_SOURCE_DIR}/cmake/FuzzDriver.cpp)
      add_test(NAME ${exe}
        COMMAND ${exe} ${CMAKE_SOURCE_DIR}/${folder}/fuzz/corpus/${target_name})
      set_tests_properties(${exe} PROPERTIES ENVIRONMENT "${SODWICK_TEST_ENV}")
    endif()
    target_link_libraries(${exe} PRIVATE ${library})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endforeach()
endfunction()

function(sodwick_shared_folder folder)
  string(REPLACE "/" "_" id ${folder})
  # A folder with a library of its own (SODWICK_FOLDER_LIBRARY_<id>) builds into it, and its
  # tests, benchmarks and fuzz targets link that library alone.
  set(library sodwick_shared)
  if(DEFINED SODWICK_FOLDER_LIBRARY_${id})
    set(library ${SODWICK_FOLDER_LIBRARY_${id}})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    target_sources(${library} PRIVATE ${sources})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp)
  if(tests)
    sodwick_test_executable(${id}_tests LIBRARY ${library} ${tests})
  endif()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/bench/*.cpp)
  if(benches AND SODWICK_BENCH)
    add_executable(${id}_bench ${benches})
    target_link_libraries(${id}_bench PRIVATE ${library} benchmark::benchmark benchmark::benchmark_main)
    set_target_properties(${id}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  endif()
  sodwick_fuzz_targets(${folder} ${id} ${library})
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/folder.cmake)
    include(${CMAKE_SOURCE_DIR}/${folder}/folder.cmake)
  endif()
endfunction()
