#pragma once

#include "render/shaders/AlphaWideLineParms.h"
#include "render/shaders/ShaderItem.h"

class RenderGeom;
namespace gpu {
class Buffer;
class TextureView;
}

// One wide line (or plan fill) to draw: its buffers and counts and its texture, each with a
// reference of its own, and its constants.
class AlphaWideLineItem final : public ShaderItem
{
public:
    ~AlphaWideLineItem() override { Reset(); }
    void Reset() override;
    // Takes references to the geometry's buffers and to the texture.
    void Fill(const RenderGeom& geometry, gpu::TextureView* texture, uint32_t colour, const Mat4& transform,
              bool dimmed = false);

    gpu::Buffer* vertexBuffer = nullptr;
    gpu::Buffer* indexBuffer = nullptr;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    gpu::TextureView* texture = nullptr;
    AlphaWideLineParms parms;
};
