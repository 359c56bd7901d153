/*
 * Draws each plant symbol as one textured quad within the transparent list. AddSymbol fills a
 * recycled or new item and queues it by its sort key; when the list reaches it, Begin binds the
 * programs and the device's shared quad, and DrawItem uploads that symbol's constants and picture.
 * The quad stays the same for all symbols, so the transform alone places them.
 */
#include "render/shaders/AlphaSymbolShader.h"

#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/AlphaSymbolItem.h"

#include <algorithm>

int AlphaSymbolShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    // Starts at byte 12, after the three position floats; with its own 8 bytes this makes the
    // stride of 20 used in Begin.
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* AlphaSymbolShader::CreateItem() { return new AlphaSymbolItem(); }

AlphaSymbolItem* AlphaSymbolShader::AddSymbol(const int32_t rect[4], gpu::TextureView* texture, uint32_t colour,
                                              const Mat4& transform, int32_t value, float sortKey)
{
    auto* item = static_cast<AlphaSymbolItem*>(TakeItem());
    if (!item)
        return nullptr;
    // The first argument is the depth choice: 1 tests against the scene without writing, so
    // symbols do not hide each other.
    item->Renew(1, 1, sortKey);
    item->SetTexture(texture);
    // The dim state is read now, when the symbol is added, and not when it is drawn.
    item->parms.Set(transform, colour, g_Device && g_Device->dimmedDrawing > 0);
    std::copy(rect, rect + 4, item->rect);
    item->value = value;
    QueueItem(item);
    return item;
}

void AlphaSymbolShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    if (g_Device && g_Device->screenQuad) {
        gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
        const uint32_t stride = 20, offset = 0;
        c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    }
}

void AlphaSymbolShader::DrawItem(ShaderItem* it)
{
    auto& item = *static_cast<AlphaSymbolItem*>(it);
    gpu::Context* c = g_D3DContext;
    // One constant buffer serves all symbols, so it has to be refilled before each draw.
    UploadConstants(&item.parms, sizeof item.parms);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    gpu::TextureView* view = item.texture ? item.texture : (g_Device ? g_Device->neutralTextures[0] : nullptr);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    // Four vertices of a strip make the quad's two triangles.
    c->Draw(4, 0);
}
