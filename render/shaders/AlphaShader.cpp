/*
 * Keeps transparent items in one sorted queue and draws them over the lit scene. The constructor
 * builds the tables of depth and blend states that items choose from by index, and Load collects
 * the child shaders that childIndex points into. Children queue items through QueueItem; Draw then
 * binds the shared targets, samplers and pictures once and walks the queue, calling a child's
 * Begin when the child changes and DrawItem for the item. Since order decides the blending, items
 * are not regrouped by child or state.
 */
#include "render/shaders/AlphaShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/DdsPicture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/ChildShader.h"
#include "render/shaders/MeshShaderBase.h"
#include "render/shaders/ShaderItem.h"

namespace {
constexpr int kAlphaFirstChild = 112, kAlphaLastChild = 120;
constexpr int kAlphaSunShadowSlot = 127;
constexpr uint32_t kAlphaStencilReference = 1;

gpu::TextureView* AlphaLoadPicture(const wchar_t* path, bool srgb)
{
    DdsPicture picture;
    // A picture that cannot be read becomes a single white texel, so the programs still have
    // something to sample.
    if (!ReadDdsPicture(path, picture))
        picture = {1, 1, 1, {0xFFFFFFFFu}};
    return CreatePictureView(picture, srgb);
}
} // namespace

AlphaShader::AlphaShader(const ShaderSlot& row) : SlotShader(row)
{
    if (!g_D3DDevice)
        return;
    using C = gpu::Comparison;
    // Choice 0 ignores depth, 1 tests without writing, 2 tests and writes. The last flag turns the
    // stencil on, which is why the loop below starts at 1.
    gpu::DepthStencilDesc depth[kDepthStates] = {{false, false, C::Always, false},
                                                  {true, false, C::LessEqual, true},
                                                  {true, true, C::LessEqual, true}};
    for (int i = 1; i < kDepthStates; ++i) {
        // Every transparent pixel marks the stencil.
        depth[i].stencilFunc = C::Always;
        // With a comparison of Always the stored stencil value does not matter, so nothing is
        // read; the pass writes the reference value in all eight bits.
        depth[i].stencilReadMask = 0x00;
        depth[i].stencilWriteMask = 0xFF;
        depth[i].stencilPass = gpu::StencilOp::Replace;
    }
    for (int i = 0; i < kDepthStates; ++i)
        CheckDx(g_D3DDevice->CreateDepthStencilState(depth[i], &depthStates[i]), __FILE__, __LINE__);
    using B = gpu::Blend;
    auto blend = [](bool on, B src, B dest, B srcAlpha, B destAlpha) {
        gpu::BlendDesc d;
        d.enable = on;
        d.src = src;
        d.dest = dest;
        d.srcAlpha = srcAlpha;
        d.destAlpha = destAlpha;
        return d;
    };
    // The index is an item's blendChoice: 0 opaque, 1 ordinary alpha, 2 additive, 3 multiplying
    // the target by the source colour, 4 and 5 premultiplied. Choices 2, 4 and 5 add nothing to
    // the target's alpha and clear it, while 3 keeps it.
    const gpu::BlendDesc blends[6] = {
        blend(false, B::One, B::Zero, B::One, B::Zero),
        blend(true, B::SrcAlpha, B::InvSrcAlpha, B::SrcAlpha, B::InvSrcAlpha),
        blend(true, B::One, B::One, B::Zero, B::Zero),
        blend(true, B::Zero, B::SrcColor, B::Zero, B::One),
        blend(true, B::One, B::InvSrcAlpha, B::Zero, B::Zero),
        blend(true, B::One, B::InvSrcAlpha, B::Zero, B::Zero),
    };
    // Blend creation failures leave the default state, as a null state binds.
    for (int i = 0; i < 6; ++i)
        if (gpu::Failed(g_D3DDevice->CreateBlendState(blends[i], &blendStates[i])))
            blendStates[i] = nullptr;
}

AlphaShader::~AlphaShader()
{
    for (gpu::DepthStencilState*& s : depthStates)
        gpu::SafeRelease(s);
    for (gpu::BlendState*& s : blendStates)
        gpu::SafeRelease(s);
    gpu::SafeRelease(m_brdf);
    gpu::SafeRelease(m_irradiance);
}

void AlphaShader::Load()
{
    SlotShader::Load();
    // A repeated Load starts from an empty list: the old children are detached first, so none is
    // adopted twice.
    for (Shader* child : children)
        child->parent = nullptr;
    children.clear();
    if (!g_Device)
        return;
    for (int slot = kAlphaFirstChild; slot <= kAlphaLastChild; ++slot)
        AdoptChild(g_Device->GetShader(slot));
}

void AlphaShader::QueueItem(ShaderItem* item)
{
    // Larger keys draw first; equal keys keep their queue order.
    ShaderItem* before = nullptr;
    // With 9, 5, 5, 2 queued, a new 5 stops at the 2 and goes in before it, behind its equals. The
    // tail key skips the search, since as the larger number it would otherwise land in front.
    if (item->sortKey != kTailKey)
        for (ShaderItem* it = queued.head; it; it = it->next)
            if (it->sortKey < item->sortKey) {
                before = it;
                break;
            }
    if (before)
        queued.InsertBefore(item, before);
    else
        queued.InsertAfter(item, queued.tail);
}

void AlphaShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    RenderTarget* t = context->target;
    if (!t)
        return;
    gpu::Context* c = g_D3DContext;
    c->SetRenderTargets(1, &t->hdr.target, t->depthStencil);
    gpu::SamplerState* samplers[4] = {Sampler(0), Sampler(2), Sampler(1), Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 4, samplers);
    if (!m_triedPictures) {
        // Set before loading, so the files are tried once and not again on every draw.
        m_triedPictures = true;
        m_brdf = AlphaLoadPicture(L"data\\default\\brdf.dds", false);
        m_irradiance = AlphaLoadPicture(L"data\\sky\\irradiance.dds", false);
    }
    // These eight views fill pixel slots 2 to 9: probe, the two pictures, four shadow cascades,
    // then linear depth. Slots 0 and 1 are left to the children for their own pictures.
    gpu::TextureView* resources[8] = {context->probe, m_brdf, m_irradiance};
    for (int i = 0; i < 4; ++i)
        resources[3 + i] = g_Device->cascadeViews[i];
    resources[7] = t->linearDepth.resource;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 2, 8, resources);
    if (Shader* sunShadow = g_Device->GetShader(kAlphaSunShadowSlot); sunShadow && sunShadow->constantBuffer)
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &sunShadow->constantBuffer);

    // The states bound here must match the starting values of blend and depth below, because the
    // loop binds a state only when an item's choice differs from the tracked one.
    c->SetDepthStencilState(depthStates[0], kAlphaStencilReference);
    c->SetBlendState(blendStates[1]);
    int child = -1, blend = 1, depth = 0, cull = -1;
    for (ShaderItem* item = queued.head; item; item = item->next) {
        // Items pointing outside the child list, or at an empty place in it, are passed over.
        if (item->childIndex < 0 || size_t(item->childIndex) >= children.size() || !children[size_t(item->childIndex)])
            continue;
        auto* shader = static_cast<ChildShader*>(children[size_t(item->childIndex)]);
        if (item->childIndex != child) {
            // Runs again each time the list returns to a child, as another child has bound its own
            // programs and layout in between. Children must therefore set up everything they rely
            // on here.
            shader->Begin();
            child = item->childIndex;
        }
        // A choice outside the table keeps the state of the item before. Choice 6 is inside it and
        // binds the null state.
        if (item->blendChoice != blend && item->blendChoice >= 0 && item->blendChoice < kBlendStates) {
            blend = item->blendChoice;
            c->SetBlendState(blendStates[blend]);
        }
        if (item->depthStencilChoice != depth && item->depthStencilChoice >= 0 &&
            item->depthStencilChoice < kDepthStates) {
            depth = item->depthStencilChoice;
            c->SetDepthStencilState(depthStates[depth], kAlphaStencilReference);
        }
        if (item->cullMode != cull) {
            cull = item->cullMode;
            c->SetRasterizerState(g_Device->rasterStates[MeshRasterState(cull, context->mirrored)]);
        }
        shader->DrawItem(item);
    }
    // Clears slots 0 to 11, which covers the views bound above, and then the targets: a resource
    // cannot stay bound for reading while a later pass writes to it.
    gpu::TextureView* none[12] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 12, none);
    c->SetRenderTargets(0, nullptr, nullptr);
}
