#pragma once

// A plan child that draws items of 20-byte vertices over the plan in queue order: filled shapes
// as indexed triangle lists, wide lines as triangle strips.
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WideLineDraw.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuTypes.h"

class AlphaWideLineItem;
class RenderGeom;

class PlanGeomShader : public SlotShader<PlanChildShader>
{
public:
    PlanGeomShader(const ShaderSlot& row, gpu::Topology topology) : SlotShader(row), m_topology(topology) {}

    int GetInputLayout(gpu::InputElement* elements) const override { return WideLineDraw::InputLayout(elements); }
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

protected:
    // Queues the geometry with its texture, colour (red in the low byte), the transform of its
    // texture coordinates, its plan sort key and depth-stencil choice; blended by alpha.
    AlphaWideLineItem* Add(const RenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                           const Mat4& transform, float sortKey, int depthStencilChoice);

private:
    gpu::Topology m_topology;
    WideLineDraw m_draw;
};
