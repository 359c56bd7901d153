#include "render/shaders/MeshDraw.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/MeshItem.h"
#include "render/shaders/Shader.h"

#include <algorithm>
#include <cstring>

void BindMeshPass(Shader& shader, uint32_t stencilRef)
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(shader.inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, shader.vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, shader.pixelProgram);
    c->SetDepthStencilState(shader.depthStencilState, stencilRef);
    c->SetBlendState(shader.blendState);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &shader.constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &shader.constantBuffer);
}

bool DrawMeshGeometry(Shader& shader, const MeshItem& item, uint32_t blockBytes)
{
    if (!item.geom || !item.geom->vertexBuffer)
        return false;
    float block[24] = {};
    Mat4 world = item.world;
    Mat4Transpose(world);
    std::memcpy(block, world.m, 64);
    std::memcpy(block + 16, item.colour, 16);
    shader.UploadConstants(block, std::min<uint32_t>(blockBytes, sizeof block));
    gpu::Context* c = g_D3DContext;
    gpu::Buffer* vertices = item.geom->vertexBuffer;
    const uint32_t stride = 36, offset = 0;
    c->SetVertexBuffers(0, 1, &vertices, &stride, &offset);
    if (item.geom->indexBuffer) {
        c->SetIndexBuffer(item.geom->indexBuffer, gpu::Format::R32_Uint, 0);
        c->DrawIndexed(uint32_t(item.geom->indexCount), 0, 0);
    } else {
        c->Draw(uint32_t(item.geom->vertexCount), 0);
    }
    return true;
}
