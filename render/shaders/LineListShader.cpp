/*
 * Queues line lists and draws each with its own call in the overlay pass. AddLines takes a
 * reference to the caller's buffer, which the item keeps until its Reset, so the buffer outlives
 * the caller's own hold on it.
 */
#include "render/shaders/LineListShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/LineListItem.h"
#include "render/shaders/OverlayPass.h"

void LineListItem::Reset()
{
    gpu::SafeRelease(buffer);
    byteOffset = vertexCount = 0;
}

int LineListShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    // The colour bytes follow the three position floats at byte 12, which makes up the 16-byte
    // stride used in Draw.
    elements[1] = {"COLOR", 0, gpu::Format::R8G8B8A8_Unorm, 0, 12};
    return 2;
}

ShaderItem* LineListShader::CreateItem() { return new LineListItem(); }

LineListItem* LineListShader::AddLines(gpu::Buffer* buffer, uint32_t byteOffset, uint32_t vertexCount)
{
    // Fewer than two vertices make no line; the caller gets null and nothing is queued.
    if (!buffer || vertexCount < 2)
        return nullptr;
    auto* item = static_cast<LineListItem*>(TakeItem());
    // Reset comes before the new buffer is stored, since overwriting a pointer still held would
    // lose its reference.
    item->Reset();
    buffer->AddRef();
    item->buffer = buffer;
    item->byteOffset = byteOffset;
    item->vertexCount = vertexCount;
    QueueItem(item);
    return item;
}

void LineListShader::Draw()
{
    if (!BeginOverlayPass(*this, gpu::Topology::LineList, true))
        return;
    gpu::Context* c = g_D3DContext;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<LineListItem*>(it);
        const uint32_t stride = 16;
        c->SetVertexBuffers(0, 1, &item->buffer, &stride, &item->byteOffset);
        c->Draw(item->vertexCount, 0);
    }
}
