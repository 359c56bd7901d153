#pragma once

#include "core/Vec2.h"
#include "water/features/StaticPointTree.h"

struct PlanPointCoords
{
    static float A(const Vec2& p) { return p.x; }
    static float B(const Vec2& p) { return p.y; }
};

// Static tree over plan points (median split, axes x and y alternating) for nearest-point
// queries; the result carries the squared distance.
class PointTree2 : public StaticPointTree<Vec2, PlanPointCoords>
{

public:
    // Held once by the family's base; this class answers to the same names.
    using StaticPointTree<Vec2, PlanPointCoords>::Build;
    using StaticPointTree<Vec2, PlanPointCoords>::FindNearest;
};

// The name the outline distance grid and the terrain builders know the plan tree by.
using KdTree2D = PointTree2;
// ... and the retaining wall's terrain cut.
using PointKdTree2D = PointTree2;
