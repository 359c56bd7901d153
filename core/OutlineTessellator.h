#pragma once

#include "core/Vec3.h"
#include "core/Vec3d.h"
#include <cstdint>
#include <vector>

struct GLUtesselator;

// Merges plan outlines with GLU's boundary mode under the positive winding rule about +Y: the
// result is the boundary of the region every contour with positive plan area covers, outer
// boundaries turning positively and holes the other way. One object serves one merge.
class OutlineTessellator
{
public:
    OutlineTessellator() = default;
    ~OutlineTessellator();
    OutlineTessellator(const OutlineTessellator&) = delete;
    OutlineTessellator& operator=(const OutlineTessellator&) = delete;

    bool Merge(const std::vector<Vec3d>* contours, int count);
    // One float list per collected contour of at least 3 points, in the order collected.
    void GetContours(std::vector<std::vector<Vec3>>& out) const;

    GLUtesselator* tess = nullptr;
    int errorCode = 0;
    std::vector<Vec3d> points;
    std::vector<std::vector<int32_t>> contours;
};
