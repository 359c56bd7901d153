#pragma once

#include "core/Mat4.h"
#include "core/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

// One cached drawable arrow: built for an arrow, a placement and a line width.
struct ArrowGeomEntry
{
    int32_t index = 0;
    float width = 0.0f;
    Mat4 placement = kIdentityMatrix;
    uint32_t lastUsed = 0;
    // The ribbon of an outline arrow: positions with across and along per vertex.
    std::unique_ptr<std::vector<Vec3>> outlineGeom;
    std::vector<float> outlineUv;
    // The triangles of a filled arrow.
    std::unique_ptr<std::vector<Vec3>> fillGeom;
};
