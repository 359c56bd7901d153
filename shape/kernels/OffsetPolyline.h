#pragma once

#include "shape/kernels/OffsetVertex.h"

#include <vector>

// Edge k runs from vertex k to vertex k + 1; a closed chain repeats its first point at the end.
struct OffsetPolyline
{
    std::vector<OffsetVertex> vertices;
};
