/*
 * Draws stream geometry, with 36-byte vertices, in a snow depth pass. Surfaces enter through Add,
 * which returns null and queues nothing when no item is available. Draw sets the pass state once
 * for the whole queue.
 */
#include "render/shaders/WaterStreamSnowDepthShader.h"

#include "render/shaders/WaterStreamSnowDepthItem.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolShader.h"

int WaterStreamSnowDepthShader::GetInputLayout(gpu::InputElement* elements) const { return WaterStreamInputLayout(elements); }

ShaderItem* WaterStreamSnowDepthShader::CreateItem() { return new WaterStreamSnowDepthItem(); }

WaterStreamSnowDepthItem* WaterStreamSnowDepthShader::Add(const RenderGeom& geometry)
{
    auto* item = static_cast<WaterStreamSnowDepthItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    QueueItem(item);
    return item;
}

void WaterStreamSnowDepthShader::Draw()
{
    surfacesDrawn = 0;
    // The count is already 0 here, so an empty queue or a pass this shader takes no part in
    // reports no surfaces.
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    BeginWaterSnowDepth(*this);
    for (ShaderItem* it = queued.head; it; it = it->next)
        if (DrawWaterSurface(static_cast<WaterStreamSnowDepthItem*>(it)->geometry, 36))
            ++surfacesDrawn;
}
