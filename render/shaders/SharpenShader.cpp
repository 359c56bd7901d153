/*
 * Copies source into scratch through the shader in slot 128, sized by the current target or else
 * by the context, then draws input into target; without a current context neither step runs.
 */
#include "render/shaders/SharpenShader.h"

#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CopyShader.h"

void SharpenShader::Apply(gpu::TextureView* target, gpu::TextureView* source,
                          gpu::TextureView* scratch, gpu::TextureView* input)
{
    CheckReload();
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (Shader* copy = g_Device->GetShader(128))
        copy->DrawScreenQuad(scratch, source,
                             context->target ? context->target->size : context->size);
    DrawPass(target, &input, 1, 3, true);
}
