/*
 * Queues stream surfaces and draws them lit, using the blend state made in the constructor.
 * AddStream copies the colour, box, flow values and simulation description into an item; Draw
 * binds the shared textures and hands the queue to DrawWaterItems. The pass samples hdr2 and
 * ldrScratch as they stand and makes no copy of its own, so whatever fills them has to run first.
 */
#include "render/shaders/WaterStreamShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterSurfaceDraw.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterStreamItem.h"

#include <cstring>

namespace {
// The ripple state's pixel slot, 4, has to match the gap left in Draw's resource list.
constexpr WaterSurfacePass kStreamPass = {2, 4, 36};
}

WaterStreamShader::WaterStreamShader(const ShaderSlot& row) : SlotShader(row)
{
    // Creating the blend state needs a device, so construction without one stops here.
    if (!g_D3DDevice)
        return;
    // Colour by the surface's alpha; the target's alpha is left at zero for the passes after.
    blendState = CreateWaterOverBlend();
}

int WaterStreamShader::GetInputLayout(gpu::InputElement* elements) const { return WaterStreamInputLayout(elements); }

ShaderItem* WaterStreamShader::CreateItem() { return new WaterStreamItem(); }

WaterStreamItem* WaterStreamShader::AddStream(const RenderGeom& geometry, const float colour[4], const Box3& box,
                                              float flowA, float flowB, const WaterSimInputs* sim)
{
    auto* item = static_cast<WaterStreamItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    std::memcpy(item->colour, colour, sizeof item->colour);
    item->box = box;
    item->flowA = flowA;
    item->flowB = flowB;
    item->hasSim = sim != nullptr;
    item->sim = sim ? *sim : WaterSimInputs{};
    QueueItem(item);
    return item;
}

void WaterStreamShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void WaterStreamShader::Draw()
{
    streamsDrawn = 0;
    RenderTarget* t = BeginWaterDraw(*this);
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    BindLitWaterPass(*this, 1, *t);
    // Looked up on first use and then kept; a null result is tried again on the next Draw.
    if (!m_waves)
        m_waves = WaterDefaultView(DefaultTextures::kWaterWaves);
    // Slot 4 is null until DrawWaterItems binds a stream's state, and slots 6 to 9 are filled by
    // SetWaterCascades.
    gpu::TextureView* resources[10] = {t->hdr2.resource, RenderContext::Current()->probe, t->ldrScratch.resource,
                                       m_waves, nullptr, t->linearDepth.resource};
    SetWaterCascades(resources + 6);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, resources);
    streamsDrawn = DrawWaterItems<WaterStreamItem>(*this, current, kStreamPass);
    // Covers the cascade slots as well, so that none of these textures is still bound as input
    // when a later pass renders to it.
    ClearWaterResources(10);
}
