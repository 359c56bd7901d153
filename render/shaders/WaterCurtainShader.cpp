/*
 * Queues water curtains with a sort key and draws each as one triangle strip. AddCurtain fills an
 * item, Begin binds what the curtains share, and DrawItem, which relies on that state, adds the
 * scene copy, noise, constants and vertices of one curtain. Pixel slots 7 to 9 are borrowed for
 * the curtain pictures and handed back at the end of a run.
 */
#include "render/shaders/WaterCurtainShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/WaterCurtainItem.h"
#include "render/shaders/WaterDraw.h"

#include <cstring>

namespace {
const wchar_t* const kCurtainPictures[3] = {L"data\\effect\\watercurtain0.dds", L"data\\effect\\watercurtain1.dds",
                                             L"data\\effect\\watercurtain2.dds"};
constexpr uint32_t kCurtainPictureFlags = 132;
} // namespace

int WaterCurtainShader::GetInputLayout(gpu::InputElement* elements) const
{
    // Three attributes of 16 bytes each: the offsets must agree with the stride of 48 in DrawItem.
    elements[0] = {"POSA", 0, gpu::Format::R32G32B32A32_Float, 0, 0};
    elements[1] = {"VELD", 0, gpu::Format::R32G32B32A32_Float, 0, 16};
    elements[2] = {"UVXY", 0, gpu::Format::R32G32B32A32_Float, 0, 32};
    return 3;
}

ShaderItem* WaterCurtainShader::CreateItem() { return new WaterCurtainItem(); }

WaterCurtainItem* WaterCurtainShader::AddCurtain(const RenderGeom& geometry, float flow, float second,
                                                 const float lightColour[3], float sortKey)
{
    auto* item = static_cast<WaterCurtainItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(1, 1, sortKey);
    item->geometry.Set(geometry);
    WaterCurtainParms::Block& b = item->parms.block;
    // Copies 12 bytes, so the caller must pass three readable floats.
    std::memcpy(b.lightColour, lightColour, sizeof b.lightColour);
    b.flow = flow;
    b.second = second;
    // The item's Reset clears only its geometry, so the block may still hold old values; each
    // field is written here, padding included, because the block is uploaded whole.
    b.unused[0] = b.unused[1] = b.unused[2] = 0;
    QueueItem(item);
    return item;
}

void WaterCurtainShader::Flush()
{
    // Leaves the filler value in the block, so it no longer matches the constants of an ordinary
    // curtain.
    current.Reset();
    curtainsDrawn = 0;
    SlotShader::Flush();
}

void WaterCurtainShader::Begin()
{
    gpu::Context* c = g_D3DContext;
    c->SetInputLayout(inputLayout);
    c->SetTopology(gpu::Topology::TriangleStrip);
    c->SetShader(gpu::ShaderStage::Vertex, vertexProgram);
    c->SetShader(gpu::ShaderStage::Pixel, pixelProgram);
    gpu::TextureView* pictures[3];
    for (int i = 0; i < 3; ++i)
        pictures[i] = WaterPictureView(m_pictures[i], kCurtainPictures[i], kCurtainPictureFlags);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 7, 3, pictures);
}

void WaterCurtainShader::DrawItem(ShaderItem* it)
{
    auto& item = *static_cast<WaterCurtainItem*>(it);
    // The count is signed: once it is known to be positive, the cast in the draw call cannot turn
    // it into a huge number.
    if (!item.geometry.vertexBuffer || item.geometry.vertexCount <= 0)
        return;
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    // Without a target slot 0 gets null, and the curtain is still drawn.
    gpu::TextureView* resources[2] = {context && context->target ? context->target->hdr2.resource : nullptr,
                                      WaterDefaultView(DefaultTextures::kNoise)};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 2, resources);
    UploadWaterConstants(*this, &current.block, &item.parms.block, sizeof current.block, 1);
    const uint32_t stride = 48, offset = 0;
    c->SetVertexBuffers(0, 1, &item.geometry.vertexBuffer, &stride, &offset);
    c->Draw(uint32_t(item.geometry.vertexCount), 0);
    ++curtainsDrawn;
    // The list's later children read the last two shadow cascades and the linear depth where the
    // curtain pictures were: the last curtain of a run gives them back.
    const bool runGoesOn = item.next && item.next->childIndex == item.childIndex;
    // For children 4, 4, 7 the first curtain keeps the pictures bound and the second restores the
    // views, since the next item belongs to another child. The end of the list ends a run too.
    if (!runGoesOn && context && context->target) {
        gpu::TextureView* list[3] = {g_Device->cascadeViews[2], g_Device->cascadeViews[3],
                                     context->target->linearDepth.resource};
        c->SetShaderResources(gpu::ShaderStage::Pixel, 7, 3, list);
    }
}
