#pragma once

// One GPU texture from CPU image sets: every level of every item of each set, the sets one after
// another as array layers. All sets share the first one's size, levels and format.
#include "platform/draw/DrawBitmap.h"
#include "platform/gpu/GpuTypes.h"

#include <cstdint>
#include <vector>

namespace texkit {
class ScratchImage;
}

gpu::Result UploadImages(const std::vector<const texkit::ScratchImage*>& sets, gpu::Format format, gpu::Usage usage,
                         uint32_t cpuAccess, uint32_t miscFlags, gpu::Texture2D** out);

// Level 0 of a GPU texture as a new RGBA8 image; opaque forces every alpha to 255. False for a
// texture that cannot be read back (block-compressed, or no device).
bool ReadBackTexture(gpu::Texture2D* texture, texkit::ScratchImage& rgba, bool opaque);

// The picture of an 8-bit RGBA or BGRA image (level 0), opaque, for drawing into windows; null
// for an image of another format or size.
DrawBitmap CreateD2DBitmap(const texkit::ScratchImage& image);
