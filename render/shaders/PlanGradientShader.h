#pragma once

// Plan fills coloured by a gradient picture: the two gradient vectors map a fill corner's
// position to its place in the picture.
#include "render/shaders/PlanShapeShader.h"

class PlanGradientShader final : public PlanGeomShader
{
public:
    static constexpr int kSlot = 85;

    explicit PlanGradientShader(const ShaderSlot& row) : PlanGeomShader(row, gpu::Topology::TriangleList) {}

    // gradient0 and gradient1 (four floats each) land in the constants as given.
    PlanGradientItem* AddGradient(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                                  const float gradient0[4], const float gradient1[4], float sortKey,
                                  int depthStencilChoice = 1);
    // The same fill under the plan shape shader's name, as the material fills queue it.
    PlanGradientItem* AddShape(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                               const float gradient0[4], const float gradient1[4], float sortKey,
                               int depthStencilChoice = 1)
    {
        return AddGradient(geometry, texture, colour, gradient0, gradient1, sortKey, depthStencilChoice);
    }
};
