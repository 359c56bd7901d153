#pragma once

// Wide lines of the 3D views (dimension lines, outlines above the ground): ribbons of 20-byte
// vertices in the transparent list, blended by alpha.
#include "render/shaders/ChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WideLineDraw.h"

struct Mat4;
class AlphaWideLineItem;
class RenderGeom;

class AlphaWideLineShader final : public SlotShader<ChildShader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override { return WideLineDraw::InputLayout(elements); }
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // Queues the ribbon with its texture, colour (red in the low byte), transform (its first
    // two columns place the texture), sort key and depth-stencil choice of the list.
    AlphaWideLineItem* AddLine(const RenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                               const Mat4& transform, float sortKey, int depthStencilChoice);

private:
    WideLineDraw m_draw;
};
