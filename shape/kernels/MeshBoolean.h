#pragma once

#include "shape/kernels/CsgPolygonList.h"
#include "shape/kernels/CsgTree.h"
#include "shape/kernels/SolidBooleanOp.h"

#include <vector>

struct ModelMesh;

// Constructive solid geometry on two closed triangle meshes in double precision. Triangles that
// meet the other operand are cut by its planes, then each is kept or removed by counting how
// often a ray from just behind it crosses the other operand. Everything is owned per instance,
// so several booleans may run at once.
class MeshBoolean
{
public:
    // First ids of the two operands' triangles: their ranges never meet.
    static constexpr int32_t kFirstOperandId = 1000;
    static constexpr int32_t kSecondOperandId = 200000000;

    // Loads both operands, runs the operation into out and clears.
    void Combine(const std::vector<ModelMesh*>& first, const std::vector<ModelMesh*>& second,
                 SolidBooleanOp op, std::vector<ModelMesh*>& out);
    // Loads one operand's list and tree; clears it first.
    void LoadFirst(const std::vector<ModelMesh*>& meshes);
    void LoadSecond(const std::vector<ModelMesh*>& meshes);

    // Cuts every polygon of the first list by the planes of the second list's polygons it meets
    // and, with splitSecond, the other way round; pairs already cut are not cut again.
    void SplitIntersecting(bool splitSecond);
    void MergeSecond(bool flip);
    void Run(std::vector<ModelMesh*>& out, SolidBooleanOp op);
    void Clear();

    CsgPolygonList first;
    CsgPolygonList second;
    CsgTree firstTree;
    CsgTree secondTree;

private:
    static void SplitPair(CsgPolygon* a, CsgPolygon* b, bool splitSecond);
};
