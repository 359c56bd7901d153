/*
 * Turns skirt geometry into pooled items and draws them as triangle strips into the geometry
 * buffer. AddSkirt fills and queues an item, and Draw later sets the shared state once and walks
 * the queue, changing only the vertex buffer between strips.
 */
#include "render/shaders/SkirtShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/SkirtItem.h"

int SkirtShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    return 1;
}

ShaderItem* SkirtShader::CreateItem() { return new SkirtItem(); }

SkirtItem* SkirtShader::AddSkirt(const SkirtRenderGeom& geometry)
{
    // Fewer than three vertices make no triangle. Such geometry queues nothing, and the caller
    // gets null.
    if (!geometry.vertexBuffer || geometry.vertexCount < 3)
        return nullptr;
    auto* item = static_cast<SkirtItem*>(TakeItem());
    item->Fill(geometry);
    QueueItem(item);
    return item;
}

void SkirtShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // Skirt pixels mark the stencil as the rest of the scene's geometry does.
    c->SetDepthStencilState(depthStencilState, 1);
    c->SetBlendState(blendState);
    // Mirroring reverses the winding of triangles, so a mirrored view takes a different rasterizer
    // state.
    c->SetRasterizerState(g_Device->rasterStates[context->mirrored ? 2 : 0]);
    if (context->target)
        context->target->BindGBuffer();
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto* item = static_cast<SkirtItem*>(it);
        // 12 bytes are the three position floats of the input layout.
        const uint32_t stride = 12, offset = 0;
        c->SetVertexBuffers(0, 1, &item->vertexBuffer, &stride, &offset);
        // Drawn without indices, in vertex order: a strip of 8 vertices gives 6 triangles.
        c->Draw(static_cast<uint32_t>(item->vertexCount), 0);
    }
}
