/*
 * Files queued items into ordered lists, draws them in one pass and recycles them. Load collects
 * the children, and an item's childIndex picks its child from that array. QueueItem chooses the
 * list and the place in it, Draw walks the lists without emptying them, and Flush clears them, so
 * items stay queued until Flush runs. The states made in the constructor are looked up by the
 * choices stored in each item. The depth clear at the end is an item like the others, so its place
 * in the order decides when it happens.
 */
#include "render/shaders/PlanShader.h"

#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/PlanClearDepthShader.h"
#include "render/shaders/PlantSymbolShader.h"
#include "settings/Settings.h"
#include "render/shaders/ShaderItem.h"
#include "core/CheckDx.h"

namespace {
constexpr int kLastChildSlot = 106;
constexpr int kClearDepthSlot = 102;
constexpr uint32_t kLogoPurpose = 0x8000;
} // namespace

PlanShader::PlanShader(const ShaderSlot& row) : SlotShader(row)
{
    // Without a device the state arrays stay null, and a null state binds the default.
    if (!g_D3DDevice)
        return;
    using C = gpu::Comparison;
    // Indexed by an item's depthStencilChoice: 0 ignores depth, 1 tests it without writing, 2
    // tests and writes. LessEqual lets a surface at equal depth draw over an earlier one.
    const gpu::DepthStencilDesc depth[3] = {
        {false, false, C::Always, false}, {true, false, C::LessEqual, false}, {true, true, C::LessEqual, false}};
    for (int i = 0; i < 3; ++i)
        CheckDx(g_D3DDevice->CreateDepthStencilState(depth[i], &m_depth[i]), __FILE__, __LINE__);
    // Indexed by an item's blendChoice: 1 is alpha blending, 2 adds source and target, 5 takes a
    // premultiplied source and 6 multiplies.
    gpu::BlendDesc blend[7];
    blend[1].enable = true;
    blend[1].src = blend[1].srcAlpha = gpu::Blend::SrcAlpha;
    blend[1].dest = blend[1].destAlpha = gpu::Blend::InvSrcAlpha;
    blend[2].enable = true;
    blend[2].src = blend[2].dest = blend[2].srcAlpha = blend[2].destAlpha = gpu::Blend::One;
    blend[5].enable = true;
    blend[5].src = gpu::Blend::One;
    blend[5].dest = gpu::Blend::InvSrcAlpha;
    // With both alpha factors Zero, this blend leaves 0 in the target's alpha.
    blend[5].srcAlpha = blend[5].destAlpha = gpu::Blend::Zero;
    // target x (1 + source): the photo lights brighten what lies below them.
    blend[6].enable = true;
    // A source of 0.5 over a target of 0.4 gives 0.5 x 0.4 + 0.4 = 0.6.
    blend[6].src = gpu::Blend::DestColor;
    blend[6].dest = gpu::Blend::One;
    blend[6].srcAlpha = blend[6].destAlpha = gpu::Blend::One;
    // Slots 3 and 4 have no state: selecting them binds the default.
    for (int i : {0, 1, 2, 5, 6})
        if (gpu::Failed(g_D3DDevice->CreateBlendState(blend[i], &m_blend[i])))
            m_blend[i] = nullptr;
}

PlanShader::~PlanShader()
{
    // Items still queued are linked in these lists, so they are deleted here.
    for (ShaderItemList& list : lists)
        list.DeleteAll();
    for (auto*& state : m_depth)
        gpu::SafeRelease(state);
    for (auto*& state : m_blend)
        gpu::SafeRelease(state);
}

void PlanShader::Load()
{
    Shader::Load();
    // The table makes the children before their parent.
    if (!g_Device || !children.empty())
        return;
    // Once children have been adopted, a later Load returns above and does not add them twice.
    // Both ends of the slot range are included, empty slots are skipped, and a negative first
    // index adopts nothing.
    for (int slot = GetFirstChildIndex(); slot >= 0 && slot <= kLastChildSlot; ++slot)
        if (Shader* child = g_Device->GetShader(slot))
            AdoptChild(child);
}

int PlanShader::ListFor(float sortKey, int childIndex)
{
    // The special keys are compared for exact equality, so callers must pass the constants
    // themselves: a key of 9999990 is sorted into list 2 or 3 like an ordinary one.
    if (sortKey == kBackgroundKey)
        return 0;
    if (sortKey == kUnderlayKey)
        return 1;
    if (sortKey == kTopKey)
        return 4;
    if (sortKey == kOverlayKey)
        return 5;
    return childIndex == kPlantSymbolChild ? 3 : 2;
}

void PlanShader::QueueItem(ShaderItem* item)
{
    const int list = ListFor(item->sortKey, item->childIndex);
    ShaderItemList& target = lists[list];
    // Lists 2 and 3 are kept in descending key order, with equal keys in the order queued. A new 3
    // added to 5, 3, 1 goes before the 1; when no key is smaller, the item falls through to the
    // append at the end.
    if (list == 2 || list == 3) {
        ShaderItem* before = nullptr;
        for (ShaderItem* it = target.head; it && !before; it = it->next)
            if (it->sortKey < item->sortKey)
                before = it;
        if (before) {
            target.InsertBefore(item, before);
            return;
        }
    }
    // The top and overlay lists ignore depth whatever the child chose, so nothing drawn earlier
    // can hide them.
    if (list >= 4)
        item->depthStencilChoice = 0;
    // The scene queues the grid after its objects; drawn after them, it would cover the pictures
    // and drawings laid in the background, and their lines that fall on a grid line.
    if (list == 0 && item->childIndex == kGridChild) {
        target.InsertBefore(item, target.head);
        return;
    }
    target.InsertAfter(item, target.tail);
}

void PlanShader::Draw()
{
    bool empty = true;
    for (const ShaderItemList& list : lists)
        empty = empty && list.Empty();
    RenderContext* context = RenderContext::Current();
    if (empty || !IsInPass() || !context || !context->target)
        return;
    CheckReload();
    for (Shader* child : children)
        child->CheckReload();
    gpu::Context* c = g_D3DContext;
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(2)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    RenderTarget& set = *context->target;
    // This purpose draws into the HDR target with no depth buffer bound, so the items' depth
    // choices have no effect there.
    if (context->purpose == kLogoPurpose) {
        gpu::TextureView* light = set.hdr.target;
        c->SetRenderTargets(1, &light, nullptr);
    } else {
        gpu::TextureView* colour = set.colour.target;
        c->SetRenderTargets(1, &colour, set.depthStencil);
    }
    int currentChild = -1, currentBlend = -1, currentDepth = -1, currentCull = -1;
    bool currentScissor = false;
    for (int list = 0; list < kListCount; ++list) {
        for (ShaderItem* item = lists[list].head; item; item = item->next) {
            if (item->childIndex < 0 || size_t(item->childIndex) >= children.size())
                continue;
            auto* child = static_cast<PlanChildShader*>(children[size_t(item->childIndex)]);
            if (child->GetIndex() != currentChild) {
                child->Begin();
                currentChild = child->GetIndex();
                // List 3 holds plant symbols alone. When their child starts there, groups are
                // assigned from the item that opens the run, before it is drawn; without settings
                // the blend value is 3.
                if (list == 3) {
                    const SettingsValues* settings = Settings::Current();
                    PlantSymbolShader::AssignGroups(item, settings ? settings->PlantMassBlend : 3);
                }
                // A child's Begin may bind states of its own: bind the item's again.
                currentBlend = currentDepth = currentCull = -1;
            }
            if (item->blendChoice != currentBlend) {
                currentBlend = item->blendChoice;
                c->SetBlendState(BlendSlot(currentBlend));
            }
            if (item->depthStencilChoice != currentDepth) {
                currentDepth = item->depthStencilChoice;
                c->SetDepthStencilState(currentDepth >= 0 && currentDepth < 3 ? m_depth[currentDepth] : nullptr, 1);
            }
            const bool scissor = child->UsesScissor();
            if (item->cullMode != currentCull || scissor != currentScissor) {
                currentCull = item->cullMode;
                currentScissor = scissor;
                int mode = currentCull;
                // Mirroring reverses the winding of triangles, so modes 1 and 2 change places
                // while the others stay. Mode 2 in a mirrored view becomes 1 and picks state 0, or
                // 3 with scissor.
                if (context->mirrored && (mode == 1 || mode == 2))
                    mode = 3 - mode;
                // Rasterizer states: 0 back, 1 none, 2 front; 3 to 5 the same with scissor.
                const int state = (mode == 1 ? 0 : mode == 2 ? 2 : 1) + (scissor ? 3 : 0);
                c->SetRasterizerState(g_Device->rasterStates[state]);
            }
            child->DrawItem(item);
        }
    }
    // A texture still bound for reading cannot serve as a render target, so the pixel slots are
    // cleared for later passes.
    gpu::TextureView* none[10] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 10, none);
}

void PlanShader::Flush()
{
    for (ShaderItemList& list : lists)
        while (ShaderItem* item = list.head) {
            // Reset lets go of what the item holds before it waits for reuse. An item carries its
            // own links, so it must leave this list before it joins the free one.
            item->Reset();
            list.Unlink(item);
            freeItems.InsertBefore(item, nullptr);
        }
    Shader::Flush();
}

// The item's contents are not used, only its place in the order: what is drawn after it is no
// longer hidden by depth written before it.
void PlanClearDepthShader::DrawItem(ShaderItem*)
{
    RenderContext* context = RenderContext::Current();
    if (!context || !context->target)
        return;
    gpu::Context* c = g_D3DContext;
    if (context->target->depthStencil)
        c->ClearDepthStencil(context->target->depthStencil, true, true, 1.0f, 0);
    // The linear depth is set to its farthest value, 1, along with the depth buffer, so the two
    // agree.
    if (context->target->linearDepth.target) {
        const float far[4] = {1, 0, 0, 0};
        c->ClearRenderTarget(context->target->linearDepth.target, far);
    }
}

void PlanClearDepthShader::AddClear()
{
    if (!g_Device)
        return;
    // The cast gives null for an empty slot or a shader of another type, and then no clear is
    // queued.
    auto* shader = dynamic_cast<PlanClearDepthShader*>(g_Device->GetShader(kClearDepthSlot));
    if (!shader)
        return;
    ShaderItem* item = shader->TakeItem();
    // Sort key 0 is none of the special keys, so ListFor puts the clear among the sorted items,
    // behind those with larger keys.
    item->Renew(1, 0, 0);
    shader->QueueItem(item);
}
