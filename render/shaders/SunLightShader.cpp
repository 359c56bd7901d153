/*
 * Lights a 3D view from its G-buffer with one full-screen triangle into the HDR target. Draw first
 * runs the shadow pass, whose mask goes to ldrScratch, then copies the colour target into the HDR
 * target, and after that binds its own pass. Both earlier steps use bindings of their own, so they
 * cannot move below BindStencilledPass.
 */
#include "render/shaders/SunLightShader.h"

#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "render/CubeTexture.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/GI.h"
#include "render/ProbeMgr.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/SunShadowShader.h"

namespace {
constexpr int kSunLightAmbientSetting = 4; // "CS_Amb" among the context's colour settings
constexpr int kSunLightCopySlot = 128, kSunLightShadowSlot = 127;
constexpr uint32_t kSunLightGiFeature = 0x80;
} // namespace

void SunLightShader::LightInputs(const RenderContext& context, gpu::TextureView* inputs[4])
{
    Texture* brdf = DefaultTextures::Get(DefaultTextures::kBrdf);
    inputs[0] = brdf ? brdf->view : nullptr;
    const GI* gi = g_Device ? g_Device->gi : nullptr;
    // Black is looked up when there is no GI result, so that the slot still gets a texture.
    Texture* black = gi && gi->resultTarget.resource ? nullptr : DefaultTextures::Get(DefaultTextures::kBlack);
    inputs[1] = gi && gi->resultTarget.resource ? gi->resultTarget.resource : black ? black->view : nullptr;
    inputs[2] = context.probe;
    // The program holds the irradiance cube from start-up on.
    CubeTexture* irradiance = TheDesignHost().LoadCubeTexture(L"data\\sky\\irradiance.dds", 0);
    inputs[3] = irradiance ? irradiance->view : nullptr;
} // namespace

void SunlightParms::Fill(const RenderContext& context, const float jitterXY[2], const GI* gi)
{
    jitter[0] = jitterXY[0];
    jitter[1] = jitterXY[1];
    // LightInputs binds the GI result whenever it exists; these further conditions affect the
    // strength alone. A view with purpose 0x4 gets strength 0 even when a result is there.
    const bool giUsed = gi && gi->resultTarget.resource && (context.purpose & 0x3) &&
                        (context.lighting.featureFlags & kSunLightGiFeature);
    giStrength = giUsed ? gi->progressWeight : 0;
    probeMips = 512.0f;
    // A setting of 0 gives 1.0, 50 gives 1.5 and -100 gives 0.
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
    // IsInPass is false without a current context, so it must be tested before the target is read
    // through the pointer.
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    if (auto* shadow = static_cast<SunShadowShader*>(g_Device->GetShader(kSunLightShadowSlot)))
        shadow->ApplyShadowPass();
    RenderTarget* t = context->target;
    // The copy fills the whole picture, so it has to come before the triangle, whose light it
    // would otherwise overwrite.
    if (Shader* copy = g_Device->GetShader(kSunLightCopySlot))
        copy->DrawScreenQuad(t->hdr.target, t->colour.resource, t->size);

    gpu::Context* c = g_D3DContext;
    BindStencilledPass(t->hdr.target, t->depthStencil, 2);
    gpu::SamplerState* wrap = Sampler(1);
    c->SetSamplers(gpu::ShaderStage::Pixel, 1, 1, &wrap);
    parms.Fill(*context, g_Device->jitter, g_Device->gi);
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    // Six views are named here; LightInputs writes the last four, from index 6 on.
    gpu::TextureView* resources[10] = {t->colour.resource,    t->normals.resource,     t->gbufferA.resource,
                                       t->gbufferB.resource,  t->linearDepth.resource, t->ldrScratch.resource};
    LightInputs(*context, resources + 6);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, resources);
    c->Draw(3, 0);
    // ldrScratch is the shadow pass's target and must not stay bound as an input when that pass
    // runs again.
    gpu::TextureView* none[10] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, none);
    UnbindTargets();
}
