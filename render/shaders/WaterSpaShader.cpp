/*
 * Queues spa foam surfaces and draws them in one lit pass. AddSpa copies the simulation's
 * description into the item, so the caller's struct need not outlive the call, but the state
 * texture it points to must last until the draw. Draw binds the common textures once, and
 * DrawWaterItems then sets each spa's own constants and ripple state.
 */
#include "render/shaders/WaterSpaShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterSurfaceDraw.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSpaItem.h"

#include <cstring>

namespace {
// Constants in slot 2, ripple state in pixel slot 1, 20 bytes per vertex.
constexpr WaterSurfacePass kSpaPass = {2, 1, 20};
}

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
    RenderTarget* t = BeginWaterDraw(*this);
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    BindLitWaterPass(*this, 1, *t);
    // Slot 1 stays null here because DrawWaterItems fills it for each spa; slots 3 to 6 are left
    // for the cascades.
    gpu::TextureView* resources[7] = {WaterPictureView(m_foam, L"data\\effect\\spa_foam.dds", 0), nullptr,
                                      t->linearDepth.resource};
    SetWaterCascades(resources + 3);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 7, resources);
    spasDrawn = DrawWaterItems<WaterSpaItem>(*this, current, kSpaPass);
    ClearWaterResources(7);
}
