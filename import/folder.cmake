# The legend tests open the workbooks the import writes with libzip themselves.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
target_link_libraries(import_tests PRIVATE PkgConfig::LIBZIP)

# A drawing's destination the user may not write, bound by the modes as any user is (run as
# root, without root's capabilities).
sodwick_test_bound_by_modes(import_bound_by_modes import_tests CadFileItem.AnUnwritableDestinationLeavesNothingAndSaysSo)
