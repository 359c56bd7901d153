/*
 * Turns the bloom setting into weights and runs the whole chain: bright pass into level 0, steps
 * down to the smallest level, steps back up, and a last step into the light target. All passes
 * share this shader's record and constant buffer, and each rewrites the record before its draw, so
 * their order matters.
 */
#include "render/shaders/BloomShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/ScopedRenderContext.h"
#include "render/shaders/BloomDownShader.h"
#include "render/shaders/BloomUpShader.h"

#include <algorithm>

namespace {
constexpr int kBloomSetting = 3; // "CS_Blm" among the context's colour settings
constexpr int kBloomDownSlot = 160, kBloomUpSlot = 161;
constexpr uint32_t kBloomFeature = 0x8;
} // namespace

BloomStrength BloomShader::Strength(int32_t bloomSetting, const int32_t targetSize[2])
{
    BloomStrength s = {};
    // The setting is a whole number, so -100 turns bloom off while -99 still passes with d =
    // 0.005.
    if (float(bloomSetting) < -99.99999f || targetSize[0] < 256 || targetSize[1] < 256)
        return s;
    s.on = true;
    // A setting of 0 gives d 0.5, threshold 1, up weight 0.7 and final weight 0.01; 100 gives 1,
    // 0.2, 0.9 and 0.04.
    s.d = float(bloomSetting + 100) / 100.0f * 0.5f;
    s.threshold = std::max(2 * (1 - s.d), 0.2f);
    s.upWeight = s.d * 0.39999998f + 0.5f;
    s.finalWeight = s.d * 0.02f;
    // The factor is 1 at d = 0.5, so the final weight grows faster above that point without a
    // jump.
    if (s.d > 0.5f)
        s.finalWeight *= 2 * s.d;
    return s;
}

bool BloomShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->lighting.featureFlags & kBloomFeature) && (c->purpose & purposeMask);
}

void BloomShader::BrightPass(float threshold)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !context->target->bloomViews[0])
        return;
    RenderTarget* t = context->target;
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(t->bloomSizes[0], scope);
    Bind(false, 3);
    // The step is that of the full-size light target, which is the source here; the viewport is
    // that of level 0.
    parms = {{1.0f / float(std::max(t->size[0], 1)), 1.0f / float(std::max(t->size[1], 1))}, threshold, 0};
    UploadConstants(&parms, sizeof parms);
    gpu::TextureView* sources[2] = {t->hdr.resource, t->linearDepth.resource};
    DrawBound(t->bloomViews[0], sources, 2, false);
    UnbindTargets();
}

void BloomShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // IsInPass also refuses a null context, so it has to be tested before the target is looked at.
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    RenderTarget* t = context->target;
    const BloomStrength s = Strength(context->lighting.colourSettings[kBloomSetting], t->size);
    auto* down = static_cast<BloomDownShader*>(g_Device->GetShader(kBloomDownSlot));
    auto* up = static_cast<BloomUpShader*>(g_Device->GetShader(kBloomUpSlot));
    if (!s.on || !down || !up || !t->bloomViews[0])
        return;
    BrightPass(s.threshold);
    for (int i = 0; i < kBloomLevels - 1; ++i)
        down->Downsample(t->bloomViews[i + 1], t->bloomResources[i], constantBuffer, &parms, t->bloomSizes[i + 1],
                         t->bloomSizes[i]);
    // Each larger level still holds its own picture from the way down, and the smaller one is
    // blended over it; starting from the smallest carries its blur through all levels.
    for (int j = kBloomLevels - 1; j >= 1; --j)
        up->Upsample(t->bloomViews[j - 1], t->bloomResources[j], constantBuffer, &parms, t->bloomSizes[j - 1],
                     t->bloomSizes[j], s.upWeight);
    up->Upsample(t->hdr.target, t->bloomResources[0], constantBuffer, &parms, t->size, t->bloomSizes[0],
                 s.finalWeight);
}
