/*
 * Draws the foam of particle emitters in runs of equal look. AddDecal places an item next to those
 * that look the same, and Draw turns each run into one fill of a ring buffer and at most one
 * indexed draw. Emitters write their vertices only during Draw, so an emitter must outlive its
 * queued item's drawing.
 */
#include "render/shaders/WaterDecalShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/ParticleSource.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshShaderBase.h"
#include "render/shaders/WaterDecalItem.h"
#include "render/shaders/WaterDraw.h"

#include <cmath>
#include <cstring>

// The tolerance means that matches do not chain: reds of 0, 0.000008 and 0.000016 match as
// neighbours, but the first and last do not.
bool WaterDecalItem::SameLook(const WaterDecalItem& other) const
{
    if (alpha != other.alpha)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(colour[i] - other.colour[i]) > 1e-5f)
            return false;
    return true;
}

WaterDecalShader::WaterDecalShader(const ShaderSlot& row) : SlotShader(row)
{
    current.Reset();
    // Without a device m_indices stays null, and Draw returns on that.
    if (!g_D3DDevice)
        return;
    // Colour by the foam's alpha; the target's alpha becomes zero.
    blendState = CreateWaterOverBlend();
    CheckDx(m_ring.Create(g_D3DDevice, kRingBuffers, kQuadsPerBuffer * 4 * sizeof(ParticleVertex),
                          gpu::kBindVertexBuffer),
            __FILE__, __LINE__);
    // One index buffer serves every buffer of the ring: they all hold the same quads.
    m_indices = std::make_unique<ParticleGeom>(int32_t(kQuadsPerBuffer), true);
    WaterPictureView(m_foam, L"data\\effect\\foam.dds", 0);
}

WaterDecalShader::~WaterDecalShader() = default;

int WaterDecalShader::GetInputLayout(gpu::InputElement* elements) const
{
    // The attributes end at byte 24 and must follow the layout of ParticleVertex, whose size is
    // the stride in Draw.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"COLOR", 0, gpu::Format::R8G8B8A8_Unorm, 0, 12};
    elements[2] = {"UV", 0, gpu::Format::R32G32_Float, 0, 16};
    return 3;
}

ShaderItem* WaterDecalShader::CreateItem() { return new WaterDecalItem(); }

WaterDecalItem* WaterDecalShader::AddDecal(ParticleSource* emitter, float fade, uint32_t alpha, const float colour[3])
{
    auto* item = static_cast<WaterDecalItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->emitter = emitter;
    item->fade = fade;
    // Equal integers give equal floats here, which is why SameLook can compare alpha exactly.
    item->alpha = float(alpha) / 255.0f;
    std::memcpy(item->colour, colour, sizeof item->colour);
    // Before the first item of the same look, so that each look forms one run.
    ShaderItem* before = nullptr;
    // With looks A, B queued, a new A goes in front and gives A, A, B; a new C matches nothing and
    // goes to the tail.
    for (ShaderItem* it = queued.head; it; it = it->next)
        if (static_cast<WaterDecalItem*>(it)->SameLook(*item)) {
            before = it;
            break;
        }
    if (before)
        queued.InsertBefore(item, before);
    else
        queued.InsertAfter(item, queued.tail);
    return item;
}

void WaterDecalShader::Draw()
{
    // Cleared before the checks, so a frame without foam reports zero runs.
    runs = runsDrawn = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t || !HasRing() || !m_indices || !m_indices->indexBuffer)
        return;
    gpu::Context* c = g_D3DContext;
    BindWaterPass(*this, MeshRasterState(1, context->mirrored));
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::TextureView* resources[3] = {WaterPictureView(m_foam, L"data\\effect\\foam.dds", 0), t->ldrScratch.resource,
                                      t->linearDepth.resource};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 3, resources);
    // Counted in vertices, four to a quad, like the running count below.
    const int capacity = int(kQuadsPerBuffer * 4);
    for (ShaderItem* it = queued.head; it;) {
        auto* first = static_cast<WaterDecalItem*>(it);
        ShaderItem* end = it->next;
        // Compares with the run's first item, not the previous one, because the whole run is drawn
        // with the first item's colour and alpha.
        while (end && static_cast<WaterDecalItem*>(end)->SameLook(*first))
            end = end->next;
        ++runs;
        gpu::Mapped mapped;
        uint32_t index = 0;
        int count = 0;
        // If mapping fails, count stays 0: this run is left out and the loop goes on with the
        // next.
        if (!gpu::Failed(m_ring.MapNext(c, &mapped, &index))) {
            auto* vertices = static_cast<ParticleVertex*>(mapped.data);
            for (ShaderItem* e = it; e != end; e = e->next) {
                auto* decal = static_cast<WaterDecalItem*>(e);
                // Emitters append one after another through the shared count. Once fewer than four
                // vertices fit, the rest of the run's emitters are not asked.
                if (decal->emitter && count + 4 <= capacity)
                    decal->emitter->AppendQuads(vertices, count, decal->fade, capacity);
            }
            // The buffer must be unmapped before the draw reads it.
            m_ring.Unmap(c, index);
        }
        if (count >= 4) {
            const WaterDecalParms::Block look = {{first->colour[0], first->colour[1], first->colour[2]}, first->alpha};
            UploadWaterConstants(*this, &current.block, &look, sizeof look, 1, true);
            gpu::Buffer* buffer = m_ring.At(index);
            const uint32_t stride = sizeof(ParticleVertex), offset = 0;
            c->SetVertexBuffers(0, 1, &buffer, &stride, &offset);
            c->SetIndexBuffer(m_indices->indexBuffer, gpu::Format::R32_Uint, 0);
            // Each quad takes four vertices and six indices: 12 vertices make 3 quads and 18
            // indices.
            const uint32_t indices = uint32_t(count / 4) * 6;
            c->DrawIndexed(indices, 0, 0);
            // Only the first eight runs leave their index count; runsDrawn goes on counting past
            // them.
            if (runsDrawn < 8)
                lastIndexCounts[runsDrawn] = indices;
            ++runsDrawn;
        }
        it = end;
    }
    // Releases the scene copy and linear depth as inputs, so that later passes can render to them.
    gpu::TextureView* none[3] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 3, none);
}
