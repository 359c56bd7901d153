#pragma once

// The sky's own pictures: uncompressed 32-bit RGBA DDS files of one level (one face, or six for
// a cube), read into memory and made into a shader-resource view. The texture cache's reader
// takes their place where it serves.
#include <cstdint>
#include <string>
#include <vector>

namespace gpu {
class TextureView;
} // namespace gpu

struct DdsPicture
{
    uint32_t width = 0, height = 0, faces = 0;
    std::vector<uint32_t> pixels; // red in the lowest byte, faces one after the other
};

// A data path ("data\sky\moon_full.dds", either separator). False for a missing file, another
// format, or sizes beyond 4096 texels or a body shorter than they say.
bool ReadDdsPicture(const std::wstring& dataPath, DdsPicture& out);
// A 2D texture of the first face (sRGB when asked) and its shader-resource view; null on failure.
gpu::TextureView* CreatePictureView(const DdsPicture& picture, bool srgb);
