#pragma once

#include "core/Box3.h"
#include "core/Vec3.h"

struct Mat4;

// The view volume of one render context: six planes (left, right, top, bottom, near, far),
// inside where a.x + b.y + c.z + d >= 0, with their absolute normals, and the eight world corners
// with their box. Clip depth runs from 0 at the near plane to w at the far plane.
struct Frustum
{
    Vec3 eye = {0, 0, 0};
    float planes[6][4] = {};
    float magnitudes[6][3] = {};
    Box3 box = kEmptyBox3;
    Vec3 corners[8] = {};

    static void Build(Frustum& frustum, const Vec3& eye, const Mat4& viewProjection,
                      const Mat4& inverseViewProjection);
    // Conservative: false only when the box lies wholly outside one plane.
    static bool IntersectsBox(const Frustum& frustum, const Box3& box);
    // True when the box lies wholly on the inner side of the near plane.
    static bool BoxInsidePlane4(const Frustum& frustum, const Box3& box);
};
