#include "render/shaders/TextUIShader.h"

#include "platform/draw/TextLayer.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/TextUIItem.h"

#include <algorithm>
#include <climits>

TextUIShader::TextUIShader(const ShaderSlot& row) : SlotShader(row) {}

TextUIShader::~TextUIShader() = default;

int TextUIShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* TextUIShader::CreateItem() { return new TextUIItem(); }

bool DrawTextLayerRect(const TextLayer& layer, const int32_t rect[4], const int32_t origin[2])
{
    const int width = rect[2] - rect[0], height = rect[3] - rect[1];
    if (width <= 0 || height <= 0)
        return false;
    gpu::TextureDesc desc;
    desc.width = uint32_t(layer.Width());
    desc.height = uint32_t(layer.Height());
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* view = nullptr;
    if (gpu::Failed(g_D3DDevice->CreateTexture2D(desc, layer.Bits(), uint32_t(layer.Width()) * 4, &texture)) ||
        gpu::Failed(g_D3DDevice->CreateShaderResourceView(texture, desc.format, &view))) {
        gpu::SafeRelease(texture);
        return false;
    }
    gpu::Context* c = g_D3DContext;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    // The layer's pixel (x, y) lies at target pixel origin + (x, y): the quad is placed over the
    // layer's whole extent and clipped to the rectangle.
    c->SetScissor(rect[0], rect[1], rect[2], rect[3]);
    c->SetRasterizerState(g_Device->rasterStates[4]);
    gpu::Viewport previous{};
    const RenderContext* context = RenderContext::Current();
    if (context) {
        previous = {context->viewport[0], context->viewport[1], context->viewport[2],
                    context->viewport[3], context->viewport[4], context->viewport[5]};
        c->SetViewport({float(origin[0]), float(origin[1]), float(layer.Width()), float(layer.Height()), 0, 1});
    }
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    c->Draw(4, 0);
    if (context)
        c->SetViewport(previous);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    gpu::SafeRelease(view);
    gpu::SafeRelease(texture);
    return true;
}

void TextUIShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context || !context->target)
        return;
    int32_t dirty[4] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (ShaderItem* it = queued.head; it; it = it->next) {
        const auto* item = static_cast<TextUIItem*>(it);
        dirty[0] = std::min(dirty[0], item->pixelRect[0]);
        dirty[1] = std::min(dirty[1], item->pixelRect[1]);
        dirty[2] = std::max(dirty[2], item->pixelRect[2]);
        dirty[3] = std::max(dirty[3], item->pixelRect[3]);
    }
    const int32_t view[4] = {int32_t(context->viewport[0]), int32_t(context->viewport[1]),
                             int32_t(context->viewport[0] + context->viewport[2]),
                             int32_t(context->viewport[1] + context->viewport[3])};
    dirty[0] = std::max(dirty[0] - 4, view[0]);
    dirty[1] = std::max(dirty[1] - 4, view[1]);
    dirty[2] = std::min(dirty[2] + 4, view[2]);
    dirty[3] = std::min(dirty[3] + 4, view[3]);
    if (dirty[0] >= dirty[2] || dirty[1] >= dirty[3])
        return;
    CheckReload();
    const int width = context->target->size[0], height = context->target->size[1];
    if (!m_layer || m_layer->Width() != width || m_layer->Height() != height)
        m_layer = std::make_unique<TextLayer>(width, height);
    m_layer->Clear(dirty[0], dirty[1], dirty[2], dirty[3]);
    for (ShaderItem* it = queued.head; it; it = it->next) {
        const auto* item = static_cast<TextUIItem*>(it);
        if (item->textLayout)
            m_layer->Draw(*item->textLayout, item->transform);
    }
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* picture = context->target->hdr.target;
    c->SetRenderTargets(1, &picture, nullptr);
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    const int32_t origin[2] = {0, 0};
    DrawTextLayerRect(*m_layer, dirty, origin);
    c->SetRenderTargets(0, nullptr, nullptr);
}
