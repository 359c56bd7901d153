# Core knows the platform layers and nothing above them.
target_link_libraries(sodwick_core PUBLIC sodwick_gpu sodwick_window sodwick_draw sodwick_texkit sodwick_pdf platform_file)

# The polygon tessellator is libGLU's; it needs no GL context.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
target_link_libraries(sodwick_core PUBLIC PkgConfig::GLU)

# The window utilities' tests make real widgets (Qt's offscreen platform).
find_package(Qt6 REQUIRED COMPONENTS Widgets)
target_link_libraries(core_tests PRIVATE Qt6::Widgets)
