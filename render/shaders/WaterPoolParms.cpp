#include "render/shaders/WaterPoolParms.h"

#include "render/shaders/WaterPoolItem.h"

#include <algorithm>

void WaterWavePair(int kind, float out[2])
{
    static const float kPairs[6][2] = {{0, 0}, {0, 0}, {0.1f, 0.6f}, {0.25f, 1.0f}, {0.5f, 1.6f}, {0.5f, 1.6f}};
    // A kind from a damaged or newer design must not read past the table: it draws calm.
    if (kind < 0 || kind > 5)
        kind = 0;
    out[0] = kPairs[kind][0];
    out[1] = kPairs[kind][1];
}

void WaterPoolParms::Reset()
{
    float* f = reinterpret_cast<float*>(&block);
    std::fill(f, f + sizeof block / sizeof(float), 9999999.0f);
}

void WaterPoolParms::Set(const WaterPoolItem& item)
{
    std::copy(item.colour, item.colour + 4, block.colour);
    WaterSimConstants(item.hasSim ? &item.sim : nullptr, block.placement, block.inverseExtent);
    WaterWavePair(item.kind, block.waves);
    block.parameter = item.parameter;
    block.unused[0] = block.unused[1] = block.unused[2] = 0;
}
