#include "render/shaders/PlanWideLineShader.h"

#include "render/Geom.h"

AlphaWideLineItem* PlanWideLineShader::AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture,
                                               uint32_t colour, const Mat4& transform, float sortValue)
{
    return Add(geometry, texture, colour, transform, sortValue);
}
