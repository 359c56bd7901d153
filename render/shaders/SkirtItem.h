#pragma once

#include "render/shaders/ShaderItem.h"

namespace gpu {
class Buffer;
}
class RenderGeom;

// One skirt strip: its buffers (references of its own) and counts.
class SkirtItem final : public ShaderItem
{
public:
    ~SkirtItem() override { Reset(); }
    void Reset() override;
    void Fill(const RenderGeom& geometry);

    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
};
