# The Sodwick Designer program: its entry point alone; everything else is the shared code.
add_executable(sodwick-designer ${CMAKE_CURRENT_LIST_DIR}/program/DesignerMain.cpp)
target_link_libraries(sodwick-designer PRIVATE sodwick_shared)
set_target_properties(sodwick-designer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_BIN_DIR})

# The program under a real X server (Xvfb): starts, runs frames, closes on request and logs
# its start-up and close in order.
add_test(NAME designer_session
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" ${CMAKE_SOURCE_DIR}/app/tests-gui/designer-session.sh
                 $<TARGET_FILE:sodwick-designer>)
set(designer_session_env ${SODWICK_TEST_ENV})
list(FILTER designer_session_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM)=")
list(APPEND designer_session_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl"
     "SODWICK_SESSION_HOME=${CMAKE_BINARY_DIR}/test-home/designer-session")
set_tests_properties(designer_session PROPERTIES ENVIRONMENT "${designer_session_env}" TIMEOUT 300)

# The program's main window under a real X server: the default design shows in the view and the
# mouse moves its camera. One case in one process: the program is started once.
add_executable(app_gui_tests ${CMAKE_CURRENT_LIST_DIR}/tests-gui/MainWindowNavigationTest.cpp)
target_link_libraries(app_gui_tests PRIVATE sodwick_shared GTest::gtest GTest::gtest_main)
sodwick_test_compile(app_gui_tests)
# A program folder of its own, laid out as installed: the program finds its data beside itself.
set(app_gui_folder ${SODWICK_TEST_DIR}/app-gui)
file(MAKE_DIRECTORY ${app_gui_folder})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${app_gui_folder}/data SYMBOLIC)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${app_gui_folder}/resources SYMBOLIC)
set_target_properties(app_gui_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${app_gui_folder})
add_test(NAME designer_navigation
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:app_gui_tests>)
set(designer_navigation_env ${SODWICK_TEST_ENV})
list(FILTER designer_navigation_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM|HOME|XDG_[A-Z_]*)=")
set(designer_navigation_home ${CMAKE_BINARY_DIR}/test-home/designer-navigation)
list(APPEND designer_navigation_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl"
     "HOME=${designer_navigation_home}"
     "XDG_CONFIG_HOME=${designer_navigation_home}/.config"
     "XDG_DATA_HOME=${designer_navigation_home}/.local/share"
     "XDG_DOCUMENTS_DIR=${designer_navigation_home}/Documents")
set_tests_properties(designer_navigation PROPERTIES ENVIRONMENT "${designer_navigation_env}" TIMEOUT 300)
