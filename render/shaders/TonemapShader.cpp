/*
 * Fills a constant block from the context's colour settings and the hour's lighting, tone-maps the
 * light target into ldrA, then has a second shader copy the result back. The block is refilled in
 * each draw that gets past the checks, and a flush zeroes it.
 */
#include "render/shaders/TonemapShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/LumPixelShader.h"
#include "settings/Settings.h"

namespace {
// Indices of the context's colour settings.
enum
{
    // The order is the layout of the colourSettings array: a name inserted or moved here shifts
    // the indices after it.
    kCsExp,
    kCsCon,
    kCsSat,
    kCsBlm,
    kCsAmb,
    kCsTon,
    kCsCbr,
    kCsCbg,
    kCsCbb,
    kCsWba
};
constexpr int kTonemapCopySlot = 128, kTonemapLumSlot = 44;

float CentredSetting(int32_t value)
{
    // Maps -100..100 to 0..1 with 0 in the middle: 50 gives 150 / 200 = 0.75. Nothing is clamped.
    return float(value + 100) / 200.0f;
}
} // namespace

void TonemapParms::Fill(const RenderContext& context, const SettingsValues* settings)
{
    const int32_t* cs = context.lighting.colourSettings;
    exposure = float(cs[kCsExp]) / 10.0f;
    contrast = CentredSetting(cs[kCsCon]);
    saturation = CentredSetting(cs[kCsSat]);
    tone = CentredSetting(cs[kCsTon]);
    balance[0] = CentredSetting(cs[kCsCbr]);
    balance[1] = CentredSetting(cs[kCsCbg]);
    balance[2] = CentredSetting(cs[kCsCbb]);
    // 2000 gives 0 and 11000 gives 1; 6500 gives 4500 / 9000 = 0.5.
    whiteBalance = float(cs[kCsWba] - 2000) / 9000.0f;
    hourTone = context.lighting.intensities[1];
    // Needs the settings, the switch and at least one of the two lowest purpose bits.
    const bool automatic = settings && settings->AutoExp && (context.purpose & 0x3);
    autoDecrease = automatic ? float(settings->AutoExpDec) / 10.0f : 0;
    autoIncrease = automatic ? float(settings->AutoExpInc) / 10.0f : 0;
    hourExposure = context.lighting.intensities[0];
}

void TonemapShader::Flush()
{
    parms = {};
    Shader::Flush();
}

void TonemapShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !IsInPass() || !context->target)
        return;
    CheckReload();
    if (context->viewKind == 0 || context->viewKind == 1)
        return;
    RenderTarget* t = context->target;
    parms.Fill(*context, Settings::Current());
    Bind(true, 5);
    UploadConstants(&parms, sizeof parms);
    gpu::Context* c = g_D3DContext;
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Vertex, 0, 1, &sampler);
    auto* lum = static_cast<LumPixelShader*>(g_Device->GetShader(kTonemapLumSlot));
    // The luminance view is null when its slot holds no shader; the draw goes ahead all the same.
    gpu::TextureView* sources[2] = {t->hdr.resource, lum ? lum->CurrentView() : nullptr};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 2, sources);
    DrawBound(t->ldrA.target, sources, 2, true);
    // The copy below renders into hdr, which cannot stay bound as a vertex-stage input at the same
    // time.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 2, none);
    UnbindTargets();
    if (Shader* copy = g_Device->GetShader(kTonemapCopySlot))
        copy->DrawScreenQuad(t->hdr.target, t->ldrA.resource, t->size);
}
