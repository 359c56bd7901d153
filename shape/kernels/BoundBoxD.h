#pragma once

// Axis-aligned box in double precision.
struct BoundBoxD
{
    double minX, minY, minZ, maxX, maxY, maxZ;
};
