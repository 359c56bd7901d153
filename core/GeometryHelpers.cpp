/*
 * Small tolerance, normalising and bounding-box helpers. The normalisers work in place and leave a
 * vector too short to divide by unchanged.
 */
#include "core/GeometryHelpers.h"

#include "core/BoundBoxD.h"
#include "core/MathConst.h"

#include <algorithm>
#include <cmath>

bool PointsNear(const float a[8], const float b[8], float tolerance)
{
    for (int i = 0; i < 8; ++i) {
        // Negated so that a NaN on either side counts as not near; a difference equal to the
        // tolerance fails too.
        if (!(std::fabs(a[i] - b[i]) < tolerance))
            return false;
    }
    return true;
}

double NormalizeD(double v[3])
{
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > kEpsilon) {
        v[0] /= len;
        v[1] /= len;
        v[2] /= len;
    }
    return len;
}

double NormalizeD2(double v[2])
{
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    // Only an exact zero is left alone, so even very short vectors become unit length here, unlike
    // in the other two normalisers.
    if (len != 0.0) {
        const double inv = 1.0 / len;
        v[0] *= inv;
        v[1] *= inv;
    }
    return len;
}

void Vec2Normalize(Vec2& v)
{
    const float len = Length(v);
    if (len > kEpsilon) {
        v.x /= len;
        v.y /= len;
    }
}

// Only ever widens the box, so a box meant to be empty must start with its minima above its
// maxima.
void BoundBoxD::AddPoint(const double point[3])
{
    minX = std::min(minX, point[0]);
    minY = std::min(minY, point[1]);
    minZ = std::min(minZ, point[2]);
    maxX = std::max(maxX, point[0]);
    maxY = std::max(maxY, point[1]);
    maxZ = std::max(maxZ, point[2]);
}
