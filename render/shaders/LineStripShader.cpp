/*
 * Queues line strips of a single colour and draws them in the overlay pass. AddStrip settles the
 * colour and takes a buffer reference when the strip is queued; Draw then uploads a colour only
 * where it changes. Each strip has its own draw call, so the end of one is not joined to the start
 * of the next.
 */
#include "render/shaders/LineStripShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/LineStripItem.h"
#include "render/shaders/OverlayColour.h"
#include "render/shaders/OverlayPass.h"

#include <cstring>

int LineStripShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

ShaderItem* LineStripShader::CreateItem() { return new LineStripItem(); }

LineStripItem* LineStripShader::AddStrip(gpu::Buffer* buffer, uint32_t byteOffset, uint32_t vertexCount,
                                         uint32_t colour)
{
    if (!buffer || vertexCount < 2)
        return nullptr;
    auto* item = static_cast<LineStripItem*>(TakeItem());
    item->Reset();
    buffer->AddRef();
    item->buffer = buffer;
    item->byteOffset = byteOffset;
    item->vertexCount = vertexCount;
    // Dimming is decided here, at queueing, so a later change of dimmedDrawing does not touch
    // strips already queued.
    OverlayColour(colour, g_Device && g_Device->dimmedDrawing > 0, item->colour);
    QueueItem(item);
    return item;
}

void LineStripShader::Draw()
{
    // Over the finished picture, with the scene's depth for the kinds that test it.
    if (!BeginOverlayPass(*this, gpu::Topology::LineStrip, true))
        return;
    gpu::Context* c = g_D3DContext;
    // Colours are bytes over 255 and so never negative: -1 matches none, and the first strip
    // uploads its own.
    float bound[4] = {-1, -1, -1, -1};
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<LineStripItem*>(it);
        if (constantBuffer && std::memcmp(bound, item->colour, sizeof bound) != 0) {
            std::memcpy(bound, item->colour, sizeof bound);
            c->UpdateBuffer(constantBuffer, bound, 0, sizeof bound);
            c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
        }
        // Positions only, three floats each; n vertices give n - 1 joined segments.
        const uint32_t stride = 12;
        c->SetVertexBuffers(0, 1, &item->buffer, &stride, &item->byteOffset);
        c->Draw(item->vertexCount, 0);
    }
}
