#pragma once

#include "core/MathConst.h"

// Axis-aligned box of doubles for the kernels that work in double precision. The empty box has
// min 9999999 and max -9999999, so adding one point makes it that point.
struct BoundBoxD
{
    double minX = kNone, minY = kNone, minZ = kNone;
    double maxX = -kNone, maxY = -kNone, maxZ = -kNone;

    void AddPoint(const double point[3]);
};
