#pragma once

#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"
#include <cstdint>
#include <vector>

// One node of the triangle tree. Inner when a >= b: a holds the triangles whose centroids lie
// below the split, b the rest (allocated together, b first). A leaf when a < b: it covers the
// triangle order entries [a, b).
struct TriangleBvhNode
{
    uint32_t a = 0;
    uint32_t b = 0;
    Box3 box = kEmptyBox3;
};

// One ray query against a built tree: the ray in the mesh's own coordinates and the best hit
// found so far.
struct TriangleBvhQuery
{
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length
    float length = kNone;
    bool firstHitSuffices = false;
    double bestDistanceSq = 9.999998e13;
    float distance = kNone;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
};

// Bounding-volume hierarchy over the triangles of one static mesh, for picking. Built once and
// never updated; queries only read it, so any number may run at once.
class TriangleBvh
{
public:
    // Large meshes build their four grandchild subtrees in parallel. Nothing for no vertices or
    // fewer than three indices.
    void Build(const MeshVertex* vertices, const uint32_t* indices, int vertexCount,
               int indexCount);
    // The nearest triangle the query ray hits, nearer than the query's best so far (or the first
    // one found with firstHitSuffices). The mesh arrays are those the tree was built from.
    bool Intersect(const MeshVertex* vertices, const uint32_t* indices,
                   TriangleBvhQuery& query) const;
    bool IsBuilt() const { return nodeCount > 0; }
    // Tests the triangles [first, last) of a triangle list (the tree's order, or every
    // triangle in turn when the list is null) against the query, as a leaf does. Also the
    // brute-force answer that the tree must agree with.
    static bool IntersectTriangles(const MeshVertex* vertices, const uint32_t* indices,
                                   const uint32_t* triangles, uint32_t first, uint32_t last,
                                   TriangleBvhQuery& query);

    std::vector<TriangleBvhNode> nodes;
    int32_t nodeCount = 0;
    std::vector<uint32_t> order; // triangle numbers; leaves address runs of it
    int32_t triangleCount = 0;

private:
    struct BuildState;
    void BuildNode(BuildState& state, uint32_t node, uint32_t start, uint32_t end, int depth,
                   int maxDepth);
    void ComputeBounds(const BuildState& state, uint32_t node);
    bool IntersectRay(const MeshVertex* vertices, const uint32_t* indices,
                      TriangleBvhQuery& query, uint32_t node) const;
};
