/*
 * Queues waterfall sheets and draws them in one pass onto the HDR target with depth bound.
 * AddSheet fills an item and queues it. Draw takes a new refraction copy, binds the state the
 * sheets share, then lets DrawWaterItems walk the queue and upload a constant block where it
 * changes.
 */
#include "render/shaders/WaterSheetShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterSurfaceDraw.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSheetItem.h"

#include <cstring>

namespace {
// The sheets carry no simulation.
constexpr WaterSurfacePass kSheetPass = {1, 0, 36};
}

int WaterSheetShader::GetInputLayout(gpu::InputElement* elements) const { return WaterStreamInputLayout(elements); }

ShaderItem* WaterSheetShader::CreateItem() { return new WaterSheetItem(); }

WaterSheetItem* WaterSheetShader::AddSheet(const RenderGeom& geometry, const float colour[4],
                                           const float flowValues[2], float flowScalar, float flowA, float flowB)
{
    auto* item = static_cast<WaterSheetItem*>(TakeItem());
    // With no item to be had, nothing is queued and the caller gets null.
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    std::memcpy(item->colour, colour, sizeof item->colour);
    item->flowValues[0] = flowValues[0];
    item->flowValues[1] = flowValues[1];
    item->flowScalar = flowScalar;
    item->flowA = flowA;
    item->flowB = flowB;
    QueueItem(item);
    return item;
}

void WaterSheetShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void WaterSheetShader::Draw()
{
    // Cleared before the early return, so a skipped pass reports 0 rather than the previous
    // counts.
    sheetsDrawn = refractionCopies = 0;
    RenderTarget* t = BeginWaterDraw(*this);
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    // Copied again so that the sheets refract the pools drawn since the first copy.
    if (CopyWaterRefraction(*t))
        ++refractionCopies;
    BindWaterPass(*this, 1);
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(2)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    // Colour goes to hdr while the shader reads hdr2, so the pass does not sample the target it
    // writes.
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* resources[4] = {t->hdr2.resource, WaterDefaultView(DefaultTextures::kWaterWaves),
                                      WaterPictureView(m_foam, L"data\\effect\\waterfoam.dds", 0),
                                      RenderContext::Current()->probe};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, resources);
    sheetsDrawn = DrawWaterItems<WaterSheetItem>(*this, current, kSheetPass);
    // The target and the four pixel resources are both released, so a later pass can bind these
    // textures the other way round.
    c->SetRenderTargets(0, nullptr, nullptr);
    ClearWaterResources(4);
}
