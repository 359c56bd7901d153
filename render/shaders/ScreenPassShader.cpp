/*
 * Draws image passes with the programs and states that the base class holds. DrawPass chains Bind,
 * DrawBound and UnbindTargets in that order, so one call leaves neither target nor sources bound.
 * Code that calls Bind or BindStencilledPass directly has to draw and call UnbindTargets itself.
 */
#include "render/shaders/ScreenPassShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"

#include <cstdlib>

int ScreenPassShader::GetInputLayout(gpu::InputElement* elements) const
{
    if (!m_quadLayout)
        return 0;
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void ScreenPassShader::Bind(bool quad, int sampler)
{
    BindScreenPass(quad ? gpu::Topology::TriangleStrip : gpu::Topology::TriangleList);
    gpu::Context* c = g_D3DContext;
    if (quad) {
        gpu::Buffer* buffer = g_Device->screenQuad->vertexBuffer;
        // Three position floats (12 bytes) and two texture coordinates (8 bytes) make 20, which
        // has to agree with the offsets in GetInputLayout.
        const uint32_t stride = 20, offset = 0;
        c->SetVertexBuffers(0, 1, &buffer, &stride, &offset);
    }
    if (sampler >= 0) {
        gpu::SamplerState* s = Sampler(sampler);
        c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &s);
    }
}

void ScreenPassShader::DrawBound(gpu::TextureView* target, gpu::TextureView* const* sources,
                                 int count, bool quad)
{
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &target, nullptr);
    if (count > 0)
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, uint32_t(count), sources);
    c->Draw(quad ? 4 : 3, 0);
    // The sources are unbound so that a later pass can write to these textures. The array holds
    // four nulls, so count may be at most 4.
    gpu::TextureView* none[4] = {};
    if (count > 0)
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, uint32_t(count), none);
}

void ScreenPassShader::DrawPass(gpu::TextureView* target, gpu::TextureView* const* sources,
                                int count, int sampler, bool quad)
{
    Bind(quad, sampler);
    DrawBound(target, sources, count, quad);
    UnbindTargets();
}

void ScreenPassShader::BindStencilledPass(gpu::TextureView* target, gpu::TextureView* depthStencil, int sampler)
{
    Bind(false, sampler);
    gpu::Context* c = g_D3DContext;
    // Bind has just set the same state with reference 0, so this call must follow it to make the
    // stencil test compare against 1.
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetRenderTargets(1, &target, depthStencil);
}

void ScreenPassShader::UnbindTargets()
{
    g_D3DContext->SetRenderTargets(0, nullptr, nullptr);
}

const ShaderSlot& SlotRow(int slot)
{
    const ShaderSlot* row = GetShaderSlot(slot);
    if (!row)
        std::abort();
    return *row;
}
