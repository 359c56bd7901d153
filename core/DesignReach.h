#pragma once

// How far from the origin a design's outlines can be built on. Far beyond any lot (the largest
// is 36,000 in a side) the builders' sums lose all precision or overflow, and welding their
// coincident points degenerates: what a damaged design puts out there builds nothing.
#include "core/Vec3.h"

#include <cmath>
#include <vector>

inline constexpr float kDesignReach = 1.0e6f;

// Every coordinate finite and within kDesignReach of the origin.
inline bool WithinDesignReach(const std::vector<Vec3>& points)
{
    for (const Vec3& p : points)
        for (float v : {p.x, p.y, p.z})
            if (!(std::fabs(v) <= kDesignReach)) // false for NaN too
                return false;
    return true;
}
