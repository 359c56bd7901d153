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

// The picture container of the extension that metadata can be written into: 0 none, else one
// of the kinds below (".bmp"/".dib" is a container, though it cannot hold XMP).
enum ContainerFormat { kNoContainer = 0, kBmp, kPng, kJpeg, kTiff };
int GetWicContainerFormat(const std::filesystem::path& path);

} // namespace image
