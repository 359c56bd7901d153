#pragma once

#include "core/Vec3.h"

#include <cstdint>
#include <vector>

// One control point of a curve. The handles are absolute positions. A default point is all zero
// with type Spline.
struct CurvePoint
{
    enum Type : int32_t { Line = 0, Spline = 1, Bezier = 2, BezierCorner = 3 };

    Vec3 position{0, 0, 0};
    Vec3 inHandle{0, 0, 0};   // shapes the span arriving at the point
    Vec3 outHandle{0, 0, 0};  // shapes the span leaving the point
    int32_t id = 0;           // unique within its curve; -1 marks a hole bridge
    int32_t type = Spline;
    float data[16] = {};      // per-point data channels of the owning object

    // A Line point, or a Bezier Corner whose handles are not (within about a degree) opposite.
    bool IsCorner() const;
    // Simplifies a Bezier or Bezier Corner point to Line or Bezier where its handles allow.
    void NormalizeType();
    // Same id, type and data (each channel within the tolerance); positions are not compared.
    bool ExtrasEqual(const CurvePoint& other, float tolerance) const;
    // Position and both handles within the first tolerance (each coordinate), the same id and
    // type, and every data value within the second.
    static bool NearlyEqual(const CurvePoint& a, const CurvePoint& b, float positionTolerance, float dataTolerance);
    // The type of a point inserted into the span from a to b: Line between lines, Spline
    // between splines, else a Bezier Corner that keeps the span's shape.
    static int32_t TypeBetween(const CurvePoint& a, const CurvePoint& b)
    {
        if (a.type == Line && b.type == Line)
            return Line;
        if (a.type == Spline && b.type == Spline)
            return Spline;
        return BezierCorner;
    }
};

// Reverses the order and swaps each point's handles, so that the points run the other way.
void ReverseCurvePoints(std::vector<CurvePoint>& points);
