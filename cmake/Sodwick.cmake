# Build helpers shared by every folder.
#
# A subsystem folder needs no CMakeLists.txt of its own: its *.cpp files join the shared
# library, tests/*.cpp form one GoogleTest executable, bench/*.cpp one benchmark executable
# and fuzz/*.cpp one fuzz target each. A folder that needs more (extra libraries) may add a
# CMake file named folder.cmake, which is included after these targets exist.

# Environment every test runs in: headless Qt, EGL without a display, and a home of its own so
# no test reads or writes the real user's profile or documents. The software renderer keeps the
# machine code it compiles from the shaders in one folder for the whole build's tests: tests
# that give themselves a home of their own would otherwise each compile it again (a third of a
# render test's time), and a program's first start finds it as a user's second start does.
set(SODWICK_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(SODWICK_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "EGL_PLATFORM=surfaceless"
  "MESA_SHADER_CACHE_DIR=${SODWICK_TEST_HOME}/.cache/mesa_shader_cache"
  # ctest counts a test for one processor: the software renderer draws with one thread, not one
  # per processor in every test at once (fifteen tests of fifteen threads each starved a
  # fifteen-processor machine).
  "LP_NUM_THREADS=1"
  "HOME=${SODWICK_TEST_HOME}"
  "XDG_CONFIG_HOME=${SODWICK_TEST_HOME}/.config"
  "XDG_DATA_HOME=${SODWICK_TEST_HOME}/.local/share"
  "XDG_CACHE_HOME=${SODWICK_TEST_HOME}/.cache"
  "XDG_DOCUMENTS_DIR=${SODWICK_TEST_HOME}/Documents"
  "SODWICK_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  # The render tests' programs compiled from the shipped shaders, kept for the others.
  "SODWICK_SHADER_PROGRAMS=${SODWICK_TEST_HOME}/shader-programs")

# Compile time. Most of a file's compile is parsing the same standard, GoogleTest and Qt headers
# again; a precompiled header parses them once per target, and a unity build compiles several
# files of a target as one. Unity builds suit clean builds (CI), not the edit-compile loop of
# a developer, where one changed file would recompile its whole batch: they are off unless
# SODWICK_UNITY is on. A file that cannot share a batch (clashing file-local names) sets
# SKIP_UNITY_BUILD_INCLUSION.
option(SODWICK_UNITY "Compile the files of each target in unity batches" OFF)
set(SODWICK_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unity batch")

# Files whose file-local names clash with a neighbour's in a batch; each compiles alone.
set(SODWICK_UNITY_SKIP
  catalog/CustomModel.cpp      # IsZero, Put, as in other model files of its batch
  catalog/CustomModelProps.cpp
  document/SceneSelectPlants.cpp   # kSelectGroupsToo
  plan/dimensions/CadDim.cpp   # kNameId, kRows, as in CadRadialDim.cpp
  plan/dimensions/PlanDimension.cpp  # kTitleType, Group, Choices, as in Cad3DLabel.cpp
  plants/PlantInfoWizPage.cpp  # kReadOnlyError, kInUseError
  hardscape/decks/RailBuilder.cpp  # kTextureScale, Unit
  plants/bench/PlantFillBench.cpp  # a Rect function beside the drawing's Rect
  plants/tests/PlantFillTest.cpp
  catalog/MaterialEdit.cpp     # Near
  catalog/bench/CustomModelBench.cpp   # Design
  catalog/tests/CustomMaterialDlgTest.cpp  # HeldAccessory
  hardscape/decks/Railing.cpp  # kDefaultCap, as in DeckStyle.cpp
  hardscape/walls/Guardrail.cpp    # the row kinds, as Edging.cpp's
  plan/objects/CadPlantLabel.cpp   # kTitleType
  tools/SetRulerOriginTool.cpp     # kFar
  zezav/ZezavMask.cpp          # kBackShaderSlot, kPhotoHeight
  plants/tests/PlantLibraryTest.cpp    # ReadBytes
  water/pools/tests/PoolTest.cpp   # kRectangle
  water/pools/Pool.cpp         # Integer, Flag, as the rock-shore rows Pond.cpp uses
  core/MeasureParse.cpp        # kDegreeMark, as in Measure.cpp
  core/tests/Mat4Test.cpp      # ExpectVecNear, as in GeomTestsTest.cpp and PolylineTest.cpp
  core/tests/PolylineTest.cpp
  core/tests/TessellateTest.cpp    # PlanArea, as in PolylineOffsetTest.cpp
  shape/ShapePointEdit.cpp     # kTolerance, as in ShapeEdit.cpp
  shape/tests/ShapePointEditTest.cpp  # Id, as in ShapeEditTest.cpp
  objects/layers/EditLayersCmd.cpp  # kEditLayersName, as in EditCurLayerCmd.cpp
  hardscape/buildings/tests/RoofDetailsTest.cpp  # kDeg, Meshes, Roof, as in RoofBuilderTest.cpp
  hardscape/buildings/bench/RoofBench.cpp  # Circle, as in BuildingBench.cpp
  hardscape/buildings/tests/RoofBuilderTest.cpp  # kDeg, as in BuildingMeshTest.cpp
  animation/ParticleEmitter.cpp  # Uniform, Len, kDegrees, as in the other effects
  # Each object file's own row-type table and text helpers
  hardscape/walls/FenceGate.cpp hardscape/walls/PanelFenceGate.cpp
  hardscape/roads/Road.cpp hardscape/roads/Sidewalk.cpp
  hardscape/buildings/tests/WallObjectTest.cpp  # kRect, as in the other building tests
  hardscape/walls/PanelFenceBuilder.cpp hardscape/walls/PanelFenceGates.cpp
  hardscape/walls/AddPanelFenceTool.cpp plan/objects/AddCadRectTool.cpp
  # Each shader's own slot and feature constants
  render/shaders/WaterSheetShader.cpp render/shaders/CausticsShader.cpp render/ProbeMgr.cpp
  render/tests/WaterShaderTest.cpp  # its fixture's name, as in another render test
  hardscape/buildings/Door.cpp hardscape/roads/Curb.cpp  # row tables and text helpers
  hardscape/walls/tests/PanelFenceTest.cpp  # GroundDesign, as in the fence tests
  import/tests/ExtractShapesTest.cpp import/tests/PdfPicturesTest.cpp  # Boxes, U32, as in the drawing tests
  # The dialogs' dialog-unit helpers, each file's own
  catalog/BrightnessDlg.cpp plan/dimensions/GradientDlg.cpp plan/dimensions/LineStyleDlg.cpp
  plan/dimensions/LineWidthDlg.cpp plan/objects/TextDlg.cpp plan/print/RTextDlg.cpp
  # The outline solids', walls', rocks' and lights' own row tables, mesh kinds and drop modes
  hardscape/buildings/Lathe.cpp hardscape/buildings/Loft.cpp hardscape/walls/RetWall.cpp
  hardscape/walls/Fence.cpp hardscape/walls/RockBorder.cpp hardscape/walls/StoneEdgingStones.cpp
  hardscape/walls/GuardrailBuilder.cpp hardscape/walls/AddGuardrailTool.cpp
  hardscape/walls/AddRockBorderTool.cpp hardscape/decks/Deck.cpp lights/Light.cpp lights/PoolStreetLight.cpp
  # Test fixtures of the same names as their neighbours'
  hardscape/decks/tests/DeckRailingTest.cpp hardscape/walls/tests/RockTest.cpp
  hardscape/buildings/tests/PrimitivePanelTest.cpp hardscape/buildings/tests/PrimitiveSceneTest.cpp
  hardscape/decks/tests/RailingTest.cpp lights/StringLight.cpp hardscape/walls/Rock.cpp
  hardscape/walls/AddStoneEdgingTool.cpp animation/Leaf.cpp hardscape/walls/PanelFence.cpp
  hardscape/buildings/tests/SolidsTest.cpp plan/dimensions/CadRadialDim.cpp plan/objects/CadText.cpp
  plants/PlantFill.cpp water/features/WaterList.cpp hardscape/walls/RetWallPropDlg.cpp
  tools/tests/ToolNavigationTest.cpp tools/tests/ToolOverlayTest.cpp lights/StripLightDraw.cpp plants/HedgeBuild.cpp
  # Qt's keyword macros (emit, signals), which oneTBB's and the icon strip's headers use as names
  ui/tests/EditTest.cpp)
list(TRANSFORM SODWICK_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/)

# sodwick_compile_fast(<target> [PCH <header>...] [FEW_FILES])
# FEW_FILES: the target has about one unity batch of files, so in a unity build its precompiled
# header would take longer to build than the one or two parses it saves; it has none there.
function(sodwick_compile_fast target)
  cmake_parse_arguments(arg "FEW_FILES" "" "PCH" ${ARGN})
  if(arg_PCH AND NOT (arg_FEW_FILES AND SODWICK_UNITY))
    target_precompile_headers(${target} PRIVATE ${arg_PCH})
  endif()
  if(SODWICK_UNITY)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${SODWICK_UNITY_BATCH_SIZE})
    # Source properties belong to a folder; set them where the target is, wherever that is.
    set_source_files_properties(${SODWICK_UNITY_SKIP} TARGET_DIRECTORY ${target}
      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A test fixture in an anonymous namespace is right in a .cpp file; gcc only flags it
      # because, in a batch, the .cpp file is included by another.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# The standard headers most files include, directly or through our headers. They, not our
# headers, are most of the text a file's compile parses.
set(SODWICK_STD_PCH
  <algorithm> <cmath> <cstdint> <cstdio> <cstring> <cwchar> <filesystem> <functional> <map>
  <memory> <string> <string_view> <utility> <vector>)

# SODWICK_TEST_FLAGS: the ci build compiles the tests' own code unoptimised (-O0), which halves
# its compile; the code under test is the libraries', optimised as always.
set(SODWICK_TEST_FLAGS "" CACHE STRING "Compile flags of the test executables' own code")

# What nearly every test file includes, precompiled once for all test executables. A
# precompiled header serves only compiles with the same code model, and Qt asks for -fPIC from
# those that use it: the header and every test are built position-independent.
add_library(sodwick_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/TestPch.cpp)
target_link_libraries(sodwick_test_pch PRIVATE GTest::gtest GTest::gmock)
target_compile_options(sodwick_test_pch PRIVATE -fPIC ${SODWICK_TEST_FLAGS})
target_precompile_headers(sodwick_test_pch PRIVATE
  <gtest/gtest.h> <gmock/gmock.h> ${SODWICK_STD_PCH})

# How every test executable compiles: the shared header, the test flags, unity batches.
function(sodwick_test_compile target)
  target_compile_options(${target} PRIVATE -fPIC ${SODWICK_TEST_FLAGS})
  target_precompile_headers(${target} REUSE_FROM sodwick_test_pch)
  sodwick_compile_fast(${target})
endfunction()

# Hostile inputs (huge numbers, outlines of a million points) run under AddressSanitizer: every
# <folder>/tests-hostile/*.cpp joins one more test executable, <folder>_hostile_tests. Its own code
# is instrumented; the libraries it drives are the ordinary ones, but every block they take goes
# through the sanitizer's allocator, which ends the test at once on a block above 256 MB and on
# a free of memory not taken or taken twice. Leaks are the ordinary tests' and the fuzzers'
# concern (the window system's caches would be reported here).
set(SODWICK_ASAN_TEST_ENV
  "ASAN_OPTIONS=max_allocation_size_mb=256:allocator_may_return_null=0:detect_leaks=0:abort_on_error=0")

# Code that runs without a program (tests, benchmarks, fuzz targets) starts with the fake hosts
# of the layers it links: all of them over the shared library, core's over core alone.
function(sodwick_link_test_hosts target)
  if("sodwick_shared" IN_LIST ARGN OR "sodwick_retoucher" IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE sodwick_test_hosts)
  elseif("sodwick_core" IN_LIST ARGN OR "sodwick_modelbridge" IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE sodwick_core_test_hosts)
  endif()
endfunction()

# sodwick_test_executable(<name> <source>... [LINK <library>...])
# The tests link the shared library unless LINK names what they test instead (a platform layer
# links its own library alone).
# With ASAN the executable runs under AddressSanitizer (see SODWICK_ASAN_TEST_ENV).
function(sodwick_test_executable name)
  cmake_parse_arguments(arg "ASAN" "" "LINK" ${ARGN})
  if(NOT arg_LINK)
    set(arg_LINK sodwick_shared)
  endif()
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${arg_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  sodwick_link_test_hosts(${name} ${arg_LINK})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_TEST_DIR})
  set(test_env ${SODWICK_TEST_ENV})
  if(arg_ASAN)
    # The shared header was compiled without the sanitizer: these compile alone.
    target_compile_options(${name} PRIVATE -fPIC ${SODWICK_TEST_FLAGS} -fsanitize=address -fno-omit-frame-pointer)
    target_link_options(${name} PRIVATE -fsanitize=address)
    list(APPEND test_env ${SODWICK_ASAN_TEST_ENV})
  else()
    sodwick_test_compile(${name})
  endif()
  # Test names are the case names or indices, never a printout of the parameter: a printout of
  # a struct shows its padding and pointers, which change from run to run, and ctest -R and
  # --rerun-failed could not follow the test.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${SODWICK_TEST_DIR})
  # gtest_discover_tests flattens a list-valued property, so only the first variable would
  # arrive: the discovered tests get their environment from a file of our own, read by ctest
  # after the discovered names are known.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${test_env}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# sodwick_test_bound_by_modes(<test> <executable> <gtest filter>): the cases the filter names,
# about what the modes of files and folders refuse, as a test of their own that runs them bound
# by those modes (scripts/tests/run-unprivileged.sh): started as root (CI), without root's
# capabilities, under which the cases skip themselves. A filter that names no case, or cases
# that still skip, fail the test; it is skipped, saying so, only where the capabilities cannot
# be dropped.
function(sodwick_test_bound_by_modes test executable filter)
  add_test(NAME ${test}
           COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/tests/run-unprivileged.sh $<TARGET_FILE:${executable}>
                   --gtest_filter=${filter}
           WORKING_DIRECTORY ${SODWICK_TEST_DIR})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${SODWICK_TEST_ENV}" SKIP_RETURN_CODE 77
                       FAIL_REGULAR_EXPRESSION "Running 0 tests;\\[  SKIPPED \\];\\[ SKIPPED  \\]")
endfunction()

# The benchmark programs' entry point (cmake/BenchMain.cpp), and the header every benchmark file
# includes, precompiled once for all benchmark programs. They stay optimised as the libraries
# are: what a benchmark measures around the library's calls is its own code. The ci build only
# compiles them (make test runs none) and gives them the tests' flags: unoptimised, half the
# compile.
if(SODWICK_BENCH)
  add_library(sodwick_bench_main OBJECT ${CMAKE_SOURCE_DIR}/cmake/BenchMain.cpp)
  target_link_libraries(sodwick_bench_main PUBLIC benchmark::benchmark)
  target_compile_options(sodwick_bench_main PRIVATE ${SODWICK_TEST_FLAGS})
  target_precompile_headers(sodwick_bench_main PRIVATE <benchmark/benchmark.h> ${SODWICK_STD_PCH})
endif()

# How every benchmark program over sodwick_bench_main compiles.
function(sodwick_bench_compile target)
  target_compile_options(${target} PRIVATE ${SODWICK_TEST_FLAGS})
  target_precompile_headers(${target} REUSE_FROM sodwick_bench_main)
  sodwick_compile_fast(${target})
endfunction()

# Fuzz targets: every <folder>/fuzz/<Target>.cpp is one, fuzz_<id>_<Target>, seeded from
# <folder>/fuzz/corpus/<Target>/. With SODWICK_FUZZ they are libFuzzer binaries, each with a
# <exe>.seeds file beside it naming its seed folder for scripts/run-fuzzers.sh; otherwise each
# is linked with a plain driver and ctest runs it over its seeds. Each links the shared library
# unless a library is named after the id. Every target joins sodwick_fuzzers, the one target a
# fuzzing build needs.
add_custom_target(sodwick_fuzzers)
if(NOT SODWICK_FUZZ)
  # Without the fuzzing runtime a target is a test over its seeds: it compiles as the tests do,
  # over the standard headers precompiled once for all of them with the driver.
  add_library(sodwick_fuzz_driver STATIC ${CMAKE_SOURCE_DIR}/cmake/FuzzDriver.cpp)
  target_compile_options(sodwick_fuzz_driver PRIVATE -fPIC ${SODWICK_TEST_FLAGS})
  target_precompile_headers(sodwick_fuzz_driver PRIVATE ${SODWICK_STD_PCH})
endif()
function(sodwick_fuzz_targets folder id)
  set(libraries ${ARGN})
  if(NOT libraries)
    set(libraries sodwick_shared)
  endif()
  file(GLOB fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/fuzz/*.cpp)
  foreach(src ${fuzz_sources})
    get_filename_component(target_name ${src} NAME_WE)
    set(exe fuzz_${id}_${target_name})
    add_executable(${exe} ${src})
    if(SODWICK_FUZZ)
      target_compile_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${exe} PRIVATE -fsanitize=fuzzer,address,undefined)
      file(WRITE ${CMAKE_BINARY_DIR}/fuzz/${exe}.seeds ${CMAKE_SOURCE_DIR}/${folder}/fuzz/corpus/${target_name})
      # <Target>.options beside the source: more libFuzzer flags for that target alone.
      if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/fuzz/${target_name}.options)
        configure_file(${CMAKE_SOURCE_DIR}/${folder}/fuzz/${target_name}.options
                       ${CMAKE_BINARY_DIR}/fuzz/${exe}.options COPYONLY)
      endif()
    else()
      target_link_libraries(${exe} PRIVATE sodwick_fuzz_driver)
      target_compile_options(${exe} PRIVATE -fPIC ${SODWICK_TEST_FLAGS})
      target_precompile_headers(${exe} REUSE_FROM sodwick_fuzz_driver)
      # Over its seeds, with a temporary folder of its own that it must leave empty.
      add_test(NAME ${exe}
        COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/tests/run-leaving-nothing.sh $<TARGET_FILE:${exe}>
                ${CMAKE_SOURCE_DIR}/${folder}/fuzz/corpus/${target_name})
      set_tests_properties(${exe} PROPERTIES ENVIRONMENT "${SODWICK_TEST_ENV}")
    endif()
    target_link_libraries(${exe} PRIVATE ${libraries})
    sodwick_link_test_hosts(${exe} ${libraries})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(sodwick_fuzzers ${exe})
  endforeach()
endfunction()

# core/Edition.cpp reads the program's edition (TheEdition()), which no library defines.
set(SODWICK_SHARED_LIBRARY_SOURCES core/Edition.cpp)

function(sodwick_shared_folder folder)
  string(REPLACE "/" "_" id ${folder})
  # A folder with a library of its own (SODWICK_FOLDER_LIBRARY_<id>) builds into it, and its
  # tests, benchmarks and fuzz targets link that library alone.
  set(library sodwick_shared)
  if(DEFINED SODWICK_FOLDER_LIBRARY_${id})
    set(library ${SODWICK_FOLDER_LIBRARY_${id}})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  # A file of such a folder that asks for what only the shared code or a program defines joins
  # the shared library instead (its folder's library links with every symbol resolved).
  foreach(src ${SODWICK_SHARED_LIBRARY_SOURCES})
    if(${CMAKE_SOURCE_DIR}/${src} IN_LIST sources AND NOT library STREQUAL "sodwick_shared")
      list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${src})
      target_sources(sodwick_shared PRIVATE ${CMAKE_SOURCE_DIR}/${src})
    endif()
  endforeach()
  if(sources)
    target_sources(${library} PRIVATE ${sources})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests/*.cpp)
  if(tests)
    sodwick_test_executable(${id}_tests ${tests} LINK ${library})
  endif()
  file(GLOB hostile_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/tests-hostile/*.cpp)
  if(hostile_tests AND NOT SODWICK_FUZZ)
    sodwick_test_executable(${id}_hostile_tests ${hostile_tests} ASAN LINK ${library})
  endif()
  file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/bench/*.cpp)
  if(benches AND SODWICK_BENCH)
    add_executable(${id}_bench ${benches})
    target_link_libraries(${id}_bench PRIVATE ${library} sodwick_bench_main)
    sodwick_link_test_hosts(${id}_bench ${library})
    set_target_properties(${id}_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    sodwick_bench_compile(${id}_bench)
  endif()
  sodwick_fuzz_targets(${folder} ${id} ${library})
  if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/folder.cmake)
    include(${CMAKE_SOURCE_DIR}/${folder}/folder.cmake)
  endif()
endfunction()

# The command that runs a test on a virtual X server of its own. Each test starts its search for
# a free display at a number of its own: xvfb-run's own search is not atomic, so two tests that
# start together from the same number can both take one display and one of them fails.
function(sodwick_xvfb_command out screen)
  get_property(next GLOBAL PROPERTY SODWICK_NEXT_DISPLAY)
  if(NOT next)
    set(next 120)
  endif()
  math(EXPR after "${next} + 7")
  set_property(GLOBAL PROPERTY SODWICK_NEXT_DISPLAY ${after})
  set(${out} xvfb-run -a -n ${next} -s "-screen 0 ${screen}" PARENT_SCOPE)
endfunction()

# The command of an outside run of a program on a virtual X server of its own: run once more
# from a fresh home when it fails (scripts/tests/run-outside-again.sh), so its test's timeout
# allows two runs.
function(sodwick_outside_run_command out screen)
  sodwick_xvfb_command(xvfb ${screen})
  set(${out} sh ${CMAKE_SOURCE_DIR}/scripts/tests/run-outside-again.sh ${xvfb} PARENT_SCOPE)
endfunction()

# How many outside runs go at once (the in-process window tests, app/folder.cmake, take these
# slots too: they draw as much). Each is a program rendering on the software renderer under
# real-time waits for what its screen shows; a machine with every one of them running at once
# starves them all past those waits (seen: clicks unanswered for a minute). They take slots of
# the "outside" resource (ctest-resources.json, the test presets' resource file), one slot per
# two processors and two more: a run keeps about one processor busy (its driver waits for the
# program, and the program draws only while its picture changes), and alone on two processors
# it leaves them idle half the time, so `make test` runs one job more than it has processors
# and three runs share two processors (six sessions: 304 s two at a time, 220 s three at a time,
# each run some 8 % longer). The processors are those this process may run on (taskset), not
# those the machine has.
find_program(SODWICK_XVFB_RUN xvfb-run)
find_program(SODWICK_OPENBOX openbox)
include(ProcessorCount)
ProcessorCount(sodwick_processors)
if(sodwick_processors LESS 1)
  set(sodwick_processors 1)
endif()
math(EXPR sodwick_outside_slots "${sodwick_processors} / 2 + 2")
# The software renderer's threads in each outside run's program: two, where the machine has
# processors to spare; one on a machine of four or fewer, where the session beside it or the
# unit tests keep every processor busy and a second drawing thread only adds its hand-over
# (the same session took 8 % less processor time with one).
if(sodwick_processors GREATER 4)
  set(sodwick_outside_draw_threads 2)
else()
  set(sodwick_outside_draw_threads 1)
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ctest-resources.json
     CONTENT "{\"version\": {\"major\": 1, \"minor\": 0},
 \"local\": [{\"outside\": [{\"id\": \"0\", \"slots\": ${sodwick_outside_slots}}]}]}\n")

# sodwick_outside_run(TEST COMMAND command... ENVIRONMENT env... [TIMEOUT seconds] [SCREEN WxHxD]):
# the test TEST runs the command on a 1024 x 768 (or SCREEN) virtual X server of its own with a fresh home
# (test-home/TEST), once more when it fails; skipped, saying so, without Xvfb or the window
# manager. The software renderer draws with one or two threads (sodwick_outside_draw_threads; by
# default it starts one per processor in every program at once), but a session's program draws
# only while its picture changes, and
# its driver waits for the program rather than for the clock: a session keeps about one
# processor busy, which is what it is counted for. Outside runs start
# before the unit tests, so that they share the machine with them rather than pile up at the end,
# once the first start of the program has compiled the shaders into the cache they share (the
# shader_cache fixture, app/folder.cmake).
# A session holds a group of tasks, some four minutes on two processors: its timeout allows its
# second run as well.
function(sodwick_outside_run test)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT;SCREEN" "COMMAND;ENVIRONMENT")
  if(NOT arg_SCREEN)
    set(arg_SCREEN 1024x768x24)
  endif()
  if(SODWICK_XVFB_RUN AND SODWICK_OPENBOX)
    sodwick_outside_run_command(xvfb ${arg_SCREEN})
    add_test(NAME ${test} COMMAND ${xvfb} ${arg_COMMAND})
  else()
    add_test(NAME ${test} COMMAND sh -c "echo 'SKIPPED: xvfb-run or openbox is not installed \
(scripts/install-deps.sh installs them)'; exit 77")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 900)
  endif()
  set_tests_properties(${test} PROPERTIES
                       ENVIRONMENT "${arg_ENVIRONMENT};LP_NUM_THREADS=${sodwick_outside_draw_threads};SODWICK_SESSION_HOME=${CMAKE_BINARY_DIR}/test-home/${test}"
                       SKIP_RETURN_CODE 77 TIMEOUT ${arg_TIMEOUT} LABELS outside
                       PROCESSORS 1 RESOURCE_GROUPS outside:1 COST 1000 FIXTURES_REQUIRED shader_cache)
endfunction()
