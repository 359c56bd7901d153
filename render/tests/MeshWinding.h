#pragma once

// Which way a model's triangles face, told by their winding alone: a triangle (a, b, c) faces
// along Cross(b - a, c - a), as Mesh::AddBox winds its faces. Over a closed surface wound
// outward the divergence theorem gives its volume; a face wound inward takes its share off
// twice. A face is on the outside where just one of the points a step in front of it and a step
// behind it lies outside the solids; back-face culling keeps it only when the outside is the
// side it faces.
#include "core/Vec3.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <cmath>
#include <vector>

struct WoundTriangle
{
    Vec3 a, b, c;
    Vec3 stored; // the mean of the vertices' own normals
};

inline std::vector<WoundTriangle> WoundTriangles(const std::vector<ModelMesh*>& meshes)
{
    std::vector<WoundTriangle> list;
    for (const ModelMesh* mesh : meshes) {
        if (!mesh || !mesh->data)
            continue;
        const MeshData& d = *mesh->data;
        for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            const MeshVertex& a = d.vertices[d.indices[t]];
            const MeshVertex& b = d.vertices[d.indices[t + 1]];
            const MeshVertex& c = d.vertices[d.indices[t + 2]];
            list.push_back({a.position, b.position, c.position, a.normal + b.normal + c.normal});
        }
    }
    return list;
}

// The volume the triangles enclose, counted by their winding (each triangle with the origin
// spans a tetrahedron of signed volume a . (b x c) / 6).
inline double WindingVolume(const std::vector<WoundTriangle>& triangles)
{
    double volume = 0.0;
    for (const WoundTriangle& t : triangles) {
        const double ax = t.a.x, ay = t.a.y, az = t.a.z, bx = t.b.x, by = t.b.y, bz = t.b.z;
        const double cx = t.c.x, cy = t.c.y, cz = t.c.z;
        volume += ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
    }
    return volume / 6.0;
}

// Whether p lies inside the surface: a ray from p crosses it an odd number of times, whichever
// way its triangles wind. Three rays vote, so one that grazes an edge is outvoted.
inline bool InsideByCrossings(const std::vector<WoundTriangle>& triangles, const Vec3& p)
{
    static const double kRays[3][3] = {{0.5773, 0.5412, 0.6114}, {-0.3120, 0.8031, -0.5077}, {0.7071, -0.1532, -0.6903}};
    int votes = 0;
    for (const auto& d : kRays) {
        int crossings = 0;
        for (const WoundTriangle& t : triangles) {
            const double e1[3] = {t.b.x - t.a.x, t.b.y - t.a.y, t.b.z - t.a.z};
            const double e2[3] = {t.c.x - t.a.x, t.c.y - t.a.y, t.c.z - t.a.z};
            const double q[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
            const double det = e1[0] * q[0] + e1[1] * q[1] + e1[2] * q[2];
            if (std::fabs(det) < 1e-12)
                continue;
            const double s[3] = {p.x - t.a.x, p.y - t.a.y, p.z - t.a.z};
            const double u = (s[0] * q[0] + s[1] * q[1] + s[2] * q[2]) / det;
            if (u < 0.0 || u > 1.0)
                continue;
            const double r[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
            const double v = (d[0] * r[0] + d[1] * r[1] + d[2] * r[2]) / det;
            if (v < 0.0 || u + v > 1.0)
                continue;
            if ((e2[0] * r[0] + e2[1] * r[1] + e2[2] * r[2]) / det > 0.0)
                ++crossings;
        }
        votes += crossings & 1;
    }
    return votes >= 2;
}

struct FacingCounts
{
    int triangles = 0;      // of some area
    int outside = 0;        // between the solids and the air
    int inward = 0;         // on the outside, facing in: culled where they should show
    int againstNormals = 0; // wound against their vertices' normals
};

// Every triangle of some area is looked at from a small step in front of and behind its centre.
inline FacingCounts CountFacing(const std::vector<WoundTriangle>& triangles, float step = 0.01f)
{
    FacingCounts counts;
    for (const WoundTriangle& t : triangles) {
        Vec3 n = Cross(t.b - t.a, t.c - t.a);
        const float twiceArea = std::sqrt(Dot(n, n));
        if (twiceArea < 1e-4f)
            continue;
        n = n * (1.0f / twiceArea);
        ++counts.triangles;
        if (Dot(n, t.stored) < 0.0f)
            ++counts.againstNormals;
        const Vec3 centre = (t.a + t.b + t.c) * (1.0f / 3.0f);
        const bool frontOut = !InsideByCrossings(triangles, centre + n * step);
        const bool backOut = !InsideByCrossings(triangles, centre - n * step);
        if (frontOut == backOut)
            continue; // inside the solids, or a sheet with air on both sides
        ++counts.outside;
        if (!frontOut)
            ++counts.inward;
    }
    return counts;
}
