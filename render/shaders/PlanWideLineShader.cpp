/*
 * Hands a wide line to the inherited Add with its arguments unchanged and returns the item that
 * Add gives back.
 */
#include "render/shaders/PlanWideLineShader.h"

#include "render/Geom.h"

PlanWideLineItem* PlanWideLineShader::AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture,
                                              uint32_t colour, const Mat4& textureMatrix, float sortKey,
                                              int depthStencilChoice)
{
    return Add(geometry, texture, colour, textureMatrix, sortKey, depthStencilChoice);
}
