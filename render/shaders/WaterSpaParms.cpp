/*
 * Builds the spa surface's constant block; a spa without a simulation passes null to
 * WaterSimConstants and so gets the neutral placement.
 */
#include "render/shaders/WaterSpaParms.h"

#include "render/shaders/WaterSpaItem.h"

#include <algorithm>

void WaterSpaParms::Reset()
{
    float* f = reinterpret_cast<float*>(&block);
    std::fill(f, f + sizeof block / sizeof(float), 9999999.0f);
}

void WaterSpaParms::Set(const WaterSpaItem& item)
{
    WaterSimConstants(item.hasSim ? &item.sim : nullptr, block.placement, block.inverseExtent);
    block.parameter = item.parameter;
    block.unused = 0;
}
