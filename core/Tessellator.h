#pragma once

#include "core/Vec3.h"
#include <cstdint>
#include <vector>

struct GLUtesselator;

// Cuts outlines into triangles with GLU's tessellator under the nonzero winding rule: contours
// of the same turning sense merge, a contour of the opposite sense inside another is a hole.
// Output triangles keep the outer contours' turning sense.
class Tessellator
{
public:
    Tessellator() = default;
    ~Tessellator();
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;

    // True when whole triangles came out. The vertex list holds the input points (contour by
    // contour) followed by the points GLU created where edges cross. On a GLU error the lists
    // keep whatever was produced, the error is logged and the result is false.
    bool Triangulate(const std::vector<Vec3>* contours, int count);

    GLUtesselator* tess = nullptr; // only set while a call runs
    int errorCode = 0;
    std::vector<int32_t> indices;
    std::vector<Vec3> vertices;
};
