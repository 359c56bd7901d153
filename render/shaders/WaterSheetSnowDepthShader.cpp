/*
 * Draws sheet geometry, with 36-byte vertices, in a snow depth pass. Add queues one surface per
 * call; Draw binds the shared state once and then walks the queue, which it reads without
 * emptying.
 */
#include "render/shaders/WaterSheetSnowDepthShader.h"

#include "render/shaders/WaterSheetSnowDepthItem.h"
#include "render/shaders/WaterDraw.h"
#include "render/shaders/WaterPoolShader.h"

int WaterSheetSnowDepthShader::GetInputLayout(gpu::InputElement* elements) const { return WaterStreamInputLayout(elements); }

ShaderItem* WaterSheetSnowDepthShader::CreateItem() { return new WaterSheetSnowDepthItem(); }

WaterSheetSnowDepthItem* WaterSheetSnowDepthShader::Add(const RenderGeom& geometry)
{
    auto* item = static_cast<WaterSheetSnowDepthItem*>(TakeItem());
    if (!item)
        return nullptr;
    item->Renew(0, 0, 0);
    item->geometry.Set(geometry);
    QueueItem(item);
    return item;
}

void WaterSheetSnowDepthShader::Draw()
{
    surfacesDrawn = 0;
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    BeginWaterSnowDepth(*this);
    // A surface with nothing to draw is passed over and not counted, so surfacesDrawn can be below
    // the queue's length.
    for (ShaderItem* it = queued.head; it; it = it->next)
        if (DrawWaterSurface(static_cast<WaterSheetSnowDepthItem*>(it)->geometry, 36))
            ++surfacesDrawn;
}
