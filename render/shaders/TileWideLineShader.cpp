#include "render/shaders/TileWideLineShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/AlphaWideLineItem.h"

ShaderItem* TileWideLineShader::CreateItem() { return new AlphaWideLineItem(); }

AlphaWideLineItem* TileWideLineShader::AddLine(const WideLineRenderGeom& geometry, gpu::TextureView* texture,
                                               uint32_t colour, const Mat4& transform)
{
    auto* item = static_cast<AlphaWideLineItem*>(TakeItem());
    item->Fill(geometry, texture, colour, transform);
    item->sortKey = 0;
    item->depthStencilChoice = 1;
    QueueItem(item);
    return item;
}

void TileWideLineShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    RenderContext* context = RenderContext::Current();
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    // A ribbon's facing follows the direction of its line: both faces draw.
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    if (context && context->target)
        context->target->BindGBuffer();
    m_draw.Forget();
    for (ShaderItem* item = queued.head; item; item = item->next)
        m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
