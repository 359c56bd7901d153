// The small operations defined with the plain math types.
#include "core/Box3.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <algorithm>
#include <cmath>

// Drops y and measures what is left from +X, positive towards -Z: +X gives 0, +Z gives -pi/2, -Z
// gives pi/2. A vertical or zero direction has no plan heading and gives 0.
float HeadingAngle(const Vec3& dir)
{
    Vec3 plan{dir.x, 0.0f, dir.z};
    if (Vec3Normalize(plan) < kEpsilon)
        return 0.0f;
    // Rounding can leave a unit x just past 1, where acos has no value, hence the clamp.
    float angle = std::acos(std::clamp(plan.x, -1.0f, 1.0f));
    if (plan.z > 0.0f)
        angle = -angle;
    return angle;
}

unsigned PackNormal(const Vec3& n)
{
    // Limited while still a float: a component of 1e30 (or one that is no number) has no
    // unsigned value.
    auto magnitude = [](float c) {
        const float m = std::fabs(c) * 255.0f;
        return m < 255.0f ? static_cast<unsigned>(m) : (m >= 255.0f ? 255u : 0u);
    };
    unsigned quadrant;
    if (n.z >= 0.0f)
        quadrant = n.x >= 0.0f ? 0u : 1u;
    else
        quadrant = n.x < 0.0f ? 2u : 3u;
    // From the low end: one byte each for |x|, |y| and |z|, two bits of quadrant and, in bit 26,
    // the sign of y. Straight down, (0, -1, 0), packs to 0x0400FF00.
    unsigned packed = magnitude(n.x) | magnitude(n.y) << 8 | magnitude(n.z) << 16 | quadrant << 24;
    if (n.y < 0.0f)
        packed |= 1u << 26;
    return packed;
}

void ReversePoints(std::vector<Vec3>& points) { std::reverse(points.begin(), points.end()); }

// A zero or negative count adds nothing. The array must not lie inside points itself, which insert
// does not allow.
void AppendPoints(std::vector<Vec3>& points, const Vec3* array, int count)
{
    if (count > 0)
        points.insert(points.end(), array, array + count);
}

void ExtendBoundsByPoints(Box3& box, const std::vector<Vec3>& points)
{
    for (const Vec3& p : points)
        Box3Extend(box, p);
}

// Corners 0 to 3 run around the bottom face, and corner i + 4 lies directly above corner i.
void Box3GetCorners(const Box3& b, Vec3 c[8])
{
    c[0] = {b.minX, b.minY, b.minZ};
    c[1] = {b.minX, b.minY, b.maxZ};
    c[2] = {b.maxX, b.minY, b.maxZ};
    c[3] = {b.maxX, b.minY, b.minZ};
    c[4] = {b.minX, b.maxY, b.minZ};
    c[5] = {b.minX, b.maxY, b.maxZ};
    c[6] = {b.maxX, b.maxY, b.maxZ};
    c[7] = {b.maxX, b.maxY, b.minZ};
}

// Only widens the rectangle, so its bounds must hold a meaningful start before the call.
void Rect2::ExtendQuad(const Vec2 corners[4])
{
    for (int i = 0; i < 4; ++i) {
        minX = std::min(minX, corners[i].x);
        minY = std::min(minY, corners[i].y);
        maxX = std::max(maxX, corners[i].x);
        maxY = std::max(maxY, corners[i].y);
    }
}

void Rect2Union(Rect2& r, const Rect2& o)
{
    if (Rect2IsEmpty(o))
        return;
    r.minX = std::min(r.minX, o.minX);
    r.minY = std::min(r.minY, o.minY);
    r.maxX = std::max(r.maxX, o.minX);
    r.maxY = std::max(r.maxY, o.minY);
    r.minX = std::min(r.minX, o.maxX);
    r.minY = std::min(r.minY, o.maxY);
    r.maxX = std::max(r.maxX, o.maxX);
    r.maxY = std::max(r.maxY, o.maxY);
}
