/*
 * Copies the HDR picture to hdr2, then draws the fog into hdr from that copy, G-buffer B and the
 * linear depth.
 */
#include "render/shaders/FogShader.h"

#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

namespace {
constexpr int kFogCopySlot = 128;
constexpr int kFogAnisotropicClamp = 2;
constexpr uint32_t kFogFogFeature = 0x40;
} // namespace

// The purpose must pass twice: it needs a bit of 0x283 and a bit of this shader's own mask.
bool FogShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    // A design without fog skips the pass itself, not just its effect.
    return c && c->viewKind == 2 && c->lighting.fogAmount >= 1e-5f && (c->purpose & 0x283) &&
           (c->lighting.featureFlags & kFogFogFeature) && (c->purpose & purposeMask);
}

void FogShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass())
        return;
    CheckReload();
    RenderTarget* t = context->target;
    // The pass writes hdr, and a texture cannot be read while it is the render target, so it reads
    // this copy.
    if (Shader* copy = g_Device->GetShader(kFogCopySlot))
        copy->DrawScreenQuad(t->hdr2.target, t->hdr.resource, t->size);
    gpu::TextureView* sources[3] = {t->hdr2.resource, t->gbufferB.resource, t->linearDepth.resource};
    DrawPass(t->hdr.target, sources, 3, kFogAnisotropicClamp);
}
