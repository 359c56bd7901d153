# Blobs, compressed blocks and design packages use zlib.
find_package(ZLIB REQUIRED)
target_link_libraries(sodwick_shared PUBLIC ZLIB::ZLIB)
