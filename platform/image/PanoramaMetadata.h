#pragma once

// The spherical (equirectangular) XMP tags that panorama viewers read, added to a written
// picture in place of the file, atomically.
#include <filesystem>
#include <string>

namespace image {

class PanoramaMetadataWriter
{
public:
    // False (and `error` filled) when the file cannot be read, carries no XMP or cannot be
    // written; the picture is then unchanged.
    static bool Write(const std::filesystem::path& path, int width, int height, std::string* error = nullptr);
};

// The panorama tags of a file: true with the projection and full size when it has them.
bool ReadPanoramaMetadata(const std::filesystem::path& path, std::string& projection, int& width, int& height);

} // namespace image
