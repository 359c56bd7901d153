/*
 * Draws the source into the target inside a scoped render context set up for the given size.
 */
#include "render/shaders/Resolve360Shader.h"

#include "render/ScopedRenderContext.h"

void Resolve360Shader::Apply(gpu::TextureView* target, const int32_t size[2],
                             gpu::TextureView* source)
{
    CheckReload();
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(size, scope);
    DrawPass(target, &source, 1, 1);
}
