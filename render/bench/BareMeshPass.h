#pragma once

// The floor of the frame benchmarks: the G-buffer cleared and the mesh program bound with the
// material's white, so that a benchmark only binds its geometry and draws.
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderTarget.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/Shader.h"

inline void BeginBareMeshPass(Device& device, RenderTarget& target)
{
    gpu::Context* c = g_D3DContext;
    Shader* mesh = device.GetShader(8);
    const float black[4] = {0, 0, 0, 0};
    c->ClearRenderTarget(target.colour.target, black);
    c->ClearDepthStencil(target.depthStencil, true, true, 1, 0);
    target.BindGBuffer();
    c->SetInputLayout(mesh->inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, mesh->vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, mesh->pixelProgram);
    c->SetDepthStencilState(mesh->depthStencilState, 0);
    c->SetBlendState(mesh->blendState);
    c->SetRasterizerState(device.rasterStates[1]);
    MeshParms::Block block = {};
    for (float& k : block.colour)
        k = 1;
    c->UpdateBuffer(mesh->constantBuffer, &block, 0, sizeof block);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &mesh->constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &mesh->constantBuffer);
}
