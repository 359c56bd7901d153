/*
 * Holds the set-up that overlay and quad shaders run before their own draws. BeginOverlayPass
 * makes its checks before it binds anything, so a caller that gets false can simply return, and
 * one that gets true can go on to its items.
 */
#include "render/shaders/OverlayPass.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/Shader.h"

bool BeginOverlayPass(Shader& shader, gpu::Topology topology, bool withDepth)
{
    RenderContext* context = RenderContext::Current();
    if (shader.queued.Empty() || !shader.IsInPass() || !context || !context->target)
        return false;
    shader.CheckReload();
    gpu::TextureView* picture = context->target->hdr.target;
    g_D3DContext->SetRenderTargets(1, &picture, withDepth ? context->target->depthStencil : nullptr);
    shader.BindScreenPass(topology);
    return true;
}

void BindQuadProgram(const Shader& shader, gpu::Topology topology)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(topology);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    // The stride is that of the screen quad's vertices, and holds even for a program whose layout
    // reads the position alone.
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
}
