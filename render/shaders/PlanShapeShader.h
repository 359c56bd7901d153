#pragma once

// Filled plan shapes (the ground around the lot, its sheet shadow, fills of areas): indexed
// triangle lists, textured and tinted, over the plan.
#include "render/shaders/PlanGeomShader.h"

class PlanShapeRenderGeom;

class PlanShapeShader final : public PlanGeomShader
{
public:
    explicit PlanShapeShader(const ShaderSlot& row) : PlanGeomShader(row, gpu::Topology::TriangleList) {}

    AlphaWideLineItem* AddShape(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                                const Mat4& transform, float sortValue);
};
