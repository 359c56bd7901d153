/*
 * Queues ground ribbons as items and draws them in list order, setting up the shared line state
 * once and binding the geometry buffer before the first ribbon.
 */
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
    // One key for all ribbons: it expresses no order between them.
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
    m_draw.Begin(*this, gpu::Topology::TriangleStrip, 1);
    // Without a current target this step is skipped, yet the ribbons are still drawn.
    if (context && context->target)
        context->target->BindGBuffer();
    for (ShaderItem* item = queued.head; item; item = item->next)
        m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer);
    // Clears slot 0 so that the last ribbon's texture does not stay bound as an input.
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
