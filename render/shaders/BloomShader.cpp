#include "render/shaders/BloomShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/ScopedRenderContext.h"

#include <algorithm>

namespace {
constexpr int kBloomSetting = 3; // "CS_Blm" among the context's colour settings
constexpr int kBloomDownSlot = 160, kBloomUpSlot = 161;
constexpr uint32_t kBloomFeature = 0x8;
} // namespace

BloomStrength BloomShader::Strength(int32_t bloomSetting, const int32_t targetSize[2])
{
    BloomStrength s = {};
    if (float(bloomSetting) < -99.99999f || targetSize[0] < 256 || targetSize[1] < 256)
        return s;
    s.on = true;
    s.d = float(bloomSetting + 100) / 100.0f * 0.5f;
    s.threshold = std::max(2 * (1 - s.d), 0.2f);
    s.upWeight = s.d * 0.39999998f + 0.5f;
    s.finalWeight = s.d * 0.02f;
    if (s.d > 0.5f)
        s.finalWeight *= 2 * s.d;
    return s;
}

bool BloomShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->lighting.featureFlags & kBloomFeature) && (c->purpose & purposeMask);
}

void BloomShader::Pass(Shader* pass, gpu::TextureView* target, const int32_t targetSize[2], gpu::TextureView* source,
                       const int32_t sourceSize[2], float value)
{
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(targetSize, scope);
    gpu::Context* c = g_D3DContext;
    gpu::Buffer* buffer = constantBuffer;
    pass->BindScreenPass(gpu::Topology::TriangleList);
    parms = {{1.0f / float(std::max(sourceSize[0], 1)), 1.0f / float(std::max(sourceSize[1], 1))}, value, 0};
    UploadConstants(&parms, sizeof parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &buffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &buffer);
    gpu::SamplerState* sampler = Sampler(3);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetRenderTargets(1, &target, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &source);
    c->Draw(3, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    c->SetRenderTargets(0, nullptr, nullptr);
}

void BloomShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !context->target)
        return;
    CheckReload();
    RenderTarget* t = context->target;
    const BloomStrength s = Strength(context->lighting.colourSettings[kBloomSetting], t->size);
    Shader* down = g_Device->GetShader(kBloomDownSlot);
    Shader* up = g_Device->GetShader(kBloomUpSlot);
    if (!s.on || !down || !up || !t->bloomViews[0])
        return;
    {
        ScopedRenderContext scope(nullptr);
        ScopedRenderContext::AtSize(t->bloomSizes[0], scope);
        Bind(false, 3);
        parms = {{1.0f / float(t->size[0]), 1.0f / float(t->size[1])}, s.threshold, 0};
        UploadConstants(&parms, sizeof parms);
        gpu::TextureView* sources[2] = {t->hdr.resource, t->linearDepth.resource};
        DrawBound(t->bloomViews[0], sources, 2, false);
        UnbindTargets();
    }
    for (int i = 0; i < kBloomLevels - 1; ++i)
        Pass(down, t->bloomViews[i + 1], t->bloomSizes[i + 1], t->bloomResources[i], t->bloomSizes[i], parms.value);
    for (int j = kBloomLevels - 1; j >= 1; --j)
        Pass(up, t->bloomViews[j - 1], t->bloomSizes[j - 1], t->bloomResources[j], t->bloomSizes[j], s.upWeight);
    Pass(up, t->hdr.target, t->size, t->bloomResources[0], t->bloomSizes[0], s.finalWeight);
}
