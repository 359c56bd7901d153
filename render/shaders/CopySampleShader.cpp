/*
 * Copies in one pass under a temporary context of the given size.
 */
#include "render/shaders/CopySampleShader.h"

#include "platform/gpu/GpuBlendState.h"
#include "render/ScopedRenderContext.h"

CopySampleShader::~CopySampleShader()
{
    // The shader owns both states: a caller that stores one here hands over its reference.
    gpu::SafeRelease(additiveBlend);
    gpu::SafeRelease(alphaBlend);
}

void CopySampleShader::Copy(gpu::TextureView* target, gpu::TextureView* source,
                            const int32_t size[2])
{
    CheckReload();
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(size, scope);
    DrawPass(target, &source, 1, 2);
}
