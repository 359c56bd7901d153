/*
 * Draws the source over the target in one pass, under a temporary context of the given size.
 */
#include "render/shaders/CopyAAShader.h"

#include "render/ScopedRenderContext.h"

void CopyAAShader::Copy(gpu::TextureView* target, gpu::TextureView* source, const int32_t size[2])
{
    CheckReload();
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(size, scope);
    DrawPass(target, &source, 1, 2);
}
