#pragma once

// Writing pictures by the file's extension: ".png", ".jpg"/".jpeg", ".bmp"/".dib", ".tga" and
// ".dds" (uncompressed 32-bit). The file is written beside the target and renamed over it only
// when complete; nothing is left behind on failure.
#include <cstdint>
#include <filesystem>
#include <string>

namespace image {

// rgba: 8-bit red, green, blue, alpha per pixel, top row first, rows packed. False (and
// `error` filled) on an unknown extension, a bad size or any failed write.
bool SaveImageFile(const std::filesystem::path& path, const uint8_t* rgba, int width, int height,
                   std::string* error = nullptr);

// Whether the extension names a container that carries XMP metadata the way panorama viewers
// read it (".png", ".jpg"/".jpeg", ".tif"/".tiff"; also ".bmp"/".dib", which cannot hold it).
bool HasMetadataContainer(const std::filesystem::path& path);

} // namespace image
