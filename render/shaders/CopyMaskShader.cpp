/*
 * Fills the constants from the current context, binds the source and the mask, and draws one quad
 * into the target. Without a current context nothing is drawn. A scale other than 1 changes the
 * viewport for this draw only.
 */
#include "render/shaders/CopyMaskShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/ScreenRectTransform.h"

#include <cstring>

void CopyMaskShader::Composite(gpu::TextureView* target, gpu::TextureView* source,
                               const float colour[4], float scale)
{
    CheckReload();
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Mat4 transform = MakeScreenRectTransform(context->rect, context->viewport);
    Mat4Transpose(transform);
    std::memcpy(parms.transform, transform.m, sizeof parms.transform);
    std::memcpy(parms.colour, colour, sizeof parms.colour);
    // A scale of 0.5 gives 2; 0 falls back to 1 instead of dividing by zero.
    parms.inverseScale[0] = scale != 0 ? 1.0f / scale : 1.0f;
    // 24 floats, 96 bytes: the transform from 0, the colour from 16, the inverse scale from 20.
    float block[24];
    std::memcpy(block, parms.transform, 64);
    std::memcpy(block + 16, parms.colour, 16);
    std::memcpy(block + 20, parms.inverseScale, 16);
    UploadConstants(block, sizeof block);
    // The mask: the target set's scratch target, which holds the water and mirror mask after
    // the lighting passes.
    gpu::TextureView* views[2] = {source,
                                  context->target ? context->target->ldrScratch.resource : nullptr};
    Bind(true, -1);
    gpu::Context* c = g_D3DContext;
    const float* v = context->viewport;
    if (scale != 1)
        c->SetViewport({v[0] * scale, v[1] * scale, v[2] * scale, v[3] * scale, v[4], v[5]});
    DrawBound(target, views, 2, true);
    // The viewport outlives the draw on the device context, so the unscaled one is put back.
    if (scale != 1)
        c->SetViewport({v[0], v[1], v[2], v[3], v[4], v[5]});
    UnbindTargets();
}
