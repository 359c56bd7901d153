/*
 * Turns a queued sheet into the constant block that the draw loop compares with the last one.
 */
#include "render/shaders/WaterSheetParms.h"

#include "render/shaders/WaterSheetItem.h"

#include <algorithm>

void WaterSheetParms::Reset()
{
    float* f = reinterpret_cast<float*>(&block);
    std::fill(f, f + sizeof block / sizeof(float), 9999999.0f);
}

void WaterSheetParms::Set(const WaterSheetItem& item)
{
    std::copy(item.colour, item.colour + 4, block.colour);
    block.flowValues[0] = item.flowValues[0];
    block.flowValues[1] = item.flowValues[1];
    block.flowScalar = item.flowScalar;
    block.flowB = item.flowB;
    block.flowA = item.flowA;
    // These zeros differ from the 9999999 that Reset leaves, so the first sheet after a reset
    // counts as changed.
    block.unused[0] = block.unused[1] = block.unused[2] = 0;
}
