/*
 * Draws the queued string lights into the HDR light target, one mesh per item, with the G-buffer
 * bound as pixel inputs and the depth-stencil attached. Nothing happens when the queue is empty,
 * the view is not in this pass or there is no current target.
 */
#include "render/shaders/StringLightShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/StringLightItem.h"

void StringLightShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    BindStringPass(1);
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* gbuffer[5] = {t->colour.resource, t->normals.resource, t->gbufferA.resource,
                                    t->gbufferB.resource, t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, gbuffer);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    for (ShaderItem* it = queued.head; it; it = it->next)
        DrawMesh(it);
    // A texture cannot be input and target at once, so the views are let go before another pass
    // writes to them.
    gpu::TextureView* none[5] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
