#pragma once

// What the three snow-depth passes of the water share: their items hold geometry only, and each
// queued surface is drawn with depth and no colour under the water's snow-depth rasterizer.
#include "render/shaders/ShaderItem.h"
#include "render/shaders/SlotShader.h"
#include "render/shaders/WaterDraw.h"
#include "render/RenderContext.h"
#include "render/shaders/WaterGeomRef.h"

#include <cstdint>

class RenderGeom;

// Item: an item with a WaterGeomRef `geometry`; Stride: the surface's vertex size; Layout: its
// input layout.
template <class Item, uint32_t Stride, int (*Layout)(gpu::InputElement*)>
class WaterSnowDepthShaderBase : public SlotShader<Shader>
{
public:
    using SlotShader::SlotShader;

    int GetInputLayout(gpu::InputElement* elements) const override { return Layout(elements); }
    ShaderItem* CreateItem() override { return new Item(); }
    void Draw() override
    {
        surfacesDrawn = 0;
        if (queued.Empty() || !IsInPass())
            return;
        CheckReload();
        const RenderContext* context = RenderContext::Current();
        BindWaterPass(*this, WaterSnowDepthRasterEntry(context ? context->purpose : 0));
        for (ShaderItem* it = queued.head; it; it = it->next)
            if (DrawWaterSurface(static_cast<Item*>(it)->geometry, Stride))
                ++surfacesDrawn;
    }

    Item* Add(const RenderGeom& geometry)
    {
        auto* item = static_cast<Item*>(TakeItem());
        if (!item)
            return nullptr;
        item->Renew(0, 0, 0);
        item->geometry.Set(geometry);
        QueueItem(item);
        return item;
    }

    uint32_t surfacesDrawn = 0;
};
