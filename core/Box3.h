#pragma once

#include "core/MathConst.h"
#include "core/Vec3.h"
#include <vector>

// Axis-aligned bounding box. The empty box has min 9999999 and max -9999999, so growing it by
// one point makes it that point.
struct Box3
{
    float minX, minY, minZ, maxX, maxY, maxZ;

    // Widens every side by by's component on that axis; an empty box stays empty.
    void Grow(const Vec3& by)
    {
        if (minX > maxX || minY > maxY || minZ > maxZ)
            return;
        minX -= by.x;
        minY -= by.y;
        minZ -= by.z;
        maxX += by.x;
        maxY += by.y;
        maxZ += by.z;
    }
};

inline constexpr Box3 kEmptyBox3 = {kNone, kNone, kNone, -kNone, -kNone, -kNone};

inline bool Box3IsEmpty(const Box3& b) { return b.minX > b.maxX || b.minY > b.maxY || b.minZ > b.maxZ; }
inline Vec3 Box3Min(const Box3& b) { return {b.minX, b.minY, b.minZ}; }
inline Vec3 Box3Max(const Box3& b) { return {b.maxX, b.maxY, b.maxZ}; }
inline Vec3 Box3Center(const Box3& b)
{
    return {(b.minX + b.maxX) * 0.5f, (b.minY + b.maxY) * 0.5f, (b.minZ + b.maxZ) * 0.5f};
}

// Each bound moves only when the point lies strictly beyond it (a NaN coordinate moves nothing).
inline void Box3Extend(Box3& box, const Vec3& point)
{
    box.minX = point.x < box.minX ? point.x : box.minX;
    box.minY = point.y < box.minY ? point.y : box.minY;
    box.minZ = point.z < box.minZ ? point.z : box.minZ;
    box.maxX = box.maxX < point.x ? point.x : box.maxX;
    box.maxY = box.maxY < point.y ? point.y : box.maxY;
    box.maxZ = box.maxZ < point.z ? point.z : box.maxZ;
}
void ExtendBoundsByPoints(Box3& box, const std::vector<Vec3>& points);
// Corners 0-3 are the bottom face, 4-7 the top, both in the same rotational sense.
void Box3GetCorners(const Box3& box, Vec3 corners[8]);
