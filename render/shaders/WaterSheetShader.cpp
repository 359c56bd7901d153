#include "render/shaders/WaterSheetShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterSheetItem.h"

#include <cstring>

namespace {
constexpr int kCopySlot = 128;
}

int WaterSheetShader::GetInputLayout(gpu::InputElement* elements) const { return WaterStreamInputLayout(elements); }

ShaderItem* WaterSheetShader::CreateItem() { return new WaterSheetItem(); }

WaterSheetItem* WaterSheetShader::AddSheet(const RenderGeom& geometry, const float colour[4],
                                           const float flowValues[2], float flowScalar, float flowA, float flowB)
{
    auto* item = static_cast<WaterSheetItem*>(TakeItem());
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
    sheetsDrawn = refractionCopies = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    // Copied again so that the sheets refract the pools drawn since the first copy.
    if (Shader* copy = g_Device->GetShader(kCopySlot)) {
        copy->DrawScreenQuad(t->hdr2.target, t->hdr.resource, t->size);
        ++refractionCopies;
    }
    BindWaterPass(*this, 1);
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(2)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* resources[4] = {t->hdr2.resource, WaterDefaultView(DefaultTextures::kWaterWaves),
                                      WaterPictureView(m_foam, L"data\\effect\\waterfoam.dds", 0), context->probe};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, resources);
    current.Reset();
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto& item = *static_cast<WaterSheetItem*>(it);
        WaterSheetParms next;
        next.Set(item);
        UploadWaterConstants(*this, &current.block, &next.block, sizeof next.block, 1);
        if (DrawWaterSurface(item.geometry, 36))
            ++sheetsDrawn;
    }
    c->SetRenderTargets(0, nullptr, nullptr);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
