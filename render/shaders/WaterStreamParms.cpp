/*
 * Builds the stream surface's constant block, with neutral simulation values when the item has
 * none.
 */
#include "render/shaders/WaterStreamParms.h"

#include "render/shaders/WaterStreamItem.h"

#include <algorithm>

void WaterStreamParms::Reset()
{
    float* f = reinterpret_cast<float*>(&block);
    std::fill(f, f + sizeof block / sizeof(float), 9999999.0f);
}

void WaterStreamParms::Set(const WaterStreamItem& item)
{
    std::copy(item.colour, item.colour + 4, block.colour);
    WaterSimConstants(item.hasSim ? &item.sim : nullptr, block.placement, block.inverseExtent);
    block.flowB = item.flowB;
    // Flow value A goes up both scaled and plain: 2 gives 3 here and 2 in flowA.
    block.flowA15 = item.flowA * 1.5f;
    block.flowA = item.flowA;
    block.unused[0] = block.unused[1] = block.unused[2] = 0;
}
