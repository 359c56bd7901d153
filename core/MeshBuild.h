#pragma once

#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include "core/Vec3d.h"
#include <cstdint>
#include <vector>

struct Mat4;

// Mesh operations that the geometry builders of many object types share.

// Skin record of a vertex: three weights (the fourth is 1 - w0 - w1 - w2) and four bone numbers.
struct BoneWeights
{
    float w0, w1, w2;
    uint8_t bones[4];
};
static_assert(sizeof(BoneWeights) == 16, "skin records are stored byte for byte");

// Unit vertex normals: every triangle adds its plane's unit normal to its corners, whatever its
// area. Positions are read at the start of 36-byte vertex records.
void AccumulateVertexNormals(const void* vertices, Vec3* normals, int vertexCount,
                             const uint32_t* indices, int indexCount);

// One packed tangent per vertex (bytes x, y, z mapped from -1..1 to 0..255, then the handedness
// 0 or 255), from the texture coordinates mapped by rows 0 and 1 of the texture matrix.
void ComputePackedTangents(uint32_t* out, const MeshVertex* vertices, const uint32_t* indices,
                           int vertexCount, int indexCount, const Mat4& textureMatrix);
// The same tangents under the name the model meshes, trees and water give them.
inline void ComputeTangents(uint32_t* out, const MeshVertex* vertices, const uint32_t* indices,
                            int vertexCount, int indexCount, const Mat4& textureMatrix)
{
    ComputePackedTangents(out, vertices, indices, vertexCount, indexCount, textureMatrix);
}

// The position moved by up to four bones, weighted.
Vec3 SkinnedPosition(const Vec3& position, const Mat4* bones, const BoneWeights& weights);

// Appends a 3-vertex polygon per triangle, copies of the indexed vertices in index order.
void AppendTrianglePolygons(std::vector<std::vector<MeshVertex>>& polygons,
                            const MeshVertex* vertices, const uint32_t* indices, int indexCount);

// Indices of a regular grid of vertices numbered row by row, `columns` per row: two triangles
// per cell, cell by cell along each row. `out` takes 6 (columns - 1) (rows - 1) indices. Returns
// columns * (rows - 1), the vertices that start a row pair (0 for an empty grid).
int GridTriangleIndices(uint32_t* out, int columns, int rows);

// True when two triangles (with their planes a x + b y + c z + d = 0) cut through each other;
// touching counts, coplanar triangles never intersect.
bool TrianglesIntersect(const Vec3d tri1[3], const double plane1[4], const Vec3d tri2[3],
                        const double plane2[4]);
