/*
 * Advances water simulations by drawing each queued step from its previous state texture into its
 * next one. AddStep records the views, grid size and constants, and Draw runs the steps in queue
 * order. The views are plain pointers and must stay valid until the queue has been drawn.
 */
#include "render/shaders/WaterSimShader.h"

#include "platform/gpu/GpuContext.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/WaterSimItem.h"

ShaderItem* WaterSimShader::CreateItem() { return new WaterSimItem(); }

WaterSimItem* WaterSimShader::AddStep(gpu::TextureView* previous, gpu::TextureView* next, const int32_t grid[2],
                                      float stepTime, bool flag)
{
    auto* item = static_cast<WaterSimItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->previous = previous;
    item->next = next;
    item->grid[0] = grid[0];
    item->grid[1] = grid[1];
    item->parms.block = {stepTime, flag ? 1.0f : 0.0f, {0, 0}};
    QueueItem(item);
    return item;
}

void WaterSimShader::Draw()
{
    stepsDrawn = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    gpu::Context* c = g_D3DContext;
    BindScreenPass(gpu::Topology::TriangleList);
    gpu::SamplerState* sampler = Sampler(5);
    c->SetSamplers(gpu::ShaderStage::Pixel, 0, 1, &sampler);
    for (ShaderItem* it = queued.head; it; it = it->next) {
        auto& step = *static_cast<WaterSimItem*>(it);
        // A step lacking either view is skipped and not counted.
        if (!step.next || !step.previous)
            continue;
        c->SetRenderTargets(1, &step.next, nullptr);
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &step.previous);
        UploadConstants(&step.parms.block, sizeof step.parms.block);
        // One pixel per grid cell: a 64 by 32 grid gets a 64 by 32 viewport.
        c->SetViewport({0, 0, float(step.grid[0]), float(step.grid[1]), 0, 1});
        c->Draw(3, 0);
        // The next step may read what this one drew.
        gpu::TextureView* none = nullptr;
        c->SetShaderResources(gpu::ShaderStage::Pixel, 0, 1, &none);
        // The target is unbound too, since Direct3D does not let a texture be read while it is
        // bound for output.
        c->SetRenderTargets(0, nullptr, nullptr);
        ++stepsDrawn;
    }
    // The steps set the viewport to their grid sizes, so the context's own is put back for later
    // drawing.
    if (const RenderContext* context = RenderContext::Current()) {
        const float* v = context->viewport;
        c->SetViewport({v[0], v[1], v[2], v[3], v[4], v[5]});
    }
}
