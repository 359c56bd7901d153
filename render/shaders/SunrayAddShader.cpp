#include "render/shaders/SunrayAddShader.h"

#include "render/RenderContext.h"
#include "render/RenderTarget.h"

void SunrayAddShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    CheckReload();
    RenderTarget* t = context->target;
    // The blurred rays end in the first half-size target: the separable blur finishes there,
    // blurred both ways.
    gpu::TextureView* sources[4] = {t->colour.resource, t->hdr2.resource, t->ldrHalfA.resource,
                                    t->linearDepth.resource};
    DrawPass(t->hdr.target, sources, 4, 2);
}
