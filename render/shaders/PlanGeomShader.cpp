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
    m_draw.Begin(*this, m_topology, 1);
}

void PlanGeomShader::DrawItem(ShaderItem* item)
{
    m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer);
}
