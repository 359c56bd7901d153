#include "render/shaders/MeshPSDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshPSDepthItem.h"
#include "render/shaders/MeshPSPass.h"

ShaderItem* MeshPSDepthShader::CreateItem() { return new MeshPSDepthItem(); }

void MeshPSDepthShader::AddItem(Texture* texture, const MeshData& data, const Mat4& world, int32_t number)
{
    auto* item = static_cast<MeshPSDepthItem*>(TakeItem());
    if (!item)
        return;
    FillMeshPSItem(item->geom, item->parameters.texture, item->parameters.vectors, 4, texture, data, world, number);
    queued.InsertAfter(item, queued.tail);
}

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
    // Silhouettes seen from above: every face counts, whichever way the plan's view turns them.
    c->SetRasterizerState(g_Device->GetDepthRasterState(0));
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    current.Reset();
    // What is bound now is what the reset record names: no picture, which draws as white.
    gpu::TextureView* white = g_Device->neutralTextures[0];
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &white);
    DrawMeshPSQueue<MeshPSDepthItem>(*this, current.texture, 0);
    gpu::TextureView* none = nullptr;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
}
