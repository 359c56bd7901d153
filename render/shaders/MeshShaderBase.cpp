/*
 * Runs the draw path for mesh items that may carry instances. Draw checks the queue and the pass,
 * then DrawList binds the common state and walks the chain it is given, changing stencil and
 * rasterizer state only where an item differs from the one before. The current record is handed to
 * each item's draw as the account of what is uploaded and bound, so it is reset before the first
 * item.
 */
#include "render/shaders/MeshShaderBase.h"

#include "platform/gpu/GpuContext.h"
#include "render/DefaultTextures.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/Texture.h"
#include "render/shaders/MeshDraw.h"
#include "render/shaders/MeshInstance.h"
#include "render/shaders/MeshItem.h"

namespace {
constexpr uint32_t kGlobalIlluminationRender = 0x4;
constexpr uint32_t kHighlightStencil = 2;

gpu::TextureView* ViewOf(Texture* texture) { return texture ? texture->view : nullptr; }
} // namespace

int MeshRasterState(int cullMode, bool mirrored)
{
    // Subtracting from 3 swaps modes 1 and 2: back-face mode 1 in a mirrored view becomes 2 and
    // gives state 2. Values outside 0 to 2 end up as no culling.
    if (mirrored && cullMode != 0)
        cullMode = 3 - cullMode;
    // The device's states: 0 culls back faces, 1 culls none, 2 culls front faces.
    static const int kState[3] = {1, 0, 2};
    return kState[cullMode < 0 || cullMode > 2 ? 0 : cullMode];
}

ShaderItem* MeshShaderBase::CreateItem() { return new MeshItem(); }

int MeshShaderBase::GetRasterState(int cullMode, bool mirrored) const { return MeshRasterState(cullMode, mirrored); }

int MeshShaderBase::GetInputLayout(gpu::InputElement* elements) const { return MeshInstanceInputLayout(elements); }

void MeshShaderBase::Flush()
{
    // Releases any texture references the record still holds.
    current.Reset();
    SlotShader::Flush();
}

void MeshShaderBase::BindSamplers()
{
    gpu::SamplerState* samplers[2] = {Sampler(0), Sampler(2)};
    g_D3DContext->SetSamplers(gpu::ShaderStage::Pixel, 0, 2, samplers);
}

void MeshShaderBase::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    DrawList(queued.head);
}

void MeshShaderBase::DrawList(ShaderItem* head)
{
    drawCalls = instancesDrawn = 0;
    RenderContext* context = RenderContext::Current();
    gpu::Context* c = g_D3DContext;
    BindMeshPrograms(*this, GetStencilRef());
    // The purpose is compared as a whole value, not tested as a bit; that render keeps the targets
    // already bound.
    if (context->purpose != kGlobalIlluminationRender && context->target)
        context->target->BindGBuffer();
    BindSamplers();
    current.Reset();
    PrepareFrame();
    gpu::TextureView* dither = ViewOf(DefaultTextures::Get(DefaultTextures::kDither));
    c->SetShaderResources(gpu::ShaderStage::Pixel, 3, 1, &dither);

    // Starts at the value BindMeshPrograms was given, so ordinary items change nothing; one
    // highlighted item between two ordinary ones costs two switches.
    int64_t stencil = GetStencilRef();
    int raster = -1;
    for (ShaderItem* it = head; it; it = it->next) {
        auto* item = static_cast<MeshItem*>(it);
        const uint32_t ref = item->highlighted ? kHighlightStencil : GetStencilRef();
        if (ref != stencil) {
            c->SetDepthStencilState(depthStencilState, ref);
            stencil = ref;
        }
        const int state = GetRasterState(item->cullMode, context->mirrored);
        if (state != raster) {
            c->SetRasterizerState(g_Device->rasterStates[state]);
            raster = state;
        }
        DrawItem(*item);
    }
    // Unbinds the inputs so that a later pass can use these pictures as render targets.
    gpu::TextureView* none[8] = {};
    c->SetShaderResources(gpu::ShaderStage::Vertex, 0, 8, none);
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 8, none);
}

void MeshShaderBase::DrawItem(MeshItem& item)
{
    // An item that draws nothing leaves both counters alone; a head with 40 instances adds 1 and
    // 40.
    if (!DrawMeshInstances(*this, current, item, 3))
        return;
    ++drawCalls;
    instancesDrawn += item.instanceCount;
}
