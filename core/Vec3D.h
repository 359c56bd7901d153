#pragma once

// Double-precision point of the geometry kernels and of the outline tessellator, where float
// rounding would let nearly coincident edges of merged outlines drift apart.
struct Vec3D
{
    double x, y, z;
};
