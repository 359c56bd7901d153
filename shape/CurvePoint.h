#pragma once

#include "core/Vec3.h"
#include <cstdint>
#include <vector>

// Point types of a curve.
enum : int32_t
{
    kPointLine = 0,
    kPointSpline = 1,
    kPointBezier = 2,
    kPointBezierCorner = 3,
};

// One control point of a curve; handles are absolute positions. A default point is all zero with
// type Spline.
struct CurvePoint
{
    Vec3 position{};
    Vec3 inHandle{};
    Vec3 outHandle{};
    int32_t id = 0;
    int32_t type = kPointSpline;
    float data[16] = {};

    // Simplifies a Bezier or Bezier Corner point: handles collapsed onto the point make it a Line
    // point; a corner whose handles are symmetric and opposite makes it a Bezier point.
    void NormalizeType();
};

// Reverses the order and swaps each point's handles, so the curve runs the other way.
void ReverseCurvePoints(std::vector<CurvePoint>& points);
