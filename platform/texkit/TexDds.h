#pragma once

// DDS files: the legacy header (four-character codes and bit masks) and the extended header,
// 2D pictures with mip chains, arrays and cube maps. Volume textures are refused.
#include "platform/texkit/TexImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace texkit {

// Reading: BGR formats become RGBA8 (the renderer needs no optional formats).
constexpr uint32_t kDdsForceRgb = 0x1;

bool GetMetadataFromDDSMemory(const void* bytes, size_t size, uint32_t flags, Metadata& metadata);
// False, with the image set empty, for anything that is not a whole, sound DDS file.
bool LoadFromDDSMemory(const void* bytes, size_t size, uint32_t flags, ScratchImage& image);
// Writing: the extended header naming the format even where a legacy code exists.
constexpr uint32_t kDdsForceExtended = 0x10000;

// The whole set. Formats with a legacy code are written with the legacy header unless the flags
// ask for the extended one; the others and arrays that are not one cube always get the extended
// header.
bool SaveToDDSMemory(const ScratchImage& image, std::vector<uint8_t>& out, uint32_t flags = 0);
bool SaveToDDSMemory(const Image* images, size_t count, const Metadata& metadata,
                     std::vector<uint8_t>& out, uint32_t flags = 0);

} // namespace texkit
