#pragma once

#include "shape/kernels/Vec3D.h"

#include <vector>

// A polygon being sorted into a solid clipping tree, with the number of the source triangle
// whose plane it lies in.
struct SolidBspPolygon
{
    int plane;
    std::vector<Vec3D> vertices;
};
