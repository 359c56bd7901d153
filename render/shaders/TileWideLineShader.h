#pragma once

// Lines lying on the ground (the outlines of objects drawn onto the terrain): ribbons of 20-byte
// vertices drawn into the geometry buffer after the ground tiles, depth-tested against them
// without writing depth.
#include "render/shaders/SlotShader.h"
#include "render/shaders/WideLineDraw.h"

#include "core/Mat4.h"

class AlphaWideLineItem;
class WideLineRenderGeom;
namespace gpu {
class TextureView;
}

class TileWideLineShader final : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override { return WideLineDraw::InputLayout(elements); }
    ShaderItem* CreateItem() override;
    void Draw() override;

    // Queues one ribbon with its pattern texture, colour (red in the low byte) and the transform
    // of its pattern coordinates.
    AlphaWideLineItem* AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                               const Mat4& transform);

private:
    WideLineDraw m_draw;
};
