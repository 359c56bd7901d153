/*
 * Hands filled shapes to the Add method inherited from PlanGeomShader, which the constructor sets
 * up for triangle lists.
 */
#include "render/shaders/PlanShapeShader.h"

#include "render/Geom.h"

PlanShapeItem* PlanShapeShader::AddShape(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture,
                                         uint32_t colour, const Mat4& textureMatrix, float sortKey,
                                         int depthStencilChoice)
{
    return Add(geometry, texture, colour, textureMatrix, sortKey, depthStencilChoice);
}
