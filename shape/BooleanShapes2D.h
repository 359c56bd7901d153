#pragma once

#include "shape/CurveGroup.h"

#include <vector>

class Curve;
class Shape;
struct ClipNode;
struct Mat4;

// Plan boolean of two shapes' closed outlines that keeps their curves: intersections become
// control points of the real curves, so curved edges stay curved. Operation 0 union, 1 the first
// minus the second, 2 intersection. The result groups (outer curve first, then its holes) are in
// world coordinates; the shapes are not changed. False on invalid input, on intersections that
// stay degenerate after shifting the first outline twice, or when tracing fails.
bool BooleanShapes2D(OwnedPtrList<CurveGroup>& result, const Shape& a, const Shape& b,
                     int operation, bool clearSecondData, const Mat4* transformA = nullptr,
                     const Mat4* transformB = nullptr);

// Sorts closed curves into outer curves with their direct holes; takes the curves over.
void GroupCurvesIntoShapes(std::vector<Curve*>& curves, OwnedPtrList<CurveGroup>& groups);

// The step functions, open for the tests.
struct BooleanContext
{
    int operation = 0;
};
ClipNode* MakeClipRing(Curve* curve);
void DeleteClipRing(ClipNode* head);
// Even-odd containment over the polygon's rings.
bool PointInRings(float x, float z, const ClipNode* polygon);
