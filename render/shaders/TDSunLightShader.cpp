/*
 * Lights top-down views into the HDR target with one full-screen triangle over the five G-buffer
 * textures. It accepts views of kind 1, while SunLightShader accepts kind 2, so a view never gets
 * both.
 */
#include "render/shaders/TDSunLightShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

bool TDSunLightShader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->viewKind == 1 && (context->purpose & purposeMask);
}

void TDSunLightShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // IsInPass also rejects a null context, so it stands before the read of the target.
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    BindStencilledPass(t->hdr.target, t->depthStencil, 2);
    gpu::TextureView* resources[5] = {t->colour.resource, t->normals.resource, t->gbufferA.resource,
                                      t->gbufferB.resource, t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, resources);
    c->Draw(3, 0);
    gpu::TextureView* none[5] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, none);
    UnbindTargets();
}
