#pragma once

#include "shape/kernels/Vec3D.h"

// A mesh vertex widened to double precision.
struct CsgVertex
{
    Vec3D position;
    Vec3D normal;
    double u, v;
};
