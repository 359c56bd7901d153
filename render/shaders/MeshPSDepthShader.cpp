#include "render/shaders/MeshPSDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshPSDepthItem.h"
#include "render/shaders/MeshPSPass.h"

ShaderItem* MeshPSDepthShader::CreateItem() { return new MeshPSDepthItem(); }

void MeshPSDepthShader::Flush()
{
    current.Reset();
    SlotShader::Flush();
}

void MeshPSDepthShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 0);
    c->SetRasterizerState(g_Device->GetDepthRasterState(1));
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    current.Reset();
    // What is bound now is what the reset record names: nothing.
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
    DrawMeshPSQueue<MeshPSDepthItem>(*this, current.texture, 0);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
