#include "render/shaders/SSAOShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

namespace {
constexpr uint32_t kOcclusionFeature = 0x4;
constexpr const wchar_t* kEffectSource = L"data\\shader\\ssao.s";
} // namespace

SSAOShader::SSAOShader(const ShaderSlot& row) : ScreenPassShader(row)
{
    // The effect compiles its own programs, and only where the device has the class for them.
    if (!g_Device || g_Device->deviceClass < 2)
        return;
    vertexProgram = g_Device->CreateVertexShader(L"ssao", kEffectSource, "VS", nullptr, nullptr, "vs_5_0");
    pixelProgram = g_Device->CreatePixelShader(L"ssao", kEffectSource, "PS", nullptr, nullptr, "ps_5_0");
}

bool SSAOShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && (c->viewKind == 2 || c->viewKind == -1) && (c->lighting.featureFlags & kOcclusionFeature) &&
           (c->purpose & purposeMask);
}

void SSAOShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!IsInPass() || !HasEffect() || !context->target)
        return;
    RenderTarget* t = context->target;
    g_D3DContext->SetRenderTargets(0, nullptr, nullptr);
    Bind(false, 5);
    UploadConstants(&settings, sizeof settings);
    gpu::TextureView* sources[2] = {t->linearDepth.resource, t->normals.resource};
    DrawBound(t->ldrScratch.target, sources, 2, false);
    UnbindTargets();
    RenderContext::Activate(context);
}
