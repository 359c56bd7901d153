#pragma once

// The queue loop of the lit water surfaces (pools, spas, streams, sheets): each queued item's
// constant block uploaded when it differs from the last, its simulation's state bound where the
// surface carries one, its surface drawn. What tells the passes apart is named in their
// WaterSurfacePass.
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderItem.h"
#include "render/shaders/WaterDraw.h"

#include <cstdint>

namespace gpu {
class TextureView;
}

struct WaterSurfacePass
{
    uint32_t constantSlot; // of both stages
    uint32_t simSlot;      // of the pixel stage; unused by surfaces without a simulation
    uint32_t stride;       // of the surface's vertices
};

void BindWaterSimState(uint32_t slot, gpu::TextureView* state);

// One surface; false when it has nothing to draw (its constants are uploaded all the same).
template <class Item, class Parms>
bool DrawWaterItem(Shader& shader, Parms& current, const Item& item, const WaterSurfacePass& pass)
{
    Parms next;
    next.Set(item);
    UploadWaterConstants(shader, &current.block, &next.block, sizeof next.block, pass.constantSlot);
    if constexpr (requires { item.sim; })
        BindWaterSimState(pass.simSlot, WaterSimState(item.hasSim, item.sim));
    return DrawWaterSurface(item.geometry, pass.stride);
}

// Every queued item, the constant cache reset first; the count of surfaces drawn.
template <class Item, class Parms>
uint32_t DrawWaterItems(Shader& shader, Parms& current, const WaterSurfacePass& pass)
{
    current.Reset();
    uint32_t drawn = 0;
    for (ShaderItem* it = shader.queued.head; it; it = it->next)
        if (DrawWaterItem(shader, current, *static_cast<Item*>(it), pass))
            ++drawn;
    return drawn;
}
