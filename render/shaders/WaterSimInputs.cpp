/*
 * Gives surface constants one form with or without a simulation: extents (4, 0) become (0.25, 0),
 * and null gives (0, 0).
 */
#include "render/shaders/WaterSimInputs.h"

void WaterSimConstants(const WaterSimInputs* sim, float placement[4], float inverseExtent[2])
{
    static const float kNeutral[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        placement[i] = sim ? sim->placement[i] : kNeutral[i];
    for (int i = 0; i < 2; ++i)
        inverseExtent[i] = sim && sim->extent[i] != 0 ? 1.0f / sim->extent[i] : 0.0f;
}
