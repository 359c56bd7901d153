#pragma once

#include "render/shaders/ShaderItem.h"

#include <cstdint>

namespace gpu {
class Buffer;
}

// One line list: n vertices of 16 bytes (position, colour bytes) from a byte offset into a
// vertex buffer, of which the item holds a reference of its own.
class LineListItem final : public ShaderItem
{
public:
    ~LineListItem() override { Reset(); }
    void Reset() override;

    gpu::Buffer* buffer = nullptr;
    uint32_t byteOffset = 0;
    uint32_t vertexCount = 0;
};
