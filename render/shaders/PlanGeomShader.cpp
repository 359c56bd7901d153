#include "render/shaders/PlanGeomShader.h"

#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/AlphaWideLineItem.h"

ShaderItem* PlanGeomShader::CreateItem() { return new AlphaWideLineItem(); }

AlphaWideLineItem* PlanGeomShader::Add(const RenderGeom& geometry, gpu::TextureView* texture, uint32_t colour,
                                       const Mat4& transform, float sortKey, int depthStencilChoice)
{
    auto* item = static_cast<AlphaWideLineItem*>(TakeItem());
    // A recycled item must not keep the blend or depth choice of its last use.
    item->Renew(depthStencilChoice, 1, sortKey);
    item->Fill(geometry, texture, colour, transform, g_Device && g_Device->dimmedDrawing > 0);
    QueueItem(item);
    return item;
}

void PlanGeomShader::Begin()
{
    // The parent binds the targets and each item's depth, blend and rasterizer states.
    m_draw.Begin(*this, m_topology, 1);
}

void PlanGeomShader::DrawItem(ShaderItem* item)
{
    // An item without a picture draws plain, as over white.
    m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer, g_Device->neutralTextures[0]);
}
