#pragma once

#include "core/Mat4.h"
#include "core/MeshVertex.h"

// Small transforms the mesh builders share.

// The point as a row vector through the matrix (no perspective divide), in place.
inline Vec3& TransformPoint(Vec3& p, const Mat4& m)
{
    Mat4TransformPoints(m, &p, 1);
    return p;
}

// The same product written to out; the point is left as it is.
inline Vec3& TransformPointTo(const Vec3& p, Vec3& out, const Mat4& m)
{
    out = p;
    return TransformPoint(out, m);
}

// Directions go through the 3x3 part only.
inline Vec3 TransformNormal(const Vec3& n, const Mat4& m)
{
    return {n.x * m[0] + n.y * m[4] + n.z * m[8], n.x * m[1] + n.y * m[5] + n.z * m[9],
            n.x * m[2] + n.y * m[6] + n.z * m[10]};
}

// u and v are the x and y of the position through the texture matrix.
inline void MapByMatrix(MeshVertex& v, const Mat4& m)
{
    const Vec3& p = v.position;
    v.u = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    v.v = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
}
