# The legend tests open the workbooks the import writes with libzip themselves.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(import_tests PRIVATE PkgConfig::LIBZIP)
