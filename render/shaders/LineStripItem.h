#pragma once

#include "render/shaders/ShaderItem.h"

namespace gpu {
class Buffer;
}

// One line strip: n positions of 12 bytes from a byte offset into a vertex buffer (a reference
// of its own), and its colour as floats of byte / 255.
class LineStripItem final : public ShaderItem
{
public:
    ~LineStripItem() override { Reset(); }
    void Reset() override;

    gpu::Buffer* buffer = nullptr;
    uint32_t byteOffset = 0;
    uint32_t vertexCount = 0;
    float colour[4] = {0, 0, 0, 0};
};
