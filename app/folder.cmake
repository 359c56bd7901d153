# The Sodwick Designer program: its entry point and its edition unit; everything else is the
# shared code. (Tests and tools that bring no edition take the designer's through the shared
# library's sodwick_designer_edition.)
add_executable(sodwick-designer ${CMAKE_CURRENT_LIST_DIR}/program/DesignerMain.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/edition/DesignerEdition.cpp)
target_link_libraries(sodwick-designer PRIVATE sodwick_shared)
set_target_properties(sodwick-designer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_BIN_DIR})

# The sample designs' writer: the program's own start-up and writer, run by
# scripts/data/make_sample_designs.py to make data/samples/.
add_executable(make-sample-designs ${CMAKE_CURRENT_LIST_DIR}/sample-designs/MakeSampleDesigns.cpp)
target_link_libraries(make-sample-designs PRIVATE sodwick_shared)
set_target_properties(make-sample-designs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_BIN_DIR})

# The shipped library items' thumbnails' maker: the program's own start-up and thumbnail makers,
# run by scripts/data/make_shipped_thumbnails.py to make the pictures in the items' preview folders in data/.
add_executable(make-shipped-thumbnails ${CMAKE_CURRENT_LIST_DIR}/shipped-thumbnails/MakeShippedThumbnails.cpp)
target_link_libraries(make-shipped-thumbnails PRIVATE sodwick_shared)
set_target_properties(make-shipped-thumbnails PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_BIN_DIR})

# The property panels' rows, the wizards' pages and the dialogs' controls as the program shows
# them: the program's own start-up, tools, panels, wizards and dialogs, run by scripts/data/make_help_pages.py --rows to write the row tables the help pages
# are made from, and by the help pages' test to compare them with the program as it stands.
add_executable(list-panel-rows ${CMAKE_CURRENT_LIST_DIR}/panel-rows/ListPanelRows.cpp)
target_link_libraries(list-panel-rows PRIVATE sodwick_shared)
set_target_properties(list-panel-rows PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SODWICK_BIN_DIR})

# The program under a real X server (Xvfb): starts, runs frames, closes on request and logs
# its start-up and close in order.
sodwick_xvfb_command(xvfb 1280x1024x24)
add_test(NAME designer_session
         COMMAND ${xvfb} ${CMAKE_SOURCE_DIR}/app/tests-gui/designer-session.sh
                 $<TARGET_FILE:sodwick-designer>)
set(designer_session_env ${SODWICK_TEST_ENV})
list(FILTER designer_session_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM)=")
list(APPEND designer_session_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl"
     "SODWICK_SESSION_HOME=${CMAKE_BINARY_DIR}/test-home/designer-session")
set_tests_properties(designer_session PROPERTIES ENVIRONMENT "${designer_session_env}" TIMEOUT 300
                     FIXTURES_REQUIRED shader_cache)

# The first start of the program in a run of the tests: it compiles the shaders into the cache
# that the tests which draw in a program's window share (SODWICK_TEST_HOME/.cache; each has a home
# of its own), as a new user's first start does, and checks that it did, before any of them
# starts. Otherwise the first outside runs, started together, each compiled them at once on the
# same processors, and those started before the cache's folder was made kept no driver cache.
sodwick_xvfb_command(xvfb_cache 1024x768x24)
add_test(NAME program_shader_cache
         COMMAND ${xvfb_cache} bash ${CMAKE_SOURCE_DIR}/scripts/tests/fill-shader-cache.sh
                 $<TARGET_FILE:sodwick-designer>)
set(shader_cache_env ${SODWICK_TEST_ENV})
list(FILTER shader_cache_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM)=")
list(APPEND shader_cache_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl")
set_tests_properties(program_shader_cache PROPERTIES ENVIRONMENT "${shader_cache_env}" TIMEOUT 900
                     FIXTURES_SETUP shader_cache COST 5000 PROCESSORS 2)

# The program as a new user meets it, from outside: a fresh home, the start-up windows closed by
# clicks, real X input (XTest) under a window manager, screenshots measured and the files it
# writes read; one step per capability the program joins up, each runnable alone by its name
# (designer-program.py PROGRAM STEP...); ended by the window's close button, with its exit code
# and "Close complete" checked, and its log read for any text missing from the string table. The
# steps come in groups of related user tasks, a module each in tests-gui/designer/; each test
# below is one start of the program on a display of its own, running a group's steps in that
# start, one after the other ("name" runs the group of that name; "name:step step..." those of
# its steps), so that a start of the program serves a few minutes of steps on two processors and
# no test runs much longer. The steps that end the program (SIGTERM) run in a start of their
# own. Without Xvfb or the window manager the tests are skipped, saying so.
set(designer_program_env ${SODWICK_TEST_ENV})
list(FILTER designer_program_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM|HOME|XDG_[A-Z_]*)=")
list(APPEND designer_program_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl"
     "XDG_CACHE_HOME=${SODWICK_TEST_HOME}/.cache")
# The gradient step starts on its own: after the thumbnails' steps in the same start, its row
# menu opened the colour and brightness dialog instead of the gradient's (seen on 15 processors
# under load, both runs); alone it passes. The Plant tool's first use waited for its tree's four
# seasons' thumbnail to be made, minutes on two processors shared with two other sessions, and has
# a start of its own; it reads the thumbnail shipped beside the tree now, in seconds. The pictures'
# wizards and imports run in two starts: in one they took 534 s on two processors of a busy
# machine, past the five minutes a start may take.
foreach(session drawing "panels_rows:browser help f1 f1-fits menu thumbs field-keys" "panels_gradient:gradient" "panels_keys:dialog-keys" frame user_task
        "navigation_moving:navwheel orbit edge-scroll skyline zoom-house fov" "navigation_idle:idle idle-design"
        "termination_dialog:term-dialog" "termination_changed:term-changed"
        "accessories_models:band-pick models effects quick-ctrl" "accessories_library:librarypage custommodel library library-search" modeling
        "buildings_houses:houses doors-windows window-pair" "buildings_drawing:house-drawing lit-windows window-walls"
        "hardscape_fences:fences rocks gate-plan" "hardscape_picks:placed-pick" "hardscape_roads:roads ramps" "hardscape_decks:deck stairs"
        "hardscape_walls:retwall railing"
        "plan_drawing_shapes:plan-grid plan-shapes dimension3d dims" "plan_drawing_texts:label-richtext symbols plan-text plan-types"
        "plan_drawing_print:print placed print-pdf view-export print-ended" overlay_pictures
        "plants_masses:fills hedges" "plants_panel:first-placing plantpanel" "plants_library:hdtrees plantlib" "plants_labels:plantlabels plantlegend tree-seasons legendsymbols"
        lighting "daylight:daylight rays-hours on-slope day-hours" "water_streams:stream ponds pond-look pond-slope" "water_falls:falls curtainclick" "water_curtains:curtains jets"
        "swimming_pools_parts:pools pool-parts" "swimming_pools_edges:pool-edges pool-look pool-slope"
        "swimming_pools_decking:pooldeck pool-tools" "swimming_pools_stairs:pool-stairs-edit pooldeck-edit"
        "wizards_models:usermodels model-sizes model-reimport model-fbx satellite-wizard" "wizards_proportions:model-proportions model-wizard-plan" "wizards_landscape:landscape wizard-undo ies-wizard welcome-wizard"
        "wizards_pictures:picture-wizard cad-wizard cad-wizard-pdf cad-wizard-dxf cad-wizard-3d cad-wizard-edges"
        "pictures_wizards_import:wizard-pictures plan-picture archive picture-lit"
        "pictures_wizards_elevation:elevation-wizard elevation-hill elevation-edge elevation-drawing wizard-previews"
        "walkthrough_walk:walk walk-caption" "walkthrough_views:walk-options viewpoint"
        "walkthrough_movie:movie animations" samples full_disk read_only_home waiting)
  string(REPLACE ":" ";" session "${session}")
  list(GET session 0 name)
  list(LENGTH session parts)
  if(parts GREATER 1)
    list(GET session 1 steps)
    separate_arguments(steps)
  else()
    set(steps ${name})
  endif()
  # The sample export draws its waits' frames in the whole main window and in the walk's, with
  # anti-aliasing, on the software renderer: on a smaller screen they cost half (its pictures
  # are written at their own size, and it is driven by no place on the screen).
  set(screen)
  if(name STREQUAL "samples")
    set(screen SCREEN 800x600x24)
  endif()
  # The frame group's greetings step sees the splash that a new user's first start shows while
  # it compiles the shaders: that start keeps caches of its own below its home, empty as a new
  # user's, rather than those the first start of the run filled for the others.
  set(env ${designer_program_env})
  if(name STREQUAL "frame")
    list(FILTER env EXCLUDE REGEX "^(XDG_CACHE_HOME|MESA_SHADER_CACHE_DIR)=")
  endif()
  sodwick_outside_run(designer_program_${name} ENVIRONMENT ${env} ${screen}
                      COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/tests-gui/designer-program.py
                              $<TARGET_FILE:sodwick-designer> ${steps})
endforeach()
# The sample export waits its frames for every view of its design on the software renderer:
# minutes on a loaded machine.
set_tests_properties(designer_program_samples PROPERTIES TIMEOUT 1800)
# The movie's frames each gather 32 samples on the software renderer: minutes on a loaded machine.
set_tests_properties(designer_program_walkthrough_movie PROPERTIES TIMEOUT 1200)
# The user task starts the program twice and draws, saves and opens again in one run: about
# six minutes on a loaded machine. It draws its frames anti-aliased, as a new user's profile
# does (1.6 processors busy where it has them, the others' sessions about one): it takes two jobs,
# and starts first of all, when the first start that fills the shader caches (two jobs too) ends:
# later, while the outside runs hold every job but one, ctest would find two free only at the end.
set_tests_properties(designer_program_user_task PROPERTIES TIMEOUT 1500 PROCESSORS 2 COST 3000)
# The longest runs start first (ctest starts the costliest first; a fresh build folder has no
# times of an earlier run): on many processors the last of them to start ends the whole run.
set_tests_properties(designer_program_samples designer_program_plants_library
                     designer_program_drawing designer_program_walkthrough_movie
                     PROPERTIES COST 2000)

# The program's main window under a real X server, one case per program: the test starts the
# program once, in a program folder of its own laid out as installed (it finds its data beside
# itself), with a home of its own; further arguments are libraries the test links. With OWN_DATA
# the data folder is a folder of links to the data's entries, so that the test can add pictures
# of its own to it without writing below the sources. With CASES, each of the executable's tests
# named there is a test of its own, name_case, with its own start of the program, display and
# home.
function(sodwick_designer_window_test name executable source)
  cmake_parse_arguments(PARSE_ARGV 3 arg "OWN_DATA" "" "CASES")
  add_executable(${executable} ${CMAKE_CURRENT_LIST_DIR}/tests-gui/${source})
  target_link_libraries(${executable} PRIVATE sodwick_shared GTest::gtest GTest::gtest_main ${arg_UNPARSED_ARGUMENTS})
  sodwick_test_compile(${executable})
  set(folder ${SODWICK_TEST_DIR}/${executable})
  file(MAKE_DIRECTORY ${folder})
  if(arg_OWN_DATA)
    file(MAKE_DIRECTORY ${folder}/data)
    file(GLOB entries RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
    foreach(entry ${entries})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data/${entry} ${folder}/data/${entry} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${folder}/data SYMBOLIC)
  endif()
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${folder}/resources SYMBOLIC)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/help ${folder}/help SYMBOLIC)
  set_target_properties(${executable} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
  set(tests ${name})
  if(arg_CASES)
    list(TRANSFORM arg_CASES PREPEND ${name}_ OUTPUT_VARIABLE tests)
  endif()
  foreach(test ${tests})
    sodwick_xvfb_command(xvfb 1280x1024x24)
    if(arg_CASES)
      string(REPLACE "${name}_" "" case ${test})
      add_test(NAME ${test} COMMAND ${xvfb} $<TARGET_FILE:${executable}> --gtest_filter=*.${case})
    else()
      add_test(NAME ${test} COMMAND ${xvfb} $<TARGET_FILE:${executable}>)
    endif()
    set(env ${SODWICK_TEST_ENV})
    list(FILTER env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM|HOME|XDG_[A-Z_]*)=")
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    # The compiled shaders are shared by every program test of the build: each compiles them once.
    list(APPEND env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl" "HOME=${home}"
         "XDG_CONFIG_HOME=${home}/.config" "XDG_DATA_HOME=${home}/.local/share" "XDG_DOCUMENTS_DIR=${home}/Documents"
         "XDG_CACHE_HOME=${SODWICK_TEST_HOME}/.cache")
    # A filter that matches no test runs none and passes: a case must run. Each draws the
    # program's frames on the software renderer for seconds on end, as an outside run does: it
    # takes a slot of the outside runs' (cmake/Sodwick.cmake), so that no more programs draw at once
    # than the processors bear. It asked for two jobs before: while the outside runs held every
    # job but one, ctest never found two free, and the window tests ran one after the other at
    # the end with a processor to spare. They start after the outside runs, the shortest last.
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300
                         FAIL_REGULAR_EXPRESSION "Running 0 tests" PROCESSORS 1 RESOURCE_GROUPS outside:1
                         COST 500 FIXTURES_REQUIRED shader_cache)
  endforeach()
endfunction()

# The shipped sample designs reach a new samples folder and open.
sodwick_designer_window_test(designer_samples app_samples_tests SampleDesignsSessionTest.cpp)
# The default design shows in the view and the mouse moves its camera.
sodwick_designer_window_test(designer_navigation app_gui_tests MainWindowNavigationTest.cpp Qt6::Gui)
# What reaches the screen of the view: the default design where the camera looks, in its colours.
sodwick_designer_window_test(designer_picture app_picture_tests MainWindowPictureTest.cpp Qt6::Gui)

# Ground shapers drawn with the mouse, undone, done again, saved and opened again.
sodwick_designer_window_test(designer_ground_shaping app_ground_tests GroundShapingSessionTest.cpp)
# A contour line drawn, undone, done again, saved and opened again.
sodwick_designer_window_test(designer_contours app_contour_tests ContourSessionTest.cpp)
# A height painter placed, painted with a drag, undone, done again, saved and opened again.
sodwick_designer_window_test(designer_height_painter app_painter_tests HeightPainterSessionTest.cpp Qt6::Gui)

# The default design's frame as the program draws it, with and without a navigation step; in a
# program folder of its own, laid out as installed, like the window tests.
if(SODWICK_BENCH)
  add_executable(designer_bench ${CMAKE_CURRENT_LIST_DIR}/bench-program/DefaultDesignBench.cpp)
  target_link_libraries(designer_bench PRIVATE sodwick_shared sodwick_bench_main)
  sodwick_link_test_hosts(designer_bench sodwick_shared)
  sodwick_bench_compile(designer_bench)
  set(folder ${CMAKE_BINARY_DIR}/bench/designer)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/data ${folder}/data SYMBOLIC)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/resources ${folder}/resources SYMBOLIC)
  set_target_properties(designer_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder})
endif()

# The greeting windows from an empty profile, and the update offer a week later.
sodwick_designer_window_test(designer_greetings app_greeting_tests GreetingWindowsSessionTest.cpp Qt6::Widgets Qt6::Test)

# The main frame: menus, tabs, palette, edit toolbar, help bar and interface state.
# Keys go through Qt's test keyboard there, which passes the shortcut map as real input does.
find_package(Qt6 REQUIRED COMPONENTS Test)
sodwick_designer_window_test(designer_frame app_frame_tests MainFrameWindowTest.cpp Qt6::Widgets Qt6::Test)
# Plan Shadows and the Accent Wizard open, Help Bar and Rulers last over a restart, Orbit and Zoom
# to Rectangle only in their own views.
sodwick_designer_window_test(designer_frame_switches app_frame_switch_tests FrameSwitchesSessionTest.cpp Qt6::Widgets)

# Selecting, moving with the gizmo and turning buildings with the mouse, undone and done again
# from the keyboard, saved and opened again.
sodwick_designer_window_test(designer_move_rotate app_move_tests MoveRotateSessionTest.cpp)

# A board fence drawn with the mouse, spaced in its panel, saved and opened again, and seen on the
# screen from above and broadside.
sodwick_designer_window_test(designer_fences app_fence_tests FenceSessionTest.cpp Qt6::Gui Qt6::Widgets Qt6::Test
                             CASES DrawnWithClicksAndFromTheAddMenuAndSeen SpacedInItsPanelSavedOpenedAndRanchStyled)

# A mulch region drawn with the mouse, raised in its panel, saved and opened again, and seen on
# the screen from above and in perspective.
sodwick_designer_window_test(designer_regions app_region_tests RegionSessionTest.cpp Qt6::Gui)
# A path drawn with the mouse, its end bordered (undone and done again from the keyboard), its
# paving band narrowed in its panel, saved and opened again, and seen.
sodwick_designer_window_test(designer_paths app_path_tests PathSessionTest.cpp Qt6::Widgets)

# Plants placed with the mouse, one aged in its panel, saved and opened again, and seen on the
# screen from above and from the side.
sodwick_designer_window_test(designer_plants app_plant_tests PlantSessionTest.cpp Qt6::Gui)
# The plant a new user gets: picked, placed with a click, seen from the side and from above,
# named, aged in its panel, saved, opened and saved again.
sodwick_designer_window_test(designer_default_plant app_default_plant_tests DefaultPlantSessionTest.cpp Qt6::Gui)

# Points picked, dragged and corners rounded with the mouse, undone and done again from the
# keyboard, saved and opened again.
sodwick_designer_window_test(designer_point_tools app_point_tests PointToolsSessionTest.cpp)

# The program settings opened by their key over the view: the colour scheme is live, Cancel takes
# it back and OK keeps it with the tab.
sodwick_designer_window_test(designer_settings app_settings_tests SettingsDialogSessionTest.cpp Qt6::Widgets)

# The file commands from the keyboard: save, undo, the save question, archive and an untitled
# design's save, with the files they write.
sodwick_designer_window_test(designer_file_commands app_file_tests FileCommandsSessionTest.cpp Qt6::Widgets Qt6::Test)

# The recent-file list of the File menu: designs opened are listed newest first, an entry opens
# its design, and a second start of the program lists them again.
sodwick_designer_window_test(designer_recent_files app_recent_tests RecentFilesSessionTest.cpp Qt6::Widgets Qt6::Test)

# Editing a picture of the program's data in the picture editor: the design program starts the
# editor (a scripted stand-in built from the editor's library, installed beside the test by
# retoucher/), waits for it and takes the saved picture back.
sodwick_designer_window_test(designer_picture_edit app_picture_edit_tests PictureEditSessionTest.cpp Qt6::Gui OWN_DATA)

# A patio drawn with the mouse, raised and coped in its panel and the coping tool, stairs added
# and edited, saved and opened again, and seen from above and in perspective.
sodwick_designer_window_test(designer_patios app_patio_tests PatioSessionTest.cpp Qt6::Gui)

# An accent shape drawn with the mouse on a raised patio, bordered in its panel, saved and opened
# again, and seen from above and in perspective.
sodwick_designer_window_test(designer_accents app_accent_tests AccentSessionTest.cpp Qt6::Gui)

# A region drawn with snapping on closes on its first point; right clicks in the view open the
# frame's context menu, and on an outline whose points are edited the point-editing menu.
sodwick_designer_window_test(designer_outline_snap_menus app_outline_snap_tests OutlineSnapMenuSessionTest.cpp Qt6::Widgets)
# What the panels and bars open in the running program: the picture browser and the options menu
# of a texture row, the help page of a panel's "?", the environment settings of the perspective
# toolbar.
sodwick_designer_window_test(designer_ui_host app_ui_host_tests UiHostSessionTest.cpp Qt6::Widgets)
# A face of a custom model takes a picture from the library browser, and the panel's Material
# thumbnail shows it.
sodwick_designer_window_test(designer_face_picture app_face_picture_tests FacePictureSessionTest.cpp Qt6::Widgets)

# Ground raised with a sculptor drawn in plan, and seen raised in perspective.
sodwick_designer_window_test(designer_perspective_ground app_perspective_ground_tests PerspectiveGroundSessionTest.cpp Qt6::Gui)
# A height grid and a slope drawn in plan, and the ground they shape seen in perspective.
sodwick_designer_window_test(designer_perspective_sculptors app_perspective_sculptor_tests PerspectiveSculptorsSessionTest.cpp Qt6::Gui)
# The navigation wheel over the perspective view: shown at its place, and the part under the
# pointer lit.
sodwick_designer_window_test(designer_nav_wheel app_nav_wheel_tests NavWheelSessionTest.cpp Qt6::Gui)
# SIGTERM from outside in each state of the program (graphics notice, welcome window, a box over
# a changed design, the close prompt of a changed design, idle): it ends at once with exit code 0,
# a changed design kept as its automatic backup that the next start opens. One test a state.
set(designer_terminate_env ${SODWICK_TEST_ENV})
list(FILTER designer_terminate_env EXCLUDE REGEX "^(QT_QPA_PLATFORM|EGL_PLATFORM|HOME|XDG_[A-Z_]*)=")
list(APPEND designer_terminate_env "QT_QPA_PLATFORM=xcb" "QT_XCB_GL_INTEGRATION=xcb_egl"
     "XDG_CACHE_HOME=${SODWICK_TEST_HOME}/.cache")
foreach(state notice welcome box prompt idle)
  sodwick_xvfb_command(xvfb_terminate 1280x1024x24)
  add_test(NAME designer_terminate_${state}
           COMMAND ${xvfb_terminate} ${CMAKE_SOURCE_DIR}/app/tests-gui/designer-terminate.sh
                   $<TARGET_FILE:sodwick-designer>
                   ${CMAKE_SOURCE_DIR}/document/fuzz/corpus/DesignDocumentReader/colour-ground.swd ${state})
  set_tests_properties(designer_terminate_${state} PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED shader_cache ENVIRONMENT
    "${designer_terminate_env};SODWICK_TERMINATE_HOME=${CMAKE_BINARY_DIR}/test-home/designer-terminate-${state}")
endforeach()

# The welcome window closed by its title bar's X: it ends as its Close does and the frames go on.
sodwick_designer_window_test(designer_welcome_close app_welcome_close_tests WelcomeCloseSessionTest.cpp Qt6::Widgets)
# With the select tool, a click picks every kind of object where it is drawn, from above and in
# perspective: regions, paths, fences, plants and a slope's face; the undo keys in a committed panel
# field undo the design. A start of the program each.
sodwick_designer_window_test(designer_select_pick app_select_pick_tests SelectPickSessionTest.cpp Qt6::Widgets Qt6::Test
                             CASES EveryObjectIsPickedWhereItIsDrawnFromAbove
                                   TheRegionAndThePathArePickedWhereDrawnInPerspective
                                   TheFenceAndThePlantsArePickedWhereDrawnInPerspective
                                   TheSlopeAndTheBareGroundArePickedAsDrawnInPerspective
                                   ACommittedFieldsUndoKeysAndAnInsertedPointAreTheDesigns)
# One object of each kind the Add menu's tools place, drawn with the mouse: a click at its middle and
# one just inside its edge select it, from above and in perspective. A start of the program each.
sodwick_designer_window_test(designer_placed_pick app_placed_pick_tests PlacedPickSessionTest.cpp Qt6::Widgets
                             CASES TheFirstHalfIsPickedAtTheMiddleAndNearTheEdgeFromAbove
                                   TheSecondHalfIsPickedAtTheMiddleAndNearTheEdgeFromAbove
                                   TheFirstHalfIsPickedAtTheMiddleAndNearTheEdgeInPerspective
                                   TheSecondHalfIsPickedAtTheMiddleAndNearTheEdgeInPerspective)
# A rubber band dragged with the select tool around an object selects it alone, from above and in
# perspective: regions, fences and plants, measured in the view the band is dragged in.
sodwick_designer_window_test(designer_band_select app_band_select_tests BandSelectSessionTest.cpp Qt6::Widgets)
# Every dialog of the menus with an OK button, opened as a person opens it, closes with OK when its
# OK button is clicked through the window system; one start a group of menus.
sodwick_designer_window_test(designer_menu_dialogs app_menu_dialog_tests MenuDialogsOkSessionTest.cpp Qt6::Widgets Qt6::Test
                             CASES FileAndHelp Settings EditAndView Tools DesignWizards)

# A home the user may not write (its configuration and cache folders read-only), met by a user
# bound by the folders' modes: run as root (CI), the case runs without root's capabilities.
sodwick_test_bound_by_modes(app_read_only_home app_tests ReadOnlyHome.*)
