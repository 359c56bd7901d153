/*
 * Writes render tests' pictures as PNG and picks the folder they go to.
 */
#include "render/tests/TestPng.h"

#include <cstdlib>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool WriteTestPng(const std::string& path, int width, int height, const uint32_t* pixels)
{
    // Rows are packed without padding, four bytes a pixel.
    return stbi_write_png(path.c_str(), width, height, 4, pixels, width * 4) != 0;
}

std::string TestPicturePath(const std::filesystem::path& testFolder, const std::string& name)
{
    const char* keep = std::getenv("SODWICK_KEEP_RENDERS");
    // An empty variable counts as unset.
    return keep && *keep ? (std::filesystem::path(keep) / name).string()
                         : (testFolder / name).string();
}
