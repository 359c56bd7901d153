/*
 * Supplies what the water surfaces share: flow values by level, colour unpacking, and the base
 * class's centre and radius.
 */
#include "water/features/Water.h"

#include <cmath>

namespace {
// Keeps the index within the five-entry tables: -3 becomes 0 and 9 becomes 4.
int ClampLevel(int level) { return level < 0 ? 0 : level > 4 ? 4 : level; }
} // namespace

float FirstFlowValue(int flowLevel)
{
    static const float kValues[5] = {0.0f, 0.5f, 0.65f, 0.8f, 1.5f};
    return kValues[ClampLevel(flowLevel)];
}

float SecondSheetFlowValue(int flowLevel)
{
    static const float kValues[5] = {0.0f, 1.0f, 3.0f, 4.0f, 4.0f};
    return kValues[ClampLevel(flowLevel)];
}

void UnpackWaterColour(uint32_t colour, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = float((colour >> (8 * i)) & 0xffu) * 0.003921569f;
}

Water::Water(int kindValue, const Box3& box) : kind(kindValue), bounds(box)
{
    centre = {(box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f, (box.minZ + box.maxZ) * 0.5f};
    // The radius is half the box's diagonal; a box of 6 by 8 by 0 gives 5.
    const Vec3 half = centre - Vec3{box.minX, box.minY, box.minZ};
    radius = std::sqrt(Dot(half, half));
}

unsigned Water::AddDisturbance(Object*, const Vec3&, int, float, float, float, bool)
{
    // The base class keeps no disturbances and returns 0 as the id.
    return 0;
}
