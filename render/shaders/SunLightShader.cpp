#include "render/shaders/SunLightShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/SunShadowShader.h"

namespace {
constexpr int kSunLightAmbientSetting = 4; // "CS_Amb" among the context's colour settings
constexpr int kSunLightCopySlot = 128, kSunLightShadowSlot = 127;
} // namespace

void SunlightParms::Fill(const RenderContext& context, const float jitterXY[2])
{
    jitter[0] = jitterXY[0];
    jitter[1] = jitterXY[1];
    giStrength = 0;
    probeMips = 512.0f;
    ambientFactor = float(context.lighting.colourSettings[kSunLightAmbientSetting] + 100) / 100.0f;
    unused[0] = unused[1] = unused[2] = 0;
}

bool SunLightShader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->viewKind == 2 && (context->purpose & purposeMask);
}

void SunLightShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    if (auto* shadow = static_cast<SunShadowShader*>(g_Device->GetShader(kSunLightShadowSlot)))
        shadow->ApplyShadowPass();
    RenderTarget* t = context->target;
    if (Shader* copy = g_Device->GetShader(kSunLightCopySlot))
        copy->DrawScreenQuad(t->hdr.target, t->colour.resource, t->size);

    gpu::Context* c = g_D3DContext;
    BindStencilledPass(t->hdr.target, t->depthStencil, 2);
    gpu::SamplerState* wrap = Sampler(1);
    c->SetSamplers(gpu::ShaderStage::Pixel, 1, 1, &wrap);
    parms.Fill(*context, g_Device->jitter);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    // The lookup, GI, probe and irradiance inputs (t6 to t9) join with the texture cache.
    gpu::TextureView* resources[10] = {t->colour.resource,    t->normals.resource,     t->gbufferA.resource,
                                       t->gbufferB.resource,  t->linearDepth.resource, t->ldrScratch.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, resources);
    c->Draw(3, 0);
    gpu::TextureView* none[10] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, none);
    UnbindTargets();
}
