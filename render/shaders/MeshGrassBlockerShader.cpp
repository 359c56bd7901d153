/*
 * Renders queued blocker meshes into a mask and then blurs that mask through a scratch texture.
 * The work happens when DrawBlockers is called with the views, so the items must be queued
 * beforehand and are still queued when it returns. Flush also resets the remembered constants and
 * textures.
 */
#include "render/shaders/MeshGrassBlockerShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"

namespace {
constexpr int kFiveTapBlurSlot = 132;
constexpr int kNoCullingState = 1;
} // namespace

ShaderItem* MeshGrassBlockerShader::CreateItem() { return new MeshItem(); }

int MeshGrassBlockerShader::GetInputLayout(gpu::InputElement* elements) const
{
    return MeshInstanceInputLayout(elements);
}

void MeshGrassBlockerShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void MeshGrassBlockerShader::DrawBlockers(gpu::TextureView* maskTarget, gpu::TextureView* maskView,
                                          gpu::TextureView* scratchTarget, gpu::TextureView* scratchView,
                                          gpu::TextureView* sourceView)
{
    // With nothing queued the mask keeps its contents, as it is neither cleared nor blurred here.
    if (queued.Empty() || !g_Device)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 0);
    c->SetRasterizerState(g_Device->rasterStates[kNoCullingState]);
    c->SetRenderTargets(1, &maskTarget, nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &sourceView);
    current.Reset();
    // A texture count of 0 keeps the items from binding their own pictures, which would replace
    // sourceView at resource 0.
    for (ShaderItem* it = queued.head; it; it = it->next)
        DrawMeshInstances(*this, current, *static_cast<MeshItem*>(it), 0);
    // If the slot is empty or holds another kind of shader, the cast gives null and the mask stays
    // unblurred.
    if (auto* blur = dynamic_cast<BlurShader*>(g_Device->GetShader(kFiveTapBlurSlot))) {
        const int32_t size[2] = {kMaskSize, kMaskSize};
        blur->Blur(maskTarget, maskView, maskView, scratchTarget, scratchView, size, 1);
    }
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
