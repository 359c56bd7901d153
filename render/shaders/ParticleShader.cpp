/*
 * Turns an emitter's live particles into quads at the moment they are drawn. ParticleItem::Set
 * only records the emitter, colour, fade and states; DrawItem later asks the emitter for vertices,
 * puts them in the device's vertex pool and draws them with the index buffer that Begin bound.
 * Begin must therefore come before DrawItem, and the emitter must live until its item is drawn, as
 * the item holds no reference.
 */
#include "render/shaders/ParticleShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/ParticleSource.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/ParticleItem.h"

#include <algorithm>
#include <vector>

void ParticleItem::Set(ParticleSource* source, const float colour[3], float fadeFactor, int32_t blend,
                       float viewDepth)
{
    Renew(1, blend, viewDepth);
    cullMode = 0;
    emitter = source;
    parms.block = {{colour[0], colour[1], colour[2]}, 0};
    fade = fadeFactor;
}

ParticleShader::ParticleShader(const ShaderSlot& row) : SlotShader(row)
{
    // The indices are made once, for the largest draw allowed. Without a device there are none,
    // and Begin leaves the index buffer unbound.
    if (g_D3DDevice)
        m_indices = std::make_unique<ParticleGeom>(kMostQuads, true);
}

ParticleShader::~ParticleShader() = default;

int ParticleShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"COLOR", 0, gpu::Format::R8G8B8A8_Unorm, 0, 12};
    elements[2] = {"UV", 0, gpu::Format::R32G32_Float, 0, 16};
    return 3;
}

ShaderItem* ParticleShader::CreateItem() { return new ParticleItem(); }

void ParticleShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleList);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    if (m_indices && m_indices->indexBuffer)
        c->SetIndexBuffer(m_indices->indexBuffer, gpu::Format::R32_Uint, 0);
}

void ParticleShader::DrawItem(ShaderItem* it)
{
    // Cleared ahead of the early returns, so an item that draws nothing does not report the
    // figures of the one before.
    lastQuads = 0;
    lastIndices = 0;
    lastUpload = {};
    auto& item = *static_cast<ParticleItem*>(it);
    ParticleSource* emitter = item.emitter;
    const int live = emitter ? emitter->LiveParticleCount() : 0;
    if (live <= 0 || !g_Device->vertexPool)
        return;
    // Counted in vertices, four to a quad: 600 live particles are cut to 500, a capacity of 2000.
    const int capacity = std::min(live, kMostQuads) * 4;
    std::vector<ParticleVertex> vertices(static_cast<size_t>(capacity));
    int count = 0;
    emitter->AppendQuads(vertices.data(), count, item.fade, capacity);
    count = std::clamp(count, 0, capacity);
    // Only whole quads are drawn: 10 vertices give 2 quads and 12 indices, and the last 2 vertices
    // are dropped.
    const int quads = count / 4;
    if (quads * 6 == 0)
        return;
    const BufferRef upload = g_Device->vertexPool->Append(vertices.data(), uint32_t(quads) * 4 * sizeof(ParticleVertex));
    if (!upload.buffer)
        return;
    gpu::Context* c = g_D3DContext;
    UploadConstants(&item.parms.block, sizeof item.parms.block);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    RenderContext* context = RenderContext::Current();
    gpu::TextureView* resources[2] = {emitter->ParticleTexture(),
                                      context && context->target ? context->target->linearDepth.resource : nullptr};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, resources);
    const uint32_t stride = sizeof(ParticleVertex);
    // The offset selects this draw's vertices within the pool's buffer, which lets the shared
    // indices start from 0 for each emitter.
    c->SetVertexBuffers(0, 1, &upload.buffer, &stride, &upload.offset);
    c->DrawIndexed(uint32_t(quads) * 6, 0, 0);
    ++drawCalls;
    lastQuads = quads;
    lastIndices = uint32_t(quads) * 6;
    lastUpload = upload;
    // The pool keeps the buffer until the frame's end; the draw's own reference goes.
    upload.buffer->Release();
}
