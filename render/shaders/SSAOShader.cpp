/*
 * Computes ambient occlusion from the linear depth and normals of the current render target into
 * its scratch picture. The constructor compiles the two programs where the device allows it, and
 * Draw does nothing without them. InputsFor collects the views, matrices and device context from
 * the render context, and Draw binds them for one screen pass.
 */
#include "render/shaders/SSAOShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuShader.h"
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
    const ASSAO_CreateDescDX11 desc = CreateDesc();
    if (!desc.device)
        return;
    vertexProgram = g_Device->CreateVertexShader(L"ssao", desc.shaderSource, "VS", nullptr, nullptr, "vs_5_0");
    pixelProgram = g_Device->CreatePixelShader(L"ssao", desc.shaderSource, "PS", nullptr, nullptr, "ps_5_0");
    // A half-made effect is no effect.
    if (!vertexProgram || !pixelProgram) {
        // Both are released together, so that one program alone is not taken for a working effect.
        gpu::SafeRelease(vertexProgram);
        gpu::SafeRelease(pixelProgram);
    }
}

ASSAO_CreateDescDX11 SSAOShader::CreateDesc()
{
    ASSAO_CreateDescDX11 desc;
    desc.device = g_D3DDevice;
    desc.shaderSource = kEffectSource;
    return desc;
}

ASSAO_InputsDX11 SSAOShader::InputsFor(const RenderContext& context)
{
    ASSAO_InputsDX11 in;
    // Without a target the viewport size and the views keep their default values; the matrices and
    // device context are still filled in.
    if (const RenderTarget* t = context.target) {
        in.viewport[2] = t->size[0];
        in.viewport[3] = t->size[1];
        in.depthSRV = t->linearDepth.resource;
        in.normalSRV = t->normals.resource;
        in.overrideOutputRTV = t->ldrScratch.target;
    }
    in.projection = context.projection;
    in.normalsWorldToView = context.view;
    in.deviceContext = g_D3DContext;
    return in;
}

bool SSAOShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    // All of these must hold: a view of kind 2 or -1, the occlusion feature switched on, and a
    // purpose that shares a bit with this shader's mask.
    return c && (c->viewKind == 2 || c->viewKind == -1) && (c->lighting.featureFlags & kOcclusionFeature) &&
           (c->purpose & purposeMask);
}

void SSAOShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    // IsInPass has to come first: it fails when there is no current context, which keeps the later
    // read of context->target from using a null pointer.
    if (!IsInPass() || !HasEffect() || !context->target)
        return;
    const ASSAO_InputsDX11 in = InputsFor(*context);
    // Depth or normals may still be bound as outputs, and Direct3D does not let a texture be read
    // while it is one.
    in.deviceContext->SetRenderTargets(0, nullptr, nullptr);
    Bind(false, 5);
    UploadConstants(&settings, sizeof settings);
    gpu::TextureView* sources[2] = {in.depthSRV, in.normalSRV};
    DrawBound(in.overrideOutputRTV, sources, 2, false);
    UnbindTargets();
    // The pass has replaced and then unbound the targets, so the context is activated again for
    // whatever draws next.
    RenderContext::Activate(context);
}
