# Blobs, compressed blocks and design packages use zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(sodwick_shared PUBLIC ZLIB::ZLIB)

# A save where the folder or the file is read-only, refused with the reason, bound by the modes
# as any user is (run as root, without root's capabilities).
sodwick_test_bound_by_modes(document_bound_by_modes document_tests
                            FileDialogsTest.SaveWhereNothingCanBeWrittenIsRefusedWithTheReason:DesignDocument.FailedSaveNamesItsReason)
