/*
 * Draws queued brush pictures as screen quads straight into the state textures of water
 * simulations. AddStamp stores the views and transposed matrices in an item, and Draw walks the
 * queue in order, uploading constants for each stamp but rebinding textures only when they change.
 * The items do not hold the views, so these must stay alive until Draw has run. Draw leaves no
 * render target bound and puts the context's viewport back.
 */
#include "render/shaders/WaterRippleShader.h"

#include "core/Mat4.h"
#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/WaterRippleItem.h"

namespace {
void PutTransposedMatrix(const Mat4& m, float out[16])
{
    // Swaps rows and columns: out[1] comes from m.m[4], and out[4] from m.m[1].
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r * 4 + c] = m.m[c * 4 + r];
}

void RestoreViewport(const RenderContext* context)
{
    if (!context)
        return;
    // The six values are x, y, width, height and the depth range, in the order SetViewport takes
    // them.
    const float* v = context->viewport;
    g_D3DContext->SetViewport({v[0], v[1], v[2], v[3], v[4], v[5]});
}
} // namespace

int WaterRippleShader::GetInputLayout(gpu::InputElement* elements) const
{
    elements[0] = {"POSITION", 0, gpu::Format::R32G32B32_Float, 0, 0};
    elements[1] = {"TEXCOORD", 0, gpu::Format::R32G32_Float, 0, 12};
    return 2;
}

ShaderItem* WaterRippleShader::CreateItem() { return new WaterRippleItem(); }

WaterRippleItem* WaterRippleShader::AddStamp(gpu::TextureView* target, gpu::TextureView* brush,
                                             const int32_t grid[2], const Mat4& placement, const Mat4& uvTransform)
{
    auto* item = static_cast<WaterRippleItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->target = target;
    item->source = brush;
    item->grid[0] = grid[0];
    item->grid[1] = grid[1];
    PutTransposedMatrix(placement, item->parms.block.placement);
    PutTransposedMatrix(uvTransform, item->parms.block.uvTransform);
    QueueItem(item);
    return item;
}

void WaterRippleShader::Draw()
{
    stampsDrawn = bindings = 0;
    if (queued.Empty() || !IsInPass() || !g_Device->screenQuad)
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindScreenPass(gpu::Topology::TriangleStrip);
    gpu::Buffer* quad = g_Device->screenQuad->vertexBuffer;
    // The stride matches the layout above: 12 bytes of position and 8 of texture coordinates.
    const uint32_t stride = 20, offset = 0;
    c->SetVertexBuffers(0, 1, &quad, &stride, &offset);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    gpu::TextureView *boundTarget = nullptr, *boundSource = nullptr;
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto& stamp = *static_cast<WaterRippleItem*>(it);
        if (!stamp.target)
            continue;
        UploadConstants(&stamp.parms.block, sizeof stamp.parms.block);
        // Stamps of one surface share their target and brush: bound once for the run.
        if (stamp.target != boundTarget || stamp.source != boundSource) {
            // The first stamp drawn gets here in any case, because boundTarget starts as null and
            // stamps with a null target were skipped. Stamps that alternate between two surfaces
            // rebind each time, so queueing a surface's stamps together saves work.
            c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &stamp.source);
            c->SetRenderTargets(1, &stamp.target, nullptr);
            boundTarget = stamp.target;
            boundSource = stamp.source;
            ++bindings;
        }
        // Set for each stamp, as grids can differ in size: a 64 by 32 grid gets a viewport of 64
        // by 32, so the placement matrix covers the whole grid.
        c->SetViewport({0, 0, float(stamp.grid[0]), float(stamp.grid[1]), 0, 1});
        c->Draw(4, 0);
        ++stampsDrawn;
    }
    // Later draws would otherwise be confined to the size of the last grid.
    RestoreViewport(RenderContext::Current());
    // The simulation step reads the stamped state as a texture, which requires that it is no
    // longer bound as a target.
    c->SetRenderTargets(0, nullptr, nullptr);
    gpu::TextureView* none[4] = {};
    c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 4, none);
}
