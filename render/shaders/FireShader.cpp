/*
 * Draws each flame as a four-vertex strip from the device's screen quad. Begin sets the layout,
 * topology and programs that DrawItem relies on, so it has to come before the items. DrawItem then
 * binds one item's picture, the scene's linear depth and its constants, and draws.
 */
#include "render/shaders/FireShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/FireItem.h"

void FireItem::Set(Texture* flipBook, float eyeDistance)
{
    Renew(1, 4, eyeDistance);
    picture.Reset(flipBook);
}

int FireShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"UV", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* FireShader::CreateItem() { return new FireItem(); }

void FireShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
}

void FireShader::DrawItem(ShaderItem* it)
{
    auto& item = *static_cast<FireItem*>(it);
    // Without the shared quad the item is skipped and not counted.
    if (!g_Device->screenQuad || !g_Device->screenQuad->vertexBuffer)
        return;
    gpu::Context* c = g_D3DContext;
    RenderContext* context = RenderContext::Current();
    auto* picture = static_cast<Texture*>(item.picture.Get());
    // An item whose picture or view is absent draws with the first neutral texture; without a
    // current target the depth slot is null.
    gpu::TextureView* resources[2] = {picture && picture->view ? picture->view : g_Device->neutralTextures[0],
                                      context && context->target ? context->target->linearDepth.resource : nullptr};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, resources);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    // Twelve bytes of position and eight of UV, as GetInputLayout declares them.
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    UploadConstants(&item.parms.block, sizeof item.parms.block);
    c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
    c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    c->Draw(4, 0);
    ++drawCalls;
}
