#pragma once

#include "shape/kernels/OffsetPolyline.h"

#include <vector>

// The polylines of a roof offset at one offset distance.
struct OffsetLevel
{
    std::vector<OffsetPolyline> polylines;
    double offset = 0.0;
};
