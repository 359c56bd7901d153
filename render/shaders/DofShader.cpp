#include "render/shaders/DofShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/CopySampleShader.h"

#include <algorithm>

namespace {
constexpr int kDofCopySlot = 128, kDofHalveSlot = 129, kDofBlur9Slot = 133;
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
    auto* halve = static_cast<CopySampleShader*>(g_Device->GetShader(kDofHalveSlot));
    auto* blur = static_cast<BlurShader*>(g_Device->GetShader(kDofBlur9Slot));
    if (!copy || !halve || !blur)
        return;
    copy->DrawScreenQuad(t->ldrFull.target, t->hdr.resource, t->size);
    // The blurred copy is wanted soft, not detailed: it is made at half size, where each blur pass
    // costs a quarter, from the sharp copy with each four texels averaged. Two rounds of nine taps
    // there spread about as far as two rounds of fifteen at full size.
    gpu::TextureView* blurred = t->ldrHalfA.resource;
    if (t->halfSize[0] > 0 && t->halfSize[1] > 0) {
        halve->Copy(t->ldrHalfA.target, t->ldrFull.resource, t->halfSize);
        // At half size the rasteriser's own passes cost less than a read-back and two uploads:
        // the frame waits for those, while the passes queue behind the others.
        const bool processor = blur->processorOnSoftware;
        blur->processorOnSoftware = false;
        blur->Blur(t->ldrHalfA.target, t->ldrHalfA.resource, t->ldrHalfA.resource, t->ldrHalfB.target,
                   t->ldrHalfB.resource, t->halfSize, 2);
        blur->processorOnSoftware = processor;
    } else {
        // A picture one pixel across has no half size.
        copy->DrawScreenQuad(t->ldrA.target, t->hdr.resource, t->size);
        blur->Blur(t->ldrA.target, t->ldrA.resource, t->ldrA.resource, t->ldrB.target, t->ldrB.resource, t->size, 2);
        blurred = t->ldrA.resource;
    }
    Bind(false, kDofAnisotropicClamp);
    UploadConstants(&parms, sizeof parms);
    gpu::TextureView* sources[3] = {t->ldrFull.resource, blurred, t->linearDepth.resource};
    DrawBound(t->hdr.target, sources, 3, false);
    UnbindTargets();
}
