/*
 * Cuts a mesh into one piece per grid cell by clipping every valid triangle against the four sides
 * of each cell its plan bounds touch. ClipToAxisLine does one side at a time and calls LerpVertex
 * for the new corners. The clipped polygons gather in per-cell vertex and index lists, and these
 * become meshes only after the last triangle has been handled.
 */
#include "render/SplitMeshByGrid.h"

#include "core/MeshVertex.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The blended normal is shorter than the two it comes from when they differ, so it is brought back
// to length 1. Opposite normals can cancel to zero, and such a normal is left as it is to avoid
// dividing by zero.
MeshVertex LerpVertex(const MeshVertex& a, const MeshVertex& b, float t)
{
    MeshVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.normal = a.normal + (b.normal - a.normal) * t;
    const float len = std::sqrt(v.normal.x * v.normal.x + v.normal.y * v.normal.y + v.normal.z * v.normal.z);
    if (len > 0)
        v.normal = v.normal * (1.0f / len);
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}

// Keeps the part of the polygon where sign * (coordinate - value) >= 0; axis 0 is x, 1 is z.
void ClipToAxisLine(std::vector<MeshVertex>& poly, int axis, float value, float sign)
{
    // The edges are walked in order and the last one closes the polygon, so the points that remain
    // keep the winding of the input.
    std::vector<MeshVertex> out;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const MeshVertex& a = poly[i];
        const MeshVertex& b = poly[(i + 1) % n];
        const float da = sign * ((axis == 0 ? a.position.x : a.position.z) - value);
        const float db = sign * ((axis == 0 ? b.position.x : b.position.z) - value);
        if (da >= 0)
            out.push_back(a);
        // One end is inside and the other outside, so da - db cannot be zero. With da = 3 and db =
        // -1 the cut lies at t = 3 / 4 of the way from a to b.
        if ((da >= 0) != (db >= 0))
            out.push_back(LerpVertex(a, b, da / (da - db)));
    }
    poly.swap(out);
}

} // namespace

void SplitMeshByGrid(const ModelMesh& mesh, std::vector<std::vector<ModelMesh*>>& cells, int columns, int rows,
                     float originX, float originZ, float cellWidth, float cellDepth)
{
    // The negated comparisons also turn away cell sizes that are not a number.
    if (!mesh.data || columns <= 0 || rows <= 0 || !(cellWidth > 0) || !(cellDepth > 0))
        return;
    // Pieces already listed from earlier meshes stay in place as long as the grid keeps its size.
    cells.resize(size_t(columns) * size_t(rows));
    std::vector<std::vector<MeshVertex>> vertices(cells.size());
    std::vector<std::vector<uint32_t>> indices(cells.size());
    const std::vector<MeshVertex>& source = mesh.data->vertices;
    const std::vector<uint32_t>& triangles = mesh.data->indices;
    std::vector<MeshVertex> poly;
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        if (triangles[k] >= source.size() || triangles[k + 1] >= source.size() || triangles[k + 2] >= source.size())
            continue;
        const MeshVertex t[3] = {source[triangles[k]], source[triangles[k + 1]], source[triangles[k + 2]]};
        float minX = t[0].position.x, maxX = minX, minZ = t[0].position.z, maxZ = minZ;
        for (const MeshVertex& v : t) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minZ = std::min(minZ, v.position.z);
            maxZ = std::max(maxZ, v.position.z);
        }
        // Clamping makes the loops empty for a triangle outside the grid: with 4 columns of width
        // 10 from 0, x from 45 to 48 gives c0 = 4 and c1 = 3.
        const int c0 = std::max(0, int(std::floor((minX - originX) / cellWidth)));
        const int c1 = std::min(columns - 1, int(std::floor((maxX - originX) / cellWidth)));
        const int r0 = std::max(0, int(std::floor((minZ - originZ) / cellDepth)));
        const int r1 = std::min(rows - 1, int(std::floor((maxZ - originZ) / cellDepth)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                poly.assign(t, t + 3);
                const float x0 = originX + float(c) * cellWidth, z0 = originZ + float(r) * cellDepth;
                ClipToAxisLine(poly, 0, x0, 1);
                ClipToAxisLine(poly, 0, x0 + cellWidth, -1);
                ClipToAxisLine(poly, 1, z0, 1);
                ClipToAxisLine(poly, 1, z0 + cellDepth, -1);
                // The bounds can touch a cell that the triangle itself misses, and then too few
                // points are left to form a face.
                if (poly.size() < 3)
                    continue;
                const size_t cell = size_t(r) * size_t(columns) + size_t(c);
                const uint32_t base = uint32_t(vertices[cell].size());
                vertices[cell].insert(vertices[cell].end(), poly.begin(), poly.end());
                // A triangle cut by straight lines stays convex, so a fan from its first point
                // fills it: 5 points give 0-1-2, 0-2-3 and 0-3-4, all offset by base.
                for (uint32_t i = 1; i + 1 < poly.size(); ++i) {
                    indices[cell].push_back(base);
                    indices[cell].push_back(base + i);
                    indices[cell].push_back(base + i + 1);
                }
            }
    }
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (!indices[cell].empty())
            if (ModelMesh* piece = CreateModelMesh(mesh.material, indices[cell], vertices[cell], false))
                cells[cell].push_back(piece);
}
