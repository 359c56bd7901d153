#pragma once

// One material of the converted model. Faces and meshes refer to it by its index in the
// converter's list, which only grows.
#include "platform/skp/SkpApi.h"

#include <cstdint>
#include <string>

namespace modelbridge {

struct MaterialEntry
{
    std::wstring name;
    // Where the PNG is written, and the name the model file stores for it; both empty for a
    // material without texture.
    std::wstring texturePath;
    std::wstring textureReference;
    std::wstring sourceTextureName;
    uint32_t colour = 0xFFFFFFFF; // 0xAARRGGBB
    bool written = false;
    SkpRef material = 0;
    SkpRef image = 0;
};

} // namespace modelbridge
