/*
 * Lets a queued line outlive its caller's hold on the geometry and texture, by keeping its own
 * references until Reset.
 */
#include "render/shaders/AlphaWideLineItem.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Geom.h"

namespace {
template <class T> T* Hold(T* resource)
{
    // Null passes through, so geometry without an index buffer or a line without a texture can be
    // held too.
    if (resource)
        resource->AddRef();
    return resource;
}
}  // namespace

void AlphaWideLineItem::Reset()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    gpu::SafeRelease(texture);
    vertexCount = indexCount = 0;
}

void AlphaWideLineItem::Fill(const RenderGeom& geometry, gpu::TextureView* view, uint32_t colour,
                             const Mat4& transform, bool dimmed)
{
    // Drops what an earlier use of the item held. This comes before the new references are taken,
    // so the caller must hold its own.
    Reset();
    vertexBuffer = Hold(geometry.vertexBuffer);
    indexBuffer = Hold(geometry.indexBuffer);
    vertexCount = geometry.vertexCount;
    indexCount = geometry.indexCount;
    texture = Hold(view);
    parms.Set(transform, colour, dimmed);
}
