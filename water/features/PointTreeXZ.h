#pragma once

#include "core/Vec3.h"
#include "water/features/StaticPointTree.h"

struct PointXZCoords
{
    static float A(const Vec3& p) { return p.x; }
    static float B(const Vec3& p) { return p.z; }
};

// Static tree over Vec3 points searched in plan: x and z alternate as split axes, y is carried
// along but never compared.
class PointTreeXZ : public StaticPointTree<Vec3, PointXZCoords>
{

public:
    // Held once by the family's base; this class answers to the same names.
    using StaticPointTree<Vec3, PointXZCoords>::Build;
    using StaticPointTree<Vec3, PointXZCoords>::FindNearest;
};
