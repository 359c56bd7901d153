/*
 * Draws the queued texts through a layer in memory. Draw joins their pixel rectangles,
 * PrepareTextLayer widens and clips the result and provides a layer of the right size, the texts
 * are painted into it, and DrawTextLayerRect uploads it and draws one clipped quad over the HDR
 * target. Rectangles are in screen pixels until DrawTextLayerRect scales them to the target. The
 * layer is kept between draws, while its texture is made anew each time.
 */
#include "render/shaders/TextUIShader.h"

#include "platform/draw/TextLayer.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuResource.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "platform/gpu/GpuTypes.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/TextUIItem.h"

#include <algorithm>
#include <climits>
#include <cmath>

TextUIShader::TextUIShader(const ShaderSlot& row) : SlotShader(row) {}

TextUIShader::~TextUIShader() = default;

int TextUIShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* TextUIShader::CreateItem() { return new TextUIItem(); }

TextLayerSpace TextLayerSpaceOf(const RenderContext& context)
{
    TextLayerSpace space{};
    const float* v = context.viewport;
    // A view drawn smaller than the screen still gets its text layer at screen size, to be shrunk
    // when drawn. A scale of 0 or less, or of 1 and more, takes the branch below.
    if (context.screenScale < 1 && context.screenScale > 0) {
        // Viewport and viewport are two separate members: this one holds the screen rectangle, the
        // array v the one used at full scale.
        const ViewRect& screen = context.Viewport;
        space.rect[0] = int32_t(screen.left);
        space.rect[1] = int32_t(screen.top);
        space.rect[2] = int32_t(screen.left + screen.width);
        space.rect[3] = int32_t(screen.top + screen.height);
        // The layer reaches from the screen's origin to the rectangle's far edge: left 100 and
        // width 800 give 900. Screen pixels can then address the layer without an offset.
        space.width = std::max(1, space.rect[2]);
        space.height = std::max(1, space.rect[3]);
        return space;
    }
    space.rect[0] = int32_t(v[0]);
    space.rect[1] = int32_t(v[1]);
    space.rect[2] = int32_t(v[0] + v[2]);
    space.rect[3] = int32_t(v[1] + v[3]);
    space.width = context.target ? context.target->size[0] : 1;
    space.height = context.target ? context.target->size[1] : 1;
    return space;
}

// Changes the caller's rectangle in place and returns false when nothing of it lies inside the
// space. With a space of 0 to 40, a span of 10 to 50 becomes 6 to 40.
bool PrepareTextLayer(std::unique_ptr<TextLayer>& layer, int32_t rect[4], const TextLayerSpace& space)
{
    rect[0] = std::max(rect[0] - 4, space.rect[0]);
    rect[1] = std::max(rect[1] - 4, space.rect[1]);
    rect[2] = std::min(rect[2] + 4, space.rect[2]);
    rect[3] = std::min(rect[3] + 4, space.rect[3]);
    // A new layer is made when the size differs; otherwise the old one comes back with its earlier
    // contents, so the caller has to clear what it uses.
    if (!layer || layer->Width() != space.width || layer->Height() != space.height)
        layer = std::make_unique<TextLayer>(space.width, space.height);
    return rect[0] < rect[2] && rect[1] < rect[3];
}

bool DrawTextLayerRect(const TextLayer& layer, const int32_t screenRect[4], const int32_t origin[2], float scale)
{
    // In target pixels: a smaller target takes the screen's layer shrunk.
    int32_t rect[4] = {screenRect[0], screenRect[1], screenRect[2], screenRect[3]};
    if (scale != 1) {
        // Rounding goes outwards so that partly covered pixels are kept: at scale 0.5 a span of 11
        // to 21 becomes 5 to 11.
        rect[0] = int32_t(std::floor(float(screenRect[0]) * scale));
        rect[1] = int32_t(std::floor(float(screenRect[1]) * scale));
        rect[2] = int32_t(std::ceil(float(screenRect[2]) * scale));
        rect[3] = int32_t(std::ceil(float(screenRect[3]) * scale));
    }
    const int width = rect[2] - rect[0], height = rect[3] - rect[1];
    if (width <= 0 || height <= 0)
        return false;
    gpu::TextureDesc desc;
    desc.width = uint32_t(layer.Width());
    desc.height = uint32_t(layer.Height());
    desc.format = gpu::Format::R8G8B8A8_Unorm;
    desc.bindFlags = gpu::kBindShaderResource;
    gpu::Texture2D* texture = nullptr;
    gpu::TextureView* view = nullptr;
    // The second call can fail after the first has succeeded, so the texture is released on this
    // path too.
    if (gpu::Failed(g_D3DDevice->CreateTexture2D(desc, layer.Bits(), uint32_t(layer.Width()) * 4, &texture)) ||
        gpu::Failed(g_D3DDevice->CreateShaderResourceView(texture, desc.format, &view))) {
        gpu::SafeRelease(texture);
        return false;
    }
    gpu::Context* c = g_D3DContext;
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &view);
    // The layer's pixel (x, y) lies at target pixel origin + (x, y): the quad is placed over the
    // layer's whole extent and clipped to the rectangle.
    c->SetScissor(rect[0], rect[1], rect[2], rect[3]);
    c->SetRasterizerState(g_Device->rasterStates[4]);
    gpu::Viewport previous{};
    const RenderContext* context = RenderContext::Current();
    if (context) {
        previous = {context->viewport[0], context->viewport[1], context->viewport[2],
                    context->viewport[3], context->viewport[4], context->viewport[5]};
        // The viewport does the shrinking: a layer 1920 wide at scale 0.5 covers 960 target
        // pixels.
        c->SetViewport({float(origin[0]) * scale, float(origin[1]) * scale, float(layer.Width()) * scale,
                        float(layer.Height()) * scale, 0, 1});
    }
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    // Three position floats and two texture floats make 5 x 4 = 20 bytes, matching GetInputLayout.
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    c->Draw(4, 0);
    if (context)
        c->SetViewport(previous);
    c->SetRasterizerState(g_Device->rasterStates[1]);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
    gpu::SafeRelease(view);
    gpu::SafeRelease(texture);
    return true;
}

void TextUIShader::Draw()
{
    RenderContext* context = RenderContext::Current();
    if (queued.Empty() || !IsInPass() || !context || !context->target)
        return;
    // The limits start inverted, so the first item's rectangle replaces all four.
    int32_t dirty[4] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (ShaderItem* it = queued.head; it; it = it->next) {
        const auto* item = static_cast<TextUIItem*>(it);
        dirty[0] = std::min(dirty[0], item->pixelRect[0]);
        dirty[1] = std::min(dirty[1], item->pixelRect[1]);
        dirty[2] = std::max(dirty[2], item->pixelRect[2]);
        dirty[3] = std::max(dirty[3], item->pixelRect[3]);
    }
    if (!PrepareTextLayer(m_layer, dirty, TextLayerSpaceOf(*context)))
        return;
    CheckReload();
    // Pixels outside the rectangle may still hold text of an earlier draw; the scissor in
    // DrawTextLayerRect keeps them off the picture.
    m_layer->Clear(dirty[0], dirty[1], dirty[2], dirty[3]);
    for (ShaderItem* it = queued.head; it; it = it->next) {
        const auto* item = static_cast<TextUIItem*>(it);
        // An item without a layout has widened the rectangle but paints nothing.
        if (item->textLayout)
            m_layer->Draw(*item->textLayout, item->transform);
    }
    gpu::Context* c = g_D3DContext;
    gpu::TextureView* picture = context->target->hdr.target;
    // No depth target is bound, so the text is not hidden by the depth of what was drawn before.
    c->SetRenderTargets(1, &picture, nullptr);
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    // The layer begins at the screen's top left corner, so no shift is needed.
    const int32_t origin[2] = {0, 0};
    DrawTextLayerRect(*m_layer, dirty, origin, context->screenScale);
    c->SetRenderTargets(0, nullptr, nullptr);
}
