# The on-screen path needs an X server: its tests run under xvfb-run, on Qt's xcb platform with
# EGL, in one process (a window and its context per case).
file(GLOB render_gui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests-gui/*.cpp)
if(render_gui_tests)
  find_package(Qt6 REQUIRED COMPONENTS Gui Widgets)
  add_executable(render_gui_tests ${render_gui_tests})
  target_link_libraries(render_gui_tests PRIVATE sodwick_shared Qt6::Gui Qt6::Widgets GTest::gtest)
  sodwick_link_test_hosts(render_gui_tests sodwick_shared)
  sodwick_test_compile(render_gui_tests)
  set_target_properties(render_gui_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_TEST_DIR})
  sodwick_xvfb_command(xvfb 640x480x24)
  add_test(NAME render_gui_tests COMMAND ${xvfb}
           $<TARGET_FILE:render_gui_tests>)
  set(render_gui_env ${SODWICK_TEST_ENV})
  list(FILTER render_gui_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM)=")
  list(APPEND render_gui_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl")
  set_tests_properties(render_gui_tests PROPERTIES
    ENVIRONMENT "${render_gui_env}" WORKING_DIRECTORY ${SODWICK_TEST_DIR})
endif()

# Plan frames under the address sanitizer, in every test run. Only the code that hands out and
# takes back the transient buffers is built instrumented, from its own sources. Everything else
# runs as built, and the sanitizer's allocator still checks every free. The test links the
# objects of the libraries that hold those files, less those files, and not the libraries: a
# shared library would keep its own copies of them, calling those rather than the test's.
file(GLOB render_asan_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tests-asan/*.cpp)
set(render_asan_sources
  ${CMAKE_SOURCE_DIR}/render/ViewMaterialDraw.cpp ${CMAKE_SOURCE_DIR}/render/BufferMgr.cpp
  ${CMAKE_SOURCE_DIR}/render/MeshQueue.cpp ${CMAKE_SOURCE_DIR}/render/shaders/MeshItem.cpp
  ${CMAKE_SOURCE_DIR}/platform/gpu/GpuDevice.cpp ${CMAKE_SOURCE_DIR}/platform/gpu/GpuContext.cpp)
if(render_asan_tests AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT SODWICK_FUZZ)
  # In a unity batch a file's symbols would come with its neighbours', and the batch would clash.
  set_source_files_properties(${render_asan_sources} TARGET_DIRECTORY sodwick_shared sodwick_gpu
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_executable(render_asan_tests ${render_asan_tests} ${render_asan_sources})
  set(asan_flags -fsanitize=address -fno-omit-frame-pointer)
  target_compile_options(render_asan_tests PRIVATE ${asan_flags} -fPIC)
  target_link_options(render_asan_tests PRIVATE ${asan_flags})
  target_compile_definitions(render_asan_tests PRIVATE ENABLE_HLSL=1 ENABLE_OPT=1 GL_GLEXT_PROTOTYPES=1)
  set(render_asan_libraries sodwick_shared sodwick_core sodwick_gpu)
  set(render_asan_objects_out "/(ViewMaterialDraw|BufferMgr|MeshQueue|MeshItem|GpuDevice|GpuContext)\\.cpp\\.o$")
  set(render_asan_libraries_out "^(sodwick_shared|sodwick_core|sodwick_gpu)$")
  # The graphics layer's own libraries, named here as it names them.
  find_package(SPIRV-Tools-opt CONFIG REQUIRED)
  find_package(glslang CONFIG REQUIRED)
  find_package(spirv_cross_c_shared CONFIG REQUIRED)
  foreach(library ${render_asan_libraries})
    target_sources(render_asan_tests PRIVATE
      "$<FILTER:$<TARGET_OBJECTS:${library}>,EXCLUDE,${render_asan_objects_out}>")
    # What the library links, less the libraries whose objects are here.
    target_link_libraries(render_asan_tests PRIVATE
      "$<FILTER:$<TARGET_PROPERTY:${library},LINK_LIBRARIES>,EXCLUDE,${render_asan_libraries_out}>")
  endforeach()
  # The fake hosts' objects alone: their library would bring the shared library with it.
  target_sources(render_asan_tests PRIVATE $<TARGET_OBJECTS:sodwick_test_hosts>)
  target_link_libraries(render_asan_tests PRIVATE sodwick_designer_edition OpenGL::OpenGL OpenGL::EGL
                        Qt6::Gui GTest::gtest GTest::gtest_main)
  set_target_properties(render_asan_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_TEST_DIR} AUTOMOC OFF)
  add_test(NAME render_asan_tests COMMAND render_asan_tests WORKING_DIRECTORY ${SODWICK_TEST_DIR})
  # Leaks are the drivers' and the toolkit's at exit, not this test's subject.
  set_tests_properties(render_asan_tests PROPERTIES
    ENVIRONMENT "${SODWICK_TEST_ENV};ASAN_OPTIONS=detect_leaks=0:halt_on_error=1")
endif()

# The processor's blur of a software rasteriser is its inner loops: built for speed, and on its
# own, so that the option stays with it.
set_source_files_properties(${CMAKE_SOURCE_DIR}/render/shaders/BlurRows.cpp TARGET_DIRECTORY sodwick_shared
  PROPERTIES COMPILE_OPTIONS "-O3" SKIP_UNITY_BUILD_INCLUSION ON)

# The tests read and write their PNG files with stb themselves.
find_package(PkgConfig REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(render_tests PRIVATE PkgConfig::STB)
