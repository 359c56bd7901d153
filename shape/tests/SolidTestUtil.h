/*
 * Builds indexed triangle meshes for tests and measures them. The box and torus makers fill a
 * vertex list and an index list, three indices to a triangle, and hand both to CreateModelMesh.
 * Volume and area are sums over ForEachTriangle, which reads the triangles back through those
 * indices. The winding set by the makers decides the sign of the volume but does not alter the
 * area.
 */
#pragma once

#include "render/Material.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <cmath>
#include <vector>

// Owns a list of model meshes for a test.
struct MeshList
{
    // Each mesh may be listed once only, since the destructor deletes every entry; copying is off
    // for the same reason.
    std::vector<ModelMesh*> meshes;
    MeshList() = default;
    MeshList(const MeshList&) = delete;
    MeshList& operator=(const MeshList&) = delete;
    ~MeshList()
    {
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
};

// Gives the triangle three vertices of its own, so its flat normal is not shared with neighbours.
// The corners must span some area, as the normal is divided by its length.
inline void AddTriangleTo(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3 a, Vec3 b,
                          Vec3 c)
{
    const Vec3 n = Cross(b - a, c - a) * (1.0f / Length(Cross(b - a, c - a)));
    for (const Vec3& p : {a, b, c}) {
        idx.push_back(uint32_t(v.size()));
        v.push_back({p, n, p.x * 0.01f, p.z * 0.01f});
    }
}

// A closed box of 12 outward triangles.
inline void AddBoxTriangles(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vec3 lo, Vec3 hi)
{
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    // Corner order makes Cross(b - a, c - a) point out: 0, 3, 2 goes up y and then along x, which
    // gives -z on the lo.z side. This holds while lo is below hi on every axis.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    for (const auto& q : quads) {
        AddTriangleTo(v, idx, c[q[0]], c[q[1]], c[q[2]]);
        AddTriangleTo(v, idx, c[q[0]], c[q[2]], c[q[3]]);
    }
}

inline ModelMesh* MakeBoxMesh(Vec3 lo, Vec3 hi, const Material& material = {})
{
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    AddBoxTriangles(v, idx, lo, hi);
    return CreateModelMesh(material, idx, v, true);
}

// A closed torus about the y axis through the centre, n × n quads, faces outward.
inline ModelMesh* MakeTorusMesh(Vec3 centre, float major, float minor, int n)
{
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const float a = 6.2831853f * float(i) / float(n), b = 6.2831853f * float(j) / float(n);
            const float r = major + minor * std::cos(b);
            v.push_back({{centre.x + r * std::cos(a), centre.y + minor * std::sin(b),
                          centre.z + r * std::sin(a)},
                         {std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b)},
                         float(i) / float(n),
                         float(j) / float(n)});
        }
    // Wraps both ways so the last ring and segment join the first: with n = 8, at(8, 3) is at(0,
    // 3), vertex 3.
    auto at = [n](int i, int j) { return uint32_t((i % n) * n + (j % n)); };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // The step in j comes before the step in i; the other order would turn the faces
            // inward and the volume negative.
            idx.insert(idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
            idx.insert(idx.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    return CreateModelMesh(Material{}, idx, v, true);
}

template <class F>
void ForEachTriangle(const std::vector<ModelMesh*>& meshes, F f)
{
    for (const ModelMesh* m : meshes) {
        const auto& v = m->data->vertices;
        const auto& idx = m->data->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
            f(v[idx[i]].position, v[idx[i + 1]].position, v[idx[i + 2]].position);
    }
}

// Signed volume enclosed by the triangles (divergence theorem); positive for outward faces.
inline double MeshVolume(const std::vector<ModelMesh*>& meshes)
{
    double volume = 0.0;
    ForEachTriangle(meshes, [&](Vec3 a, Vec3 b, Vec3 c) {
        // One sixth of a · (b × c), the signed tetrahedron from the origin to the triangle. The
        // parts outside the solid cancel only when the mesh is closed.
        volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                   double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) / 6.0;
    });
    return volume;
}

inline double MeshArea(const std::vector<ModelMesh*>& meshes)
{
    double area = 0.0;
    ForEachTriangle(meshes, [&](Vec3 a, Vec3 b, Vec3 c) {
        area += 0.5 * double(Length(Cross(b - a, c - a)));
    });
    return area;
}

inline size_t TriangleCount(const std::vector<ModelMesh*>& meshes)
{
    size_t n = 0;
    for (const ModelMesh* m : meshes)
        n += m->data->indices.size() / 3;
    return n;
}
