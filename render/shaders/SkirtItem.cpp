/*
 * Keeps a strip's buffers alive through references of its own: Fill first lets go of the earlier
 * ones, so a reused item holds just the new geometry's buffers and counts.
 */
#include "render/shaders/SkirtItem.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "render/Geom.h"

void SkirtItem::Reset()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    vertexCount = indexCount = 0;
}

void SkirtItem::Fill(const RenderGeom& geometry)
{
    Reset();
    if ((vertexBuffer = geometry.vertexBuffer))
        vertexBuffer->AddRef();
    if ((indexBuffer = geometry.indexBuffer))
        indexBuffer->AddRef();
    vertexCount = geometry.vertexCount;
    indexCount = geometry.indexCount;
}
