/*
 * Draws each item as a four-vertex strip with its own constants and picture, and builds the items
 * for embedded documents. AddEmbed goes through AddItem, which takes a pooled item, lets the
 * texture complete it and queues it only if something shows. Begin and DrawItem run later, with
 * m_bound carried from draw to draw to skip repeated binds.
 */
#include "render/shaders/PlanQuadShader.h"

#include "render/EmbeddedTexture.h"
#include "render/shaders/PlanShader.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/shaders/OverlayPass.h"

void PlanQuadItem::Reset()
{
    gpu::SafeRelease(texture);
}

void PlanQuadItem::SetTexture(gpu::TextureView* view)
{
    // The new reference is taken before the old one is released, so setting the same view again
    // cannot drop its last reference.
    if (view)
        view->AddRef();
    gpu::SafeRelease(texture);
    texture = view;
}

int PlanQuadShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

void PlanQuadShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    BindQuadProgram(*this, gpu::Topology::TriangleStrip);
    // Other shaders may have used texture slot 0 since the last run, so the first item has to bind
    // its picture again.
    m_bound = nullptr;
    if (constantBuffer) {
        c->SetConstantBuffers(gpu::ShaderStage::Vertex, 1, 1, &constantBuffer);
        c->SetConstantBuffers(gpu::ShaderStage::Pixel, 1, 1, &constantBuffer);
    }
}

void PlanQuadShader::DrawItem(ShaderItem* shaderItem)
{
    auto* item = static_cast<PlanQuadItem*>(shaderItem);
    gpu::Context* c = g_D3DContext;
    UploadConstants(item->constants, sizeof item->constants);
    // The second test covers items without a picture: null equals the null m_bound left by Begin,
    // yet the neutral texture must still be bound.
    if (item->texture != m_bound || !m_bound) {
        m_bound = item->texture;
        gpu::TextureView* view = m_bound ? m_bound : g_Device->neutralTextures[0];
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    }
    c->Draw(4, 0);
}

EmbedItem* EmbedShader::AddEmbed(EmbeddedTexture& texture, const Vec3& point, const float size[2], float angle,
                                 bool mirrorX, bool mirrorY, bool hold)
{
    // Drawings and pictures show whole and opaque.
    return AddItem(texture, point, size, angle, 1.0f, mirrorX, mirrorY, hold, 10.0f);
}

EmbedItem* EmbedShader::AddItem(EmbeddedTexture& texture, const Vec3& point, const float size[2], float angle,
                                float opacity, bool mirrorX, bool mirrorY, bool hold, float keyValue)
{
    auto* item = static_cast<EmbedItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 1, PlanShader::kBackgroundKey);
    item->position = point;
    item->width = size[0];
    item->depth = size[1];
    item->angle = angle;
    item->mirrorX = mirrorX;
    item->mirrorY = mirrorY;
    item->hold = hold;
    // The texture writes both into the constants the shader reads.
    item->opacity = opacity;
    item->keyValue = keyValue;
    if (!texture.UpdateItem(*item)) {
        // Nothing of the document shows: the item goes back unqueued rather than as a blank quad.
        item->Reset();
        // Reset has already released the picture, so an item waiting for reuse keeps no view
        // alive.
        freeItems.InsertAfter(item, freeItems.tail);
        return nullptr;
    }
    QueueItem(item);
    return item;
}
