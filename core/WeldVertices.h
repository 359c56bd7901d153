#pragma once

#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include "core/Vec3d.h"

#include <cstdint>
#include <vector>

// A vertex list that is welded at most once: the owner clears Welded when it empties the list
// for a new build.
template <class Vertex>
struct WeldableList
{
    std::vector<Vertex> Items;
    bool Welded = false;
};

// Terrain tile vertex: six floats, all compared.
struct TerrainVertex
{
    Vec3 position;
    Vec3 normal;
};
static_assert(sizeof(TerrainVertex) == 24);

// Water surface vertex: the colour must match exactly, the floats within the tolerance.
struct ColorVertex
{
    Vec3 position;
    uint32_t color;
    float data[5];
};
static_assert(sizeof(ColorVertex) == 36);

// Merges vertices equal to an earlier kept vertex within the tolerance (every compared component
// differs by strictly less) and rewrites the indices to the kept ones. The kept vertices stay in
// first-seen order. Lists of 80 vertices or more are searched through a coarse cell grid.
void WeldVertices(WeldableList<MeshVertex>& vertices, std::vector<uint32_t>& indices,
                  float tolerance);
// The grid's cells are fixed in number, so a long thin mesh (a fence miles long from a damaged
// design) crowds thousands of vertices into each. Past this many comparisons a vertex on
// average, the grid path starts again over buckets of the compared components inside its cells,
// which keeps exactly the vertices the grid keeps, in linear time also for vertices far past any
// design or not numbers. Tests lower it to reach the buckets with small meshes.
inline int& WeldComparisonBudget()
{
    static int comparisons = 64;
    return comparisons;
}
void WeldPoints(WeldableList<Vec3>& points, std::vector<uint32_t>& indices, float tolerance);
void WeldPointsDouble(WeldableList<Vec3d>& points, std::vector<uint32_t>& indices,
                      double tolerance);
// Both point welds under the one name the mesh builders use.
inline void WeldPointsVariants(WeldableList<Vec3>& points, std::vector<uint32_t>& indices, float tolerance)
{
    WeldPoints(points, indices, tolerance);
}
inline void WeldPointsVariants(WeldableList<Vec3d>& points, std::vector<uint32_t>& indices, double tolerance)
{
    WeldPointsDouble(points, indices, tolerance);
}
void WeldTerrainVertices(WeldableList<TerrainVertex>& vertices, std::vector<uint32_t>& indices,
                         float tolerance);
void WeldColorVertices(WeldableList<ColorVertex>& vertices, std::vector<uint32_t>& indices,
                       float tolerance);
// Appends a vertex; returns its index.
uint32_t AddColorVertex(WeldableList<ColorVertex>& vertices, const ColorVertex& vertex);
