/*
 * Draws the queued mesh items with the depth shader's DrawItem, but under one rasterizer state for
 * all of them, so an item's cull mode has no effect. Only the colour texture is bound, and the
 * inherited counters still advance.
 */
#include "render/shaders/MeshGIShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshItem.h"

void MeshGIShader::Draw()
{
    // Without programs (a device without compute) it binds nothing and draws nothing.
    if (queued.Empty() || !IsInPass() || !vertexProgram || !pixelProgram)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, 0);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::SamplerState* sampler = Sampler(0);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    current.Reset();
    for (ShaderItem* it = queued.head; it; it = it->next)
        DrawItem(*static_cast<MeshItem*>(it));
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}
