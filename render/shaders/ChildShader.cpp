/*
 * Hands a child's items to its parent's queue and binds the child's own programs and states for
 * drawing them; without a parent, items go into its own queue.
 */
#include "render/shaders/ChildShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/shaders/ShaderItem.h"

void ChildShader::QueueItem(ShaderItem* item)
{
    if (!parent) {
        Shader::QueueItem(item);
        return;
    }
    // With the parent's first child at 40, the shader at 45 stamps 5.
    item->childIndex = GetIndex() - parent->GetFirstChildIndex();
    parent->QueueItem(item);
}

void ChildShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    c->SetDepthStencilState(depthStencilState, 0);
    c->SetBlendState(blendState);
    if (constantBuffer) {
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    }
}

void ChildShader::DrawItem(ShaderItem*)
{
}
