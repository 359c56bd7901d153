#include "render/shaders/WaterGeomRef.h"

#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"

void WaterGeomRef::Set(const RenderGeom& geom)
{
    // Taken before the old ones go: the same geometry queued again must not lose its buffers.
    if (geom.vertexBuffer)
        geom.vertexBuffer->AddRef();
    if (geom.indexBuffer)
        geom.indexBuffer->AddRef();
    Reset();
    vertexBuffer = geom.vertexBuffer;
    indexBuffer = geom.indexBuffer;
    vertexCount = geom.vertexCount;
    indexCount = geom.indexCount;
}

void WaterGeomRef::Reset()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    vertexCount = indexCount = 0;
}
