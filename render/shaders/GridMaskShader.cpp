/*
 * Draws one full-screen triangle that reads linear depth and normals and leaves the grid's line
 * mask in ldrScratch, overwriting what that target held.
 */
#include "render/shaders/GridMaskShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

namespace {
constexpr int kMaskSampler = 2; // anisotropic, clamped
}

void GridMaskShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    RenderTarget& set = *context->target;
    const float clear[4] = {0, 0, 0, 0};
    c->ClearRenderTarget(set.ldrScratch.target, clear);
    BindScreenPass(gpu::Topology::TriangleList);
    gpu::SamplerState* sampler = Sampler(kMaskSampler);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetRenderTargets(1, &set.ldrScratch.target, nullptr);
    gpu::TextureView* inputs[2] = {set.linearDepth.resource, set.normals.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, inputs);
    // The input layout is empty, so the vertex program must form the three corners without a
    // vertex buffer.
    c->Draw(3, 0);
    // Depth and normals are unbound so that later passes can render into them again.
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
}
