#pragma once

#include "render/shaders/ShaderItem.h"

namespace gpu {
class Buffer;
}

// One overlay polygon: positions of 12 bytes from an offset into a vertex buffer, optionally
// 32-bit indices from an offset into an index buffer (each a reference of its own), the count
// drawn and the colour in linear light.
class PolyUIItem final : public ShaderItem
{
public:
    ~PolyUIItem() override { Reset(); }
    void Reset() override;

    gpu::Buffer* vertexBuffer = nullptr;
    uint32_t vertexOffset = 0;
    gpu::Buffer* indexBuffer = nullptr;
    uint32_t indexOffset = 0;
    uint32_t count = 0;
    float colour[4] = {0, 0, 0, 0};
};
