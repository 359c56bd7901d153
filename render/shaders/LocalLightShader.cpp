/*
 * Shared binding, drawing and unbinding for the local light passes, which read the G-buffer and
 * write the HDR light target. BindPass sets the whole pipeline state, DrawVolume then issues the
 * draw for the same volume, and UnbindPass releases what was bound. The quad flag, fixed at
 * construction, decides in each step between indexed volume geometry and three vertices without
 * any buffer.
 */
#include "render/shaders/LocalLightShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshShaderBase.h"

int LocalLightShader::GetInputLayout(gpu::InputElement* elements) const
{
    // With no elements there is no vertex stream, so the quad's vertex program has only the vertex
    // index to build its triangle from.
    if (m_quad)
        return 0;
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

void LocalLightShader::BindPass(const RenderGeom* volume)
{
    const RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(m_quad ? nullptr : inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    // Culling the volume's back faces lights each covered pixel once; a mirrored view turns
    // faces over.
    c->SetRasterizerState(g_Device->rasterStates[m_quad ? 1 : MeshRasterState(1, context->mirrored)]);
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* gbuffer[5] = {t->colour.resource, t->normals.resource, t->gbufferA.resource,
                                    t->gbufferB.resource, t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 5, gbuffer);
    gpu::SamplerState* samplers[2] = {Sampler(2), Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    if (!m_quad && volume && volume->vertexBuffer) {
        gpu::Buffer* vertices = volume->vertexBuffer;
        const uint32_t stride = 12, offset = 0;
        c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
        c->SetIndexBuffer(volume->indexBuffer, gpu::Format::R32_Uint, 0);
    }
}

void LocalLightShader::DrawVolume(const RenderGeom* volume)
{
    // Relies on BindPass having been given the same volume, since the buffers are not bound again
    // here.
    if (m_quad)
        g_D3DContext->Draw(3, 0);
    else if (volume && volume->indexCount > 0)
        g_D3DContext->DrawIndexed(uint32_t(volume->indexCount), 0, 0);
}

void LocalLightShader::UnbindPass(int resources)
{
    // The array holds eight nulls, so resources must lie in 0..8; fewer than the five that
    // BindPass sets would leave G-buffer views bound.
    gpu::TextureView* none[8] = {};
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, uint32_t(resources), none);
    g_D3DContext->SetRenderTargets(0, nullptr, nullptr);
}
