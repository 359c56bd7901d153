/*
 * Queues wide lines into the transparent list and draws them as triangle strips. AddLine fills an
 * item that holds its own references to the geometry, so the caller may let go of it before the
 * list is drawn. Begin and DrawItem then run from the list, with m_draw doing the drawing of the
 * single items.
 */
#include "render/shaders/AlphaWideLineShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/AlphaWideLineItem.h"

ShaderItem* AlphaWideLineShader::CreateItem() { return new AlphaWideLineItem(); }

AlphaWideLineItem* AlphaWideLineShader::AddLine(const RenderGeom& geometry, gpu::TextureView* texture,
                                                uint32_t colour, const Mat4& transform, float sortKey,
                                                int depthStencilChoice)
{
    auto* item = static_cast<AlphaWideLineItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(depthStencilChoice, 1, sortKey);
    item->Fill(geometry, texture, colour, transform);
    // Must follow Fill, which sets the same constants with its default of not dimmed; this second
    // call puts in the device's dim state.
    item->parms.Set(transform, colour, g_Device && g_Device->dimmedDrawing > 0);
    QueueItem(item);
    return item;
}

void AlphaWideLineShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    // Other children may have bound their own buffers and pictures since the last line, so nothing
    // remembered from then may be relied on.
    m_draw.Forget();
}

void AlphaWideLineShader::DrawItem(ShaderItem* item)
{
    // A line without a picture draws its colour: the neutral white in its place.
    m_draw.Draw(*static_cast<AlphaWideLineItem*>(item), constantBuffer, g_Device ? g_Device->neutralTextures[0] : nullptr);
}
