#pragma once

// Plan lines of a style's width (outlines, print margins): ribbons drawn as triangle strips with
// the style's pattern, over the plan.
#include "render/shaders/PlanGeomShader.h"

class WideLineRenderGeom;

class PlanWideLineShader final : public PlanGeomShader
{
public:
    explicit PlanWideLineShader(const ShaderSlot& row) : PlanGeomShader(row, gpu::Topology::TriangleStrip) {}

    AlphaWideLineItem* AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                               const Mat4& transform, float sortValue);
};
