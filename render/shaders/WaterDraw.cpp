/*
 * Holds the steps that water passes have in common, as free functions working on the global device
 * and context. A pass picks what it needs: check its queue, bind programs and states, upload
 * constants, then issue one indexed draw per surface. The functions change context state and do
 * not restore it, so order matters: states go in before the draws, and bound pixel resources are
 * cleared after them.
 */
#include "render/shaders/WaterDraw.h"

#include "core/ResourceRef.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/Shader.h"
#include "render/shaders/WaterGeomRef.h"
#include "render/shaders/WaterSimInputs.h"

#include <cstring>

namespace {
constexpr int kSunShadowSlot = 127, kCopySlot = 128;
}

gpu::TextureView* WaterDefaultView(int id)
{
    Texture* t = DefaultTextures::Get(id);
    return t ? t->view : nullptr;
}

gpu::TextureView* WaterPictureView(ResourceRef& held, const wchar_t* path, uint32_t flags)
{
    // The picture is loaded only while held is empty. The returned view belongs to the texture, so
    // it must not be used after held lets go.
    if (!held)
        held.Reset(TheDesignHost().LoadTexture(path, flags));
    auto* texture = static_cast<Texture*>(held.Get());
    return texture ? texture->view : nullptr;
}

gpu::TextureView* WaterSimState(bool hasSim, const WaterSimInputs& sim)
{
    // Two cases end up with the white picture: no simulation at all, and a simulation whose state
    // view is null.
    return hasSim && sim.state ? sim.state : WaterDefaultView(DefaultTextures::kWhite);
}

void BindWaterLighting()
{
    gpu::Context* c = g_D3DContext;
    // Without that shader or its buffer, slot 3 keeps what was bound before; the samplers are set
    // either way.
    if (Shader* sunShadow = g_Device->GetShader(kSunShadowSlot); sunShadow && sunShadow->constantBuffer)
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &sunShadow->constantBuffer);
    gpu::SamplerState* samplers[3] = {Shader::Sampler(0), Shader::Sampler(2), Shader::Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
}

bool DrawWaterSurface(const WaterGeomRef& geometry, uint32_t stride)
{
    // Tested before anything is bound, so a refused surface leaves the context's buffers as they
    // were and callers can count real draws by the result.
    if (!geometry.Drawable())
        return false;
    gpu::Context* c = g_D3DContext;
    const uint32_t offset = 0;
    c->SetVertexBuffers(0, 1, &geometry.vertexBuffer, &stride, &offset);
    c->SetIndexBuffer(geometry.indexBuffer, gpu::Format::R32_Uint, 0);
    c->DrawIndexed(uint32_t(geometry.indexCount), 0, 0);
    return true;
}

int WaterSnowDepthRasterEntry(uint32_t purpose)
{
    // The purposes are compared for equality, not tested as flags: 0x3000000, two of the bits
    // together, gets entry 16.
    return purpose == 0x1000000u || purpose == 0x2000000u || purpose == 0x4000000u ? 10 : 16;
}

void BindWaterPass(Shader& shader, int rasterEntry)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, 0);
    c->SetBlendState(shader.blendState);
    c->SetRasterizerState(g_Device->rasterStates[rasterEntry]);
}

void UploadWaterConstants(Shader& shader, void* cache, const void* block, uint32_t bytes, uint32_t slot,
                          bool pixelOnly)
{
    // The cache must mirror what this shader's buffer holds and be at least bytes long. Filling it
    // with values unlike any real block, as WaterPoolParms::Reset does, forces the next upload.
    // The binding below happens even without an upload, because another pass may have taken the
    // slot since.
    if (std::memcmp(cache, block, bytes) != 0) {
        std::memcpy(cache, block, bytes);
        shader.UploadConstants(cache, bytes);
    }
    gpu::Context* c = g_D3DContext;
    if (!pixelOnly)
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, slot, 1, &shader.constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, slot, 1, &shader.constantBuffer);
}

RenderTarget* BeginWaterDraw(Shader& shader)
{
    if (shader.queued.Empty() || !shader.IsInPass())
        return nullptr;
    shader.CheckReload();
    return RenderContext::Current()->target;
}

void BindLitWaterPass(Shader& shader, int rasterEntry, RenderTarget& target)
{
    BindWaterPass(shader, rasterEntry);
    BindWaterLighting();
    g_D3DContext->SetRenderTargets(1, &target.hdr.target, target.depthStencil);
}

bool CopyWaterRefraction(RenderTarget& target)
{
    Shader* copy = g_Device->GetShader(kCopySlot);
    if (!copy)
        return false;
    // Reads hdr and writes hdr2, so a surface can sample the scene from the copy while it draws
    // into hdr; one texture cannot serve as both in the same draw.
    copy->DrawScreenQuad(target.hdr2.target, target.hdr.resource, target.size);
    return true;
}

void SetWaterCascades(gpu::TextureView** at)
{
    for (int i = 0; i < 4; ++i)
        at[i] = g_Device->cascadeViews[i];
}

void ClearWaterResources(uint32_t count)
{
    gpu::TextureView* none[16] = {};
    // A texture still bound as a shader input cannot become a render target, so later passes
    // depend on this. The count is capped at the 16 entries of none.
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, 0, count < 16 ? count : 16, none);
}

void BindWaterSimState(uint32_t slot, gpu::TextureView* state)
{
    g_D3DContext->SetShaderResources(gpu::ShaderStage::Pixel, slot, 1, &state);
}

gpu::BlendState* CreateWaterOverBlend()
{
    if (!g_D3DDevice)
        return nullptr;
    gpu::BlendDesc d;
    d.enable = true;
    d.src = gpu::Blend::SrcAlpha;
    d.dest = gpu::Blend::InvSrcAlpha;
    d.srcAlpha = gpu::Blend::Zero;
    d.destAlpha = gpu::Blend::Zero;
    gpu::BlendState* state = nullptr;
    if (gpu::Failed(g_D3DDevice->CreateBlendState(d, &state)))
        return nullptr;
    return state;
}
