#pragma once

// The kit's picture operations. Each makes a new image set and leaves its input as it was; false
// when the input is not one the operation takes (an unknown format, an empty set, a size out
// of range) or memory runs out.
#include "platform/texkit/TexImage.h"

namespace texkit {

// Filter flags; the filter kinds are exclusive, the sRGB and alpha bits combine with them.
constexpr uint32_t kFilterPoint = 0x100000;
constexpr uint32_t kFilterLinear = 0x200000;
constexpr uint32_t kFilterTriangle = 0x500000;
constexpr uint32_t kFilterSrgbIn = 0x1000000;   // the input is sRGB-encoded: linearise it
constexpr uint32_t kFilterSrgbOut = 0x2000000;  // encode the output as sRGB
constexpr uint32_t kFilterSeparateAlpha = 0x100; // mip chains: alpha filtered apart from colour

// Every image of the set, decompressed to format (an uncompressed one).
bool Decompress(const ScratchImage& input, uint32_t format, ScratchImage& output);
// Every image of the set (uncompressed) into BC1, BC3 or BC5 (or BC2, BC4); pixels whose alpha is
// below alphaThreshold become transparent in BC1. Rows of blocks are compressed in parallel.
bool Compress(const ScratchImage& input, uint32_t format, float alphaThreshold, ScratchImage& output);
// Every image of the set into another uncompressed format; alphaThreshold matters for formats
// with one alpha bit only (none here), kept for the callers' sake.
bool Convert(const ScratchImage& input, uint32_t format, uint32_t filter, float alphaThreshold, ScratchImage& output);
// One image resized with the filter (triangle: a tent whose width follows the scale, so a
// reduction averages every source pixel it covers).
bool Resize(const Image& input, uint32_t width, uint32_t height, uint32_t filter, ScratchImage& output);
// Every item of the set with a chain of levels (0: the full chain) made from its level 0.
bool GenerateMipMaps(const ScratchImage& input, uint32_t filter, uint32_t levels, ScratchImage& output);
// Copies a rectangle of source into destination at (x, y), converting formats when they
// differ; the rectangle is clipped to both images. Compressed images are refused.
bool CopyRectangle(const Image& source, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
                   const Image& destination, uint32_t filter, uint32_t x, uint32_t y);

} // namespace texkit
