#include "render/shaders/WaterSpaShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSpaItem.h"

#include <cstring>

int WaterSpaShader::GetInputLayout(gpu::InputElement* elements) const { return WaterPoolInputLayout(elements); }

ShaderItem* WaterSpaShader::CreateItem() { return new WaterSpaItem(); }

WaterSpaItem* WaterSpaShader::AddSpa(const RenderGeom& geometry, const WaterSimInputs* sim, float parameter)
{
    auto* item = static_cast<WaterSpaItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    item->hasSim = sim != nullptr;
    item->sim = sim ? *sim : WaterSimInputs{};
    item->parameter = parameter;
    QueueItem(item);
    return item;
}

void WaterSpaShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void WaterSpaShader::Draw()
{
    spasDrawn = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    BindWaterPass(*this, 1);
    BindWaterLighting();
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* resources[7] = {WaterPictureView(m_foam, L"data\\effect\\spa_foam.dds", 0), nullptr, t->linearDepth.resource};
    for (int i = 0; i < 4; ++i)
        resources[3 + i] = g_Device->cascadeViews[i];
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 7, resources);
    current.Reset();
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto& item = *static_cast<WaterSpaItem*>(it);
        WaterSpaParms next;
        next.Set(item);
        UploadWaterConstants(*this, &current.block, &next.block, sizeof next.block, 2);
        gpu::TextureView* state = WaterSimState(item.hasSim, item.sim);
        c->SetShaderResources(gpu::ShaderStage::Pixel, 1, 1, &state);
        if (DrawWaterSurface(item.geometry, 20))
            ++spasDrawn;
    }
    gpu::TextureView* none[7] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 7, none);
}
