#pragma once

// One registered mirror: its surface (12-byte positions, 32-bit indices; references held),
// its plane, its box and its constants.
#include "core/Box3.h"
#include "core/Vec3.h"
#include "render/shaders/MirrorMaskParms.h"
#include "render/shaders/ShaderItem.h"

#include <cstdint>

namespace gpu {
class Buffer;
}

class MirrorMaskItem final : public ShaderItem
{
public:
    MirrorMaskItem() { Reset(); }
    ~MirrorMaskItem() override { Reset(); }
    // Drops the buffers; the box becomes empty.
    void Reset() override;

    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    Vec3 normal = {0, 1, 0};
    float d = 0;
    Box3 box = {};
    MirrorMaskParms parms;
};
