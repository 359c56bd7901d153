#pragma once

#include "core/Box3.h"

#include <cmath>

// Whether every one of the six values differs by less than the tolerance: moving objects only
// refile themselves in the spatial grid once their bounds moved noticeably.
inline bool Box3NearlyEqual(const Box3& a, const Box3& b, float tolerance)
{
    return std::fabs(a.minX - b.minX) < tolerance && std::fabs(a.minY - b.minY) < tolerance &&
           std::fabs(a.minZ - b.minZ) < tolerance && std::fabs(a.maxX - b.maxX) < tolerance &&
           std::fabs(a.maxY - b.maxY) < tolerance && std::fabs(a.maxZ - b.maxZ) < tolerance;
}
