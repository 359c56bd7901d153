#pragma once

// Filled plan shapes (the ground around the lot, its sheet shadow, fills of areas): indexed
// triangle lists, textured and tinted, over the plan.
#include "render/shaders/AlphaWideLineParms.h"
#include "render/shaders/PlanGeomShader.h"

class PlanShapeRenderGeom;

// A plan fill, a plan line and a gradient fill share one item layout and one constant record.
using PlanShapeItem = AlphaWideLineItem;
using PlanWideLineItem = AlphaWideLineItem;
using PlanGradientItem = AlphaWideLineItem;
using PlanShapeParms = AlphaWideLineParms;
using PlanWideLineParms = AlphaWideLineParms;
using PlanGradientParms = AlphaWideLineParms;

class PlanShapeShader final : public PlanGeomShader
{
public:
    static constexpr int kSlot = 83;

    explicit PlanShapeShader(const ShaderSlot& row) : PlanGeomShader(row, gpu::Topology::TriangleList) {}

    // colour: red in the lowest byte, alpha in the highest; the texture matrix's first two
    // columns place the texture; depth-stencil choice 0 none, 1 test, 2 test and write.
    PlanShapeItem* AddShape(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                            const Mat4& textureMatrix, float sortKey, int depthStencilChoice = 1);
};
