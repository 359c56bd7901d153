#include "render/shaders/DofShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/BlurShader.h"

#include <algorithm>

namespace {
constexpr int kDofCopySlot = 128, kDofBlur15Slot = 134;
constexpr int kDofAnisotropicClamp = 2;
constexpr uint32_t kDofDofFeature = 0x10;
} // namespace

DofShaderParms DofShaderParms::From(const LightingRecord& lighting)
{
    DofShaderParms p;
    p.h = std::max(lighting.focusRange / 2, 48.0f);
    p.focusStart = lighting.focusStart - p.h;
    p.focusRange = lighting.focusRange;
    p.blurAmount = lighting.focusBlur;
    return p;
}

bool DofShader::IsInPass() const
{
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & 0x203) && (c->lighting.featureFlags & kDofDofFeature) &&
           (c->purpose & purposeMask);
}

void DofShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass())
        return;
    const DofShaderParms parms = DofShaderParms::From(context->lighting);
    if (!(parms.blurAmount >= 1e-5f))
        return;
    CheckReload();
    RenderTarget* t = context->target;
    Shader* copy = g_Device->GetShader(kDofCopySlot);
    auto* blur = static_cast<BlurShader*>(g_Device->GetShader(kDofBlur15Slot));
    if (!copy || !blur)
        return;
    copy->DrawScreenQuad(t->ldrA.target, t->hdr.resource, t->size);
    copy->DrawScreenQuad(t->ldrFull.target, t->ldrA.resource, t->size);
    blur->Blur(t->ldrA.target, t->ldrA.resource, t->ldrA.resource, t->ldrB.target, t->ldrB.resource, t->size, 2);
    Bind(false, kDofAnisotropicClamp);
    UploadConstants(&parms, sizeof parms);
    gpu::TextureView* sources[3] = {t->ldrFull.resource, t->ldrA.resource, t->linearDepth.resource};
    DrawBound(t->hdr.target, sources, 3, false);
    UnbindTargets();
}
