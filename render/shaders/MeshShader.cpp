#include "render/shaders/MeshShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshItem.h"

#include <cstring>

ShaderItem* MeshShader::CreateItem()
{
    return new MeshItem();
}

void MeshShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    RenderContext* context = RenderContext::Current();
    if (context->target)
        context->target->BindGBuffer();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // Every mesh pixel marks the stencil: the lighting passes light it, the sky keeps off it.
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    int cull = -1;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        if (!item->geom || !item->geom->vertexBuffer)
            continue;
        // Mode 0 none, 1 back, 2 front; a mirrored view turns faces over.
        int mode = item->cullMode;
        if (context->mirrored && mode != 0)
            mode = 3 - mode;
        if (mode != cull) {
            static const int kState[3] = {1, 0, 2};
            c->SetRasterizerState(g_Device->rasterStates[kState[mode]]);
            cull = mode;
        }
        float block[20];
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
}
