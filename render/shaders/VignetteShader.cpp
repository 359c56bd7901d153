/*
 * Draws one pass over the light target when view kind, purpose and feature flag allow it.
 */
#include "render/shaders/VignetteShader.h"

#include "render/RenderContext.h"
#include "render/RenderTarget.h"

namespace {
constexpr uint32_t kVignetteVignetteFeature = 0x800;
} // namespace

bool VignetteShader::IsInPass() const
{
    // Both purpose tests must pass: 0x203 covers bits 0, 1 and 9, and purposeMask can narrow that.
    const RenderContext* c = RenderContext::Current();
    return c && c->viewKind == 2 && (c->purpose & 0x203) && (c->lighting.featureFlags & kVignetteVignetteFeature) &&
           (c->purpose & purposeMask);
}

void VignetteShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass())
        return;
    CheckReload();
    // The negated comparison also skips a NaN size.
    if (!(context->lighting.vignetteSize >= 1e-5f))
        return;
    DrawPass(context->target->hdr.target, nullptr, 0, -1);
}
