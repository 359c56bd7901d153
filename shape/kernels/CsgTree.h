#pragma once

#include "shape/kernels/Vec3D.h"

#include <cstdint>

class CsgPolygonList;
struct CsgTreeNode;

// Counts how often a ray crosses one operand's triangles. The ray stamp belongs to the tree
// (not to the process), so booleans on different trees may run at once; it is unsigned 64-bit
// and so never wraps onto the stamp of fresh triangles.
class CsgTree
{
public:
    CsgTree() = default;
    ~CsgTree();
    CsgTree(const CsgTree&) = delete;
    CsgTree& operator=(const CsgTree&) = delete;

    static void Subdivide(CsgTreeNode* node, int depth);
    // Triangles crossed by the segment from start to end. coplanar becomes 1 or -1 when the ray
    // starts on a face pointing the same or the opposite way; the caller sets it to 0 first.
    int CountRayHits(const Vec3D& start, const Vec3D& end, const Vec3D& direction, int& coplanar);

    CsgTreeNode* root = nullptr;

private:
    // True when the ray grazed a face or passed near an edge: the attempt is retried turned.
    bool TestNodeTriangles(CsgTreeNode* node, const Vec3D& start, const Vec3D& end,
                           const Vec3D& direction, int& coplanar, int& hits);

    uint64_t m_rayStamp = 0;
};

void DeleteCsgTree(CsgTree& tree);
// Replaces the tree by one of the list's polygons.
void BuildCsgTree(const CsgPolygonList& list, CsgTree& tree);

// 1 when the segment crosses the tree's faces an odd number of times (its start is inside), else
// 0; contact as CountRayHits gives it.
inline int CsgClassifyRay(CsgTree& tree, const Vec3D& start, const Vec3D& end, const Vec3D& direction,
                          int& contact)
{
    contact = 0;
    return tree.CountRayHits(start, end, direction, contact) % 2;
}
