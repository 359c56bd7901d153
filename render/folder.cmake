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
