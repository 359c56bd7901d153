/*
 * Draws the queued string lights as a glow added to the HDR picture. It reuses the base class's
 * pass, mesh and texture handling, but binds its own target and also gives the pixel program the
 * scene's linear depth at t1.
 */
#include "render/shaders/StringGlowShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/StringLightItem.h"

void StringGlowShader::Draw()
{
    textureBinds = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    BindStringPass(0);
    // The depth buffer is attached for testing, while the program reads depth from the separate
    // linear copy.
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    ForgetTexture();
    // The null at t0 matches the cache just cleared, so an item without texture needs no bind of
    // its own.
    gpu::TextureView* sources[2] = {nullptr, t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, sources);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    for (ShaderItem* it = queued.head; it; it = it->next) {
        BindTexture(static_cast<StringLightItem*>(it)->texture);
        DrawMesh(it);
    }
    // Both inputs and the target are released, so later passes can swap their roles.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
    c->SetRenderTargets(0, nullptr, nullptr);
    ForgetTexture();
}
