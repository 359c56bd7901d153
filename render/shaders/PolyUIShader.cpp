/*
 * Draws flat polygons from vertex and optional index buffers, each in a single colour. The queue
 * functions copy the caller's arrays into the device's pools and pass the resulting ranges to
 * AddPolygon, which stores them in an item with references of its own. Draw then walks the queue,
 * uploading a colour only when it changes.
 */
#include "render/shaders/PolyUIShader.h"

#include "core/Vec3.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"
#include "render/BufferMgr.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/OverlayColour.h"
#include "render/shaders/PolyUIItem.h"
#include "render/shaders/OverlayPass.h"

#include <cmath>
#include <cstring>

void PolyUIItem::Reset()
{
    gpu::SafeRelease(vertexBuffer);
    gpu::SafeRelease(indexBuffer);
    vertexOffset = indexOffset = count = 0;
}

int PolyUIShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

ShaderItem* PolyUIShader::CreateItem() { return new PolyUIItem(); }

PolyUIItem* PolyUIShader::AddPolygon(gpu::Buffer* vertexBuffer, uint32_t vertexOffset, gpu::Buffer* indexBuffer,
                                     uint32_t indexOffset, uint32_t count, uint32_t colour)
{
    if (!vertexBuffer || count == 0)
        return nullptr;
    auto* item = static_cast<PolyUIItem*>(TakeItem());
    // A reused item may still hold the buffers of its former polygon; they are released before the
    // new pointers replace them.
    item->Reset();
    vertexBuffer->AddRef();
    item->vertexBuffer = vertexBuffer;
    item->vertexOffset = vertexOffset;
    if (indexBuffer) {
        indexBuffer->AddRef();
        item->indexBuffer = indexBuffer;
        item->indexOffset = indexOffset;
    }
    item->count = count;
    OverlayColour(colour, g_Device && g_Device->dimmedDrawing > 0, item->colour);
    QueueItem(item);
    return item;
}

void PolyUIShader::Draw()
{
    if (!BeginOverlayPass(*this, gpu::Topology::TriangleList, false))
        return;
    gpu::Context* c = g_D3DContext;
    // The first value lies far outside the range of a colour, so the first item differs and
    // uploads its constants. Later items with exactly the same colour reuse them.
    float bound[4] = {9999999, 0, 0, 0};
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<PolyUIItem*>(it);
        if (std::memcmp(bound, item->colour, sizeof bound) != 0) {
            std::memcpy(bound, item->colour, sizeof bound);
            UploadConstants(bound, sizeof bound);
        }
        // One vertex is three 32-bit floats, matching the single element of GetInputLayout.
        const uint32_t stride = 12;
        c->SetVertexBuffers(0, 1, &item->vertexBuffer, &stride, &item->vertexOffset);
        if (item->indexBuffer) {
            c->SetIndexBuffer(item->indexBuffer, gpu::Format::R32_Uint, item->indexOffset);
            c->DrawIndexed(item->count, 0, 0);
        } else {
            c->Draw(item->count, 0);
        }
    }
    c->SetRenderTargets(0, nullptr, nullptr);
}

namespace {
void QueuePolygon(const Vec3* points, int pointCount, const uint32_t* indices, int indexCount, uint32_t colour)
{
    if (!g_Device || !g_Device->vertexPool || !points || pointCount <= 0)
        return;
    // The cast gives null when the slot is empty or holds another kind of shader; the polygon is
    // then dropped.
    auto* shader = dynamic_cast<PolyUIShader*>(g_Device->GetShader(64));
    if (!shader)
        return;
    // Without indices, or with a count of 0, the points are drawn in their own order as a triangle
    // list.
    const bool indexed = indices && indexCount > 0;
    // Checked before the points are appended, so no vertex space is spent on a polygon that cannot
    // be drawn.
    if (indexed && !g_Device->indexPool)
        return;
    // Sizes are in bytes: 5 points take 60, and 6 indices of 4 bytes take 24.
    BufferRef vertices = g_Device->vertexPool->Append(points, uint32_t(pointCount) * 12u);
    BufferRef index;
    if (indexed)
        index = g_Device->indexPool->Append(indices, uint32_t(indexCount) * 4u);
    // If either copy failed nothing is queued, since indexed points without their indices would
    // draw as different triangles.
    if (vertices.buffer && (!indexed || index.buffer))
        shader->AddPolygon(vertices.buffer, vertices.offset, index.buffer, index.offset,
                           uint32_t(indexed ? indexCount : pointCount), colour);
    // These are the references that came with the appended ranges. A queued item has added its
    // own, so its buffers outlive this call, and a dropped polygon leaves none behind.
    gpu::SafeRelease(vertices.buffer);
    gpu::SafeRelease(index.buffer);
}
} // namespace

void QueueUIIndexedPolygon(const Vec3* points, int pointCount, const uint32_t* indices, int indexCount,
                           uint32_t colour)
{
    QueuePolygon(points, pointCount, indices, indexCount, colour);
}

void QueueUIPolygon(const Vec3* points, int pointCount, uint32_t colour)
{
    QueuePolygon(points, pointCount, nullptr, 0, colour);
}
