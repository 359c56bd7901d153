/*
 * Queues pool surfaces from lowest to highest and draws them in one pass, after preparing the
 * pictures they read. Draw works in a fixed order: the refraction copy, the caustics, the masks,
 * their half-size copy and blur, and last the surfaces, since each step reads what an earlier one
 * left in the render target. The copy and the caustics are made even with no pool queued when
 * streams are waiting. The two vertex layouts here are free functions so that other passes can
 * share them.
 */
#include "render/shaders/WaterPoolShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/CausticsShader.h"
#include "render/shaders/CopyAAShader.h"
#include "render/shaders/WaterPoolItem.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolMaskShader.h"
#include "render/shaders/WaterSurfaceDraw.h"

#include <cstring>

namespace {
constexpr int kStreamSlot = 49, kCopyAASlot = 131, kBlur15Slot = 134, kCausticsSlot = 135,
              kPoolMaskSlot = 140;
constexpr float kAppendKey = 9999998.0f;
constexpr uint32_t kMirrorPurpose = 0x8;
constexpr WaterSurfacePass kPoolPass = {2, 4, 20};
} // namespace

int WaterPoolInputLayout(gpu::InputElement* elements)
{
    // Position takes 12 bytes and UV 8, which makes the 20-byte stride given at the draw.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"UV", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

int WaterStreamInputLayout(gpu::InputElement* elements)
{
    // The packed INFO takes only 4 bytes, so the normal starts at 16 and UV at 28, ending at 36.
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"INFO", 0, gpu::Format::R8G8B8A8_Unorm, 0, 12};
    elements[2] = {"NORMAL", 0, gpu::Format::R32G32B32_Float, 0, 16};
    elements[3] = {"UV", 0, gpu::Format::R32G32_Float, 0, 28};
    return 4;
}

int WaterPoolShader::GetInputLayout(gpu::InputElement* elements) const { return WaterPoolInputLayout(elements); }

ShaderItem* WaterPoolShader::CreateItem() { return new WaterPoolItem(); }

void WaterPoolShader::QueueItem(ShaderItem* item)
{
    // Lower pools draw first, so a higher one's refraction never hides one below it; equal keys
    // keep their order.
    ShaderItem* before = nullptr;
    // The search stops at the first strictly greater key. With 1, 3, 3 queued, a new 2 goes before
    // the first 3, and a new 3 goes to the tail. An item with the append key skips the search and
    // goes to the tail as well.
    if (item->sortKey != kAppendKey)
        for (ShaderItem* it = queued.head; it; it = it->next)
            if (it->sortKey > item->sortKey) {
                before = it;
                break;
            }
    if (before)
        queued.InsertBefore(item, before);
    else
        queued.InsertAfter(item, queued.tail);
}

WaterPoolItem* WaterPoolShader::AddPool(const RenderGeom& geometry, const float colour[4], const Box3& box,
                                        int32_t kind, const WaterSimInputs* sim, float parameter)
{
    auto* item = static_cast<WaterPoolItem*>(TakeItem());
    if (!item)
        return nullptr;
    // The top of the box has to be in place as the sort key before QueueItem runs below.
    item->Renew(0, 0, box.maxY);
    item->geometry.Set(geometry);
    std::memcpy(item->colour, colour, sizeof item->colour);
    item->box = box;
    item->kind = kind;
    item->hasSim = sim != nullptr;
    // The struct is copied, so the caller's own need not outlive the call. A reused item without a
    // simulation gets an empty one instead of its predecessor's.
    item->sim = sim ? *sim : WaterSimInputs{};
    item->parameter = parameter;
    item->maskValue = 0;
    QueueItem(item);
    return item;
}

void WaterPoolShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void WaterPoolShader::Draw()
{
    // Cleared before the early returns, so a skipped draw reports zero.
    refractionCopies = poolsDrawn = 0;
    if (!IsInPass())
        return;
    CheckReload();
    Shader* streams = g_Device->GetShader(kStreamSlot);
    // Streams read the copy and the caustics made below, so an empty pool queue alone is no reason
    // to stop.
    if (queued.Empty() && (!streams || streams->queued.Empty()))
        return;
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    // The refraction copy: the surfaces read the lit scene beneath them from it.
    if (CopyWaterRefraction(*t))
        ++refractionCopies;
    if (Shader* caustics = g_Device->GetShader(kCausticsSlot))
        caustics->Draw();
    if (queued.Empty())
        return;

    if (auto* masks = static_cast<WaterPoolMaskShader*>(g_Device->GetShader(kPoolMaskSlot)))
        masks->DrawMasks(queued.head);
    // The mask is reduced to half size first, and the blur then works in place on ldrHalfA with
    // ldrHalfB as its second buffer. The result is what slot 10 reads.
    if (auto* reduce = static_cast<CopyAAShader*>(g_Device->GetShader(kCopyAASlot)))
        reduce->Copy(t->ldrHalfA.target, t->ldrScratch.resource, t->halfSize);
    if (auto* blur = static_cast<BlurShader*>(g_Device->GetShader(kBlur15Slot)))
        blur->Blur(t->ldrHalfA.target, t->ldrHalfA.resource, t->ldrHalfA.resource, t->ldrHalfB.target,
                   t->ldrHalfB.resource, t->halfSize, 1);

    // Reflections see the pool from below its mirror plane: only there does culling apply.
    BindLitWaterPass(*this, context->purpose == kMirrorPurpose ? (context->mirrored ? 2 : 0) : 1, *t);
    // Looked up once and kept; while the default picture has no view, each draw asks again.
    if (!m_waves)
        m_waves = WaterDefaultView(DefaultTextures::kWaterWaves);
    // Slot 4 is null in this list, the four cascades fill slots 6 to 9, and the blurred mask takes
    // slot 10.
    gpu::TextureView* resources[11] = {t->hdr2.resource, t->ldrFull.resource, context->probe, m_waves, nullptr,
                                       t->linearDepth.resource};
    SetWaterCascades(resources + 6);
    resources[10] = t->ldrHalfA.resource;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 11, resources);
    // Fills the record with values no pool has, so nothing from an earlier draw can pass for the
    // first pool's constants.
    current.Reset();
    for (ShaderItem* it = queued.head; it; it = it->next)
        DrawPool(*static_cast<WaterPoolItem*>(it));
    // Several of these are render targets that the next run of this pass writes again, so none may
    // stay bound as input.
    ClearWaterResources(11);
}

void WaterPoolShader::DrawPool(WaterPoolItem& item)
{
    // Unlike the other surfaces, a pool with nothing to draw leaves the constants as they are.
    if (item.geometry.Drawable() && DrawWaterItem(*this, current, item, kPoolPass))
        ++poolsDrawn;
}
