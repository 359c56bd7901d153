#include "render/shaders/MeshDepthShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/MeshItem.h"

#include <cstring>

ShaderItem* MeshDepthShader::CreateItem()
{
    return new MeshItem();
}

void MeshDepthShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    int cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        if (!item->geom || !item->geom->vertexBuffer)
            continue;
        if (item->cullMode != cull) {
            cull = item->cullMode;
            c->SetRasterizerState(g_Device->GetDepthRasterState(cull));
        }
        float block[24] = {};
        Mat4 world = item->world;
        Mat4Transpose(world);
        std::memcpy(block, world.m, 64);
        std::memcpy(block + 16, item->colour, 16);
        UploadConstants(block, sizeof block);
        gpu::Buffer* vertices = item->geom->vertexBuffer;
        const uint32_t stride = 36, offset = 0;
        c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
        if (item->geom->indexBuffer) {
            c->SetIndexBuffer(item->geom->indexBuffer, gpu::Format::R32_Uint, 0);
            c->DrawIndexed(uint32_t(item->geom->indexCount), 0, 0);
        } else {
            c->Draw(uint32_t(item->geom->vertexCount), 0);
        }
    }
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}
