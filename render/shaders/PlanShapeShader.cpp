#include "render/shaders/PlanShapeShader.h"

#include "render/Geom.h"

AlphaWideLineItem* PlanShapeShader::AddShape(const PlanShapeRenderGeom& geometry, gpu::TextureView* texture,
                                             uint32_t colour, const Mat4& transform, float sortValue)
{
    return Add(geometry, texture, colour, transform, sortValue);
}
