#include "render/shaders/PlanGeomShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/AlphaWideLineItem.h"

ShaderItem* PlanGeomShader::CreateItem() { return new AlphaWideLineItem(); }

AlphaWideLineItem* PlanGeomShader::Add(const RenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                                       const Mat4& transform, float sortValue)
{
    auto* item = static_cast<AlphaWideLineItem*>(TakeItem());
    item->Fill(geometry, texture, colour, transform);
    item->sortKey = sortValue;
    QueueItem(item);
    return item;
}

void PlanGeomShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    RenderContext* context = RenderContext::Current();
    // The plan draws into its colour target without depth, in queue order.
    if (context && context->target) {
        gpu::TextureView* colour = context->target->colour.target;
        c->SetRenderTargets(1, &colour, nullptr);
    }
    c->SetInputLayout(inputLayout);
    c->SetTopology(m_topology);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    // Plan geometry faces either way.
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    m_draw.Forget();
}

void PlanGeomShader::DrawItem(ShaderItem* item)
{
    m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer);
}
