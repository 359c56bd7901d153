/*
 * Draws one step of the bloom chain at the destination's size, using a record and buffer that the
 * caller owns and shares between steps.
 */
#include "render/shaders/BloomPassShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/ScopedRenderContext.h"
#include "render/shaders/BloomShader.h"

#include <algorithm>

void BloomPassShader::Step(gpu::TextureView* dest, gpu::TextureView* source, gpu::Buffer* constants,
                           BloomParms* parms, const int32_t destSize[2], const int32_t sourceSize[2])
{
    if (!dest || !source || !constants || !parms)
        return;
    ScopedRenderContext scope(nullptr);
    ScopedRenderContext::AtSize(destSize, scope);
    gpu::Context* c = g_D3DContext;
    Bind(false, 3);
    // Taken from the source, not the destination, since the program steps between source texels; a
    // size of 0 counts as 1.
    parms->step[0] = 1.0f / float(std::max(sourceSize[0], 1));
    parms->step[1] = 1.0f / float(std::max(sourceSize[1], 1));
    c->UpdateBuffer(constants, parms, 0, sizeof(BloomParms));
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constants);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constants);
    DrawBound(dest, &source, 1, false);
    // Frees the destination so the next step can read it.
    UnbindTargets();
}
