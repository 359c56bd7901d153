#pragma once

#include "shape/kernels/CsgTreeTriangle.h"
#include "shape/kernels/Vec3D.h"

#include <vector>

// A node of the axis-aligned subdivision of one operand's triangles. The split plane of an
// inner node holds the points p with p[axis] + offset = 0; triangles that lie in it or cross
// it stay in the node.
struct CsgTreeNode
{
    Vec3D boundsMin{9999999, 9999999, 9999999};
    Vec3D boundsMax{-9999999, -9999999, -9999999};
    std::vector<CsgTreeTriangle> triangles;
    CsgTreeNode* negative = nullptr;
    CsgTreeNode* positive = nullptr;
    double offset = 0.0;
    int axis = 0;
};

CsgTreeNode* NewCsgTree();
// Frees the node, its subtrees (negative first) and its triangles.
void FreeCsgTreeNode(CsgTreeNode* node);
