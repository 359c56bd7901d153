/*
 * Draws the grid as a quad straight into the colour target, using the quad from the device and the
 * normals as its one texture. It relies on grid constants bound before the call, so another pass
 * that changes those slots in between would alter the result.
 */
#include "render/shaders/GridPlaneShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"

namespace {
constexpr int kPlaneSampler = 2; // anisotropic, clamped
}

int GridPlaneShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Position and texture coordinate fill the 20-byte stride bound in Draw.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void GridPlaneShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    // The grid's constants stay bound: this pass has none of its own.
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* sampler = Sampler(kPlaneSampler);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    RenderTarget& set = *context->target;
    gpu::TextureView* colour = set.colour.target;
    // Depth is attached only for view kind 2; in other views no depth buffer can hide the lines.
    c->SetRenderTargets(1, &colour, context->viewKind == 2 ? set.depthStencil : nullptr);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &set.normals.resource);
    c->Draw(4, 0);
    // Releases the normals from the input slot, so they can become a render target again.
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
