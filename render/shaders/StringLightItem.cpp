/*
 * Manages the references a queued string light holds on its mesh and texture. Setters take the new
 * reference and drop the old one, and Reset returns the item to its empty state.
 */
#include "render/shaders/StringLightItem.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Geom.h"

#include <cstring>

void StringLightItem::Reset()
{
    std::memset(&parms, 0, sizeof parms);
    gpu::SafeRelease(texture);
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    indexCount = 0;
}

void StringLightItem::SetMesh(const RenderGeom& mesh)
{
    // New references come before the old are released, so setting the same mesh again cannot free
    // its buffers.
    if (mesh.vertexBuffer)
        mesh.vertexBuffer->AddRef();
    if (mesh.indexBuffer)
        mesh.indexBuffer->AddRef();
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    vertexBuffer = mesh.vertexBuffer;
    indexBuffer = mesh.indexBuffer;
    indexCount = mesh.indexCount;
}

void StringLightItem::SetTexture(gpu::TextureView* view)
{
    // Null is allowed and leaves the item without a texture.
    if (view)
        view->AddRef();
    gpu::SafeRelease(texture);
    texture = view;
}
