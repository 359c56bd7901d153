/*
 * Draws textured wide-line items and skips constant and texture bindings that have not changed.
 * Begin sets the state a batch shares and clears the cache; Draw then follows for each item. Code
 * that alters pixel texture slot 0 or constant slot 1 between draws has to call Forget, or Draw
 * will rely on bindings that are gone.
 */
#include "render/shaders/WideLineDraw.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/shaders/AlphaWideLineItem.h"
#include "render/shaders/Shader.h"

int WideLineDraw::InputLayout(gpu::InputElement* elements)
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    // UV starts after the 12-byte position and adds 8 bytes, which gives the stride of 20 used in
    // Draw.
    elements[1] = {"UV", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void WideLineDraw::Begin(const Shader& shader, gpu::Topology topology, uint32_t stencilRef)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(topology);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, stencilRef);
    c->SetBlendState(shader.blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* sampler = Shader::Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    Forget();
}

void WideLineDraw::Forget()
{
    m_boundValid = false;
    m_texture = nullptr;
}

void WideLineDraw::Draw(const AlphaWideLineItem& item, gpu::Buffer* constants, gpu::TextureView* fallback)
{
    // An indexed item needs a positive vertex count too.
    if (!item.vertexBuffer || item.vertexCount <= 0)
        return;
    gpu::Context* c = g_D3DContext;
    // The parameters are compared but not the buffer, so switching to another constants buffer
    // with equal parameters needs Forget first.
    if (constants && (!m_boundValid || !item.parms.SameAs(m_bound))) {
        m_bound = item.parms;
        m_boundValid = true;
        c->UpdateBuffer(constants, &m_bound, 0, sizeof m_bound);
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constants);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constants);
    }
    gpu::TextureView* view = item.texture ? item.texture : fallback;
    if (view != m_texture) {
        m_texture = view;
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    }
    gpu::Buffer* vertices = item.vertexBuffer;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    // Indices are 32-bit; without a buffer or a positive count the vertices are drawn in their
    // stored order.
    if (item.indexBuffer && item.indexCount > 0) {
        c->SetIndexBuffer(item.indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexed(static_cast<uint32_t>(item.indexCount), 0, 0);
    } else {
        c->Draw(static_cast<uint32_t>(item.vertexCount), 0);
    }
}
