#include "render/shaders/SunLightShader.h"

#include "render/RenderContext.h"
#include "render/RenderTarget.h"

void SunLightShader::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !context->target || !IsInPass() || context->viewKind == 0)
        return;
    CheckReload();
    RenderTarget* t = context->target;
    gpu::TextureView* sources[3] = {t->colour.resource, t->normals.resource,
                                    t->linearDepth.resource};
    DrawPass(t->hdr.target, sources, 3, 5);
}
