/*
 * Queues a plan fill through the inherited Add with an identity texture transform, then overwrites
 * two columns of its constants with the gradient vectors.
 */
#include "render/shaders/PlanGradientShader.h"

#include "render/Geom.h"
#include "render/shaders/AlphaWideLineItem.h"

#include <cstring>

PlanGradientItem* PlanGradientShader::AddGradient(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture,
                                                  uint32_t colour, const float gradient0[4],
                                                  const float gradient1[4], float sortKey, int depthStencilChoice)
{
    PlanGradientItem* item = Add(geometry, texture, colour, kIdentityMatrix, sortKey, depthStencilChoice);
    // These copies must follow Add, whose filling of the item would otherwise replace them.
    std::memcpy(item->parms.column0, gradient0, sizeof item->parms.column0);
    std::memcpy(item->parms.column1, gradient1, sizeof item->parms.column1);
    return item;
}
