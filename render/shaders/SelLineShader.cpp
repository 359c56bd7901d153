/*
 * Queues textured strips and draws them in the order they were added. AddLine fills a pooled item
 * that holds its own references to buffer and texture, and Draw walks the queue without changing
 * it. The references last until the base class recycles the item and Reset lets them go.
 */
#include "render/shaders/SelLineShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/OverlayColour.h"
#include "render/shaders/OverlayPass.h"

#include <cstring>

namespace {
constexpr int kAnisotropicWrapSampler = 0;
}

// Runs on recycling, again on reuse in AddLine and in the destructor, so it also meets items that
// hold nothing.
void SelLineItem::Reset()
{
    gpu::SafeRelease(buffer);
    gpu::SafeRelease(texture);
    byteOffset = vertexCount = 0;
}

int SelLineShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32_Float, 0, 0};
    elements[1] = {"UV", 0, gpu::Format::R32G32_Float, 0, 8};
    return 2;
}

SelLineItem* SelLineShader::AddLine(gpu::Buffer* vertexBuffer, uint32_t byteOffset, uint32_t vertexCount,
                                    gpu::TextureView* texture, uint32_t colour)
{
    // A strip needs three vertices for its first triangle. Callers must expect null here.
    if (!vertexBuffer || vertexCount < 3)
        return nullptr;
    auto* item = static_cast<SelLineItem*>(TakeItem());
    item->Reset();
    item->Renew(1, 0, 0);
    vertexBuffer->AddRef();
    item->buffer = vertexBuffer;
    item->byteOffset = byteOffset;
    item->vertexCount = vertexCount;
    if (texture)
        texture->AddRef();
    item->texture = texture;
    OverlayColour(colour, false, item->colour);
    QueueItem(item);
    return item;
}

void SelLineShader::Draw()
{
    if (!BeginOverlayPass(*this, gpu::Topology::TriangleStrip, false))
        return;
    gpu::Context* c = g_D3DContext;
    gpu::SamplerState* sampler = Sampler(kAnisotropicWrapSampler);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    // The first value lies far outside ordinary colours, so the first item differs and uploads its
    // constants.
    float bound[4] = {9999999, 0, 0, 0};
    gpu::TextureView* boundTexture = nullptr;
    // Null is a valid item texture, so comparing pointers is not enough: a first item without a
    // texture would equal the initial null and the neutral texture would never be bound.
    bool textureBound = false;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SelLineItem*>(it);
        if (std::memcmp(bound, item->colour, sizeof bound) != 0) {
            std::memcpy(bound, item->colour, sizeof bound);
            UploadConstants(bound, sizeof bound);
        }
        if (!textureBound || item->texture != boundTexture) {
            boundTexture = item->texture;
            textureBound = true;
            gpu::TextureView* view = boundTexture ? boundTexture : g_Device->neutralTextures[0];
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
        }
        // Two floats of position and two of pattern coordinates, 8 + 8 bytes, as in
        // GetInputLayout.
        const uint32_t stride = 16;
        c->SetVertexBuffers(0, 1, &item->buffer, &stride, &item->byteOffset);
        c->Draw(item->vertexCount, 0);
    }
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
