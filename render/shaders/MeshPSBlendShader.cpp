#include "render/shaders/MeshPSBlendShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshPSBlendItem.h"
#include "render/shaders/MeshPSPass.h"
#include "render/shaders/MeshShaderBase.h"

ShaderItem* MeshPSBlendShader::CreateItem() { return new MeshPSBlendItem(); }

void MeshPSBlendShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void MeshPSBlendShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 0);
    const RenderContext* context = RenderContext::Current();
    constexpr int kBackFaces = 1;
    c->SetRasterizerState(g_Device->rasterStates[MeshRasterState(kBackFaces, context && context->mirrored)]);
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(5)};
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
    current.Reset();
    gpu::TextureView* views[2] = {planShadowDepth, nullptr};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, views);
    DrawMeshPSQueue<MeshPSBlendItem>(*this, current.texture, 1);
    gpu::TextureView* none[2] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, none);
}
