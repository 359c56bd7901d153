#pragma once

#include "core/Mat4.h"

// A roof plane shared by every face that lies on it, so texture lines run on across seams.
struct RoofPlane
{
    double nx = 0, ny = 0, nz = 0;
    double d = 0; // -(normal . point)
    Mat4 mapping;
};
