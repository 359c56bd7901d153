/*
 * Draws string lights from a shared cord mesh, with states chosen by slot: the bulbs themselves,
 * their own light, and the glow that a derived class draws. QueueItem turns away items in renders
 * that should not show them, and Draw binds the pass once and then goes through the queue.
 * BindTexture remembers the last view with a reference of its own, so ForgetTexture has to be
 * called around each walk of the queue.
 */
#include "render/shaders/StringBulbShader.h"

#include "core/CheckDx.h"
#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/StringLightItem.h"

namespace {
constexpr int kStringBulbBulbSlot = 13, kStringBulbLightSlot = 40;
constexpr uint32_t kStringBulbGlobalIlluminationRender = 0x4;
constexpr int kStringBulbNoCulling = 1;
} // namespace

StringBulbShader::StringBulbShader(const ShaderSlot& row) : SlotShader(row)
{
    if (!g_D3DDevice)
        return;
    using C = gpu::Comparison;
    gpu::DepthStencilDesc depth;
    gpu::BlendDesc blend;
    if (row.slot == kStringBulbBulbSlot) {
        // Bulbs test and write depth, and each pixel that passes has its stencil replaced by the
        // reference, which Draw sets to 1.
        depth = {true, true, C::LessEqual, true};
        depth.stencilFunc = C::Always;
        depth.stencilReadMask = 0;
        depth.stencilWriteMask = 0xFF;
        depth.stencilPass = gpu::StencilOp::Replace;
        // Blending off: the bulb program cuts its clear texels out (no coverage from alpha here).
    } else if (row.slot == kStringBulbLightSlot) {
        // Depth plays no part here; the stencil selects the pixels. Direct3D compares the
        // reference with the stored value, so with reference 1 only pixels holding at least 1
        // pass. The zero write mask keeps the marks intact.
        depth = {false, false, C::Always, true};
        depth.stencilFunc = C::LessEqual;
        depth.stencilWriteMask = 0;
        blend.enable = true;
        // One plus One adds the light to what the target already holds.
        blend.src = blend.dest = gpu::Blend::One;
        blend.srcAlpha = blend.destAlpha = gpu::Blend::Zero;
        blend.blendTargets = 1;
    } else {
        // Every other slot gets the glow's states: hidden behind nearer surfaces, but writing no
        // depth, so overlapping glows add up instead of cutting each other off.
        depth = {true, false, C::LessEqual, false};
        blend.enable = true;
        blend.src = blend.dest = gpu::Blend::One;
        blend.srcAlpha = blend.destAlpha = gpu::Blend::Zero;
        blend.blendTargets = 1;
    }
    // A failed depth state is reported through CheckDx, while a failed blend state just leaves a
    // null pointer.
    CheckDx(g_D3DDevice->CreateDepthStencilState(depth, &depthStencilState), __FILE__, __LINE__);
    if (gpu::Failed(g_D3DDevice->CreateBlendState(blend, &blendState)))
        blendState = nullptr;
}

StringBulbShader::~StringBulbShader()
{
    gpu::SafeRelease(m_boundTexture);
}

int StringBulbShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Offsets 0, 16 and 32 plus the last 8 bytes give the 40-byte stride used in DrawMesh.
    elements[0] = {"POSX", 0, gpu::Format::R32G32B32A32_Float, 0, 0};
    elements[1] = {"UPY", 0, gpu::Format::R32G32B32A32_Float, 0, 16};
    elements[2] = {"EFFECT", 0, gpu::Format::R32G32_Float, 0, 32};
    return 3;
}

ShaderItem* StringBulbShader::CreateItem() { return new StringLightItem(); }

void StringBulbShader::QueueItem(ShaderItem* item)
{
    const RenderContext* context = RenderContext::Current();
    if (!item)
        return;
    if (!context || context->viewKind != 2 || context->purpose == kStringBulbGlobalIlluminationRender || !IsInPass()) {
        // Reset gives up the item's references to its mesh and texture, so an item waiting in the
        // pool keeps no buffers alive. In both outcomes the item belongs to the shader after this
        // call, and the caller must not go on using it.
        item->Reset();
        freeItems.InsertBefore(item, nullptr);
        return;
    }
    Shader::QueueItem(item);
}

void StringBulbShader::BindStringPass(uint32_t stencilRef)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // The reference is an argument because the draws differ: this class passes 1, the glow passes
    // 0.
    c->SetDepthStencilState(depthStencilState, stencilRef);
    c->SetBlendState(blendState);
    c->SetRasterizerState(g_Device->rasterStates[kStringBulbNoCulling]);
}

void StringBulbShader::ForgetTexture()
{
    gpu::SafeRelease(m_boundTexture);
}

void StringBulbShader::BindTexture(gpu::TextureView* view)
{
    if (view == m_boundTexture)
        return;
    // The reference keeps the remembered view alive. Without it, a freed view's address could be
    // reused by a new one, and the comparison above would wrongly skip the bind.
    if (view)
        view->AddRef();
    gpu::SafeRelease(m_boundTexture);
    m_boundTexture = view;
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    // Items with textures A, A, B after a reset count two binds.
    ++textureBinds;
}

void StringBulbShader::DrawMesh(ShaderItem* it)
{
    auto* item = static_cast<StringLightItem*>(it);
    // An item whose mesh is incomplete or has no indices is passed over.
    if (!item->vertexBuffer || !item->indexBuffer || item->indexCount <= 0)
        return;
    gpu::Context* c = g_D3DContext;
    // The constant buffer is shared by all items, so it is filled again right before each draw.
    UploadConstants(&item->parms, sizeof item->parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    const uint32_t stride = 40, offset = 0;
    c->SetVertexBuffers(0, 1, &item->vertexBuffer, &stride, &offset);
    c->SetIndexBuffer(item->indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexed(uint32_t(item->indexCount), 0, 0);
}

void StringBulbShader::Draw()
{
    // Reset ahead of the early return, so a Draw with nothing to do reports 0 and not the previous
    // count.
    textureBinds = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    BindStringPass(1);
    gpu::SamplerState* sampler = Sampler(2);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    // A global-illumination ray render draws into the views its owner bound.
    if (context && context->purpose != kStringBulbGlobalIlluminationRender && context->target)
        context->target->BindGBuffer();
    // Other shaders may have used t0 since the last walk, so a remembered view says nothing about
    // what is bound now.
    ForgetTexture();
    for (ShaderItem* it = queued.head; it; it = it->next) {
        BindTexture(static_cast<StringLightItem*>(it)->texture);
        DrawMesh(it);
    }
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    // Dropped after unbinding, so no texture is held from one Draw to the next.
    ForgetTexture();
}
