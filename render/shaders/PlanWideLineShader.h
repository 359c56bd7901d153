#pragma once

// Plan lines of a style's width (outlines, print margins): ribbons drawn as triangle strips with
// the style's pattern, over the plan.
#include "render/shaders/PlanShapeShader.h"

class WideLineRenderGeom;

class PlanWideLineShader final : public PlanGeomShader
{
public:
    static constexpr int kSlot = 84;

    explicit PlanWideLineShader(const ShaderSlot& row) : PlanGeomShader(row, gpu::Topology::TriangleStrip) {}

    PlanWideLineItem* AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                              const Mat4& textureMatrix, float sortKey, int depthStencilChoice = 1);
};
