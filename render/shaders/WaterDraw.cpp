#include "render/shaders/WaterDraw.h"

#include "core/ResourceRef.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/Shader.h"
#include "render/shaders/WaterGeomRef.h"
#include "render/shaders/WaterSimInputs.h"

namespace {
constexpr int kSunShadowSlot = 127;
}

gpu::TextureView* WaterDefaultView(int id)
{
    Texture* t = DefaultTextures::Get(id);
    return t ? t->view : nullptr;
}

gpu::TextureView* WaterPictureView(ResourceRef& held, const wchar_t* path, uint32_t flags)
{
    if (!held)
        held.Reset(TheDesignHost().LoadTexture(path, flags));
    auto* texture = static_cast<Texture*>(held.Get());
    return texture ? texture->view : nullptr;
}

gpu::TextureView* WaterSimState(bool hasSim, const WaterSimInputs& sim)
{
    return hasSim && sim.state ? sim.state : WaterDefaultView(DefaultTextures::kWhite);
}

void BindWaterLighting()
{
    gpu::Context* c = g_D3DContext;
    if (Shader* sunShadow = g_Device->GetShader(kSunShadowSlot); sunShadow && sunShadow->constantBuffer)
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 3, 1, &sunShadow->constantBuffer);
    gpu::SamplerState* samplers[3] = {Shader::Sampler(0), Shader::Sampler(2), Shader::Sampler(8)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 3, samplers);
}

bool DrawWaterSurface(const WaterGeomRef& geometry, uint32_t stride)
{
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
    return purpose == 0x1000000u || purpose == 0x2000000u || purpose == 0x4000000u ? 10 : 16;
}

void BeginWaterSnowDepth(Shader& shader)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, 0);
    c->SetBlendState(shader.blendState);
    const RenderContext* context = RenderContext::Current();
    c->SetRasterizerState(g_Device->rasterStates[WaterSnowDepthRasterEntry(context ? context->purpose : 0)]);
}
