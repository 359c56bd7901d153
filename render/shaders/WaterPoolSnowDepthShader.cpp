/*
 * Queues pool geometry by reference and draws its depth in queue order, with one state setup
 * shared by the whole queue.
 */
#include "render/shaders/WaterPoolSnowDepthShader.h"

#include "render/shaders/WaterPoolSnowDepthItem.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolShader.h"

int WaterPoolSnowDepthShader::GetInputLayout(gpu::InputElement* elements) const { return WaterPoolInputLayout(elements); }

ShaderItem* WaterPoolSnowDepthShader::CreateItem() { return new WaterPoolSnowDepthItem(); }

WaterPoolSnowDepthItem* WaterPoolSnowDepthShader::Add(const RenderGeom& geometry)
{
    auto* item = static_cast<WaterPoolSnowDepthItem*>(TakeItem());
    if (!item)
        return nullptr;
    // All keys are zero, as the order of the surfaces does not matter to a depth render.
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    QueueItem(item);
    return item;
}

void WaterPoolSnowDepthShader::Draw()
{
    // Cleared before the early return; surfaces without buffers or indices are passed over and not
    // counted.
    surfacesDrawn = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    BeginWaterSnowDepth(*this);
    for (ShaderItem* it = queued.head; it; it = it->next)
        if (DrawWaterSurface(static_cast<WaterPoolSnowDepthItem*>(it)->geometry, 20))
            ++surfacesDrawn;
}
