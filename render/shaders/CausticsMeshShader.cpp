/*
 * Draws the pool meshes queued through Add over the target set's hdr picture, with its hdr2 view
 * as the pixel program's input. Add stores a reference to the geometry in an item, and Draw later
 * walks the queue. The shared water helpers decide whether the pass can start.
 */
#include "render/shaders/CausticsMeshShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CausticsMeshItem.h"
#include "render/shaders/MeshShaderBase.h"
#include "render/shaders/WaterDraw.h"

namespace {
constexpr uint32_t kCausticsFeature = 0x1000;
}

ShaderItem* CausticsMeshShader::CreateItem() { return new CausticsMeshItem(); }

bool CausticsMeshShader::IsInPass() const
{
    const RenderContext* context = RenderContext::Current();
    return SlotShader::IsInPass() && (context->lighting.featureFlags & kCausticsFeature) != 0;
}

CausticsMeshItem* CausticsMeshShader::Add(const RenderGeom& geometry)
{
    auto* item = static_cast<CausticsMeshItem*>(TakeItem());
    // Without an item to take, the mesh is left out and the caller gets null.
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    QueueItem(item);
    return item;
}

void CausticsMeshShader::Draw()
{
    meshesDrawn = 0;
    RenderTarget* t = BeginWaterDraw(*this);
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    BindWaterPass(*this, MeshRasterState(1, RenderContext::Current()->mirrored));
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &t->hdr2.resource);
    // Only the surfaces that the helper reports as drawn are counted.
    for (ShaderItem* it = queued.head; it; it = it->next)
        if (DrawWaterSurface(static_cast<CausticsMeshItem*>(it)->geometry, 36))
            ++meshesDrawn;
    ClearWaterResources(1);
}
