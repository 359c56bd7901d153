#include "shape/kernels/MeshBoolean.h"
#include "shape/tests/SolidTestUtil.h"

#include <gtest/gtest.h>
#include <cmath>
#include <thread>

namespace {

struct BooleanCase
{
    const char* name;
    Vec3 lo1, hi1, lo2, hi2;
    SolidBooleanOp op;
    double volume;
    double area; // surface area of the result
};

// Unit of the boxes: 10. Overlapping by half along x, stacked, identical, apart.
const BooleanCase kBooleanCases[] = {
    {"HalfUnion", {0, 0, 0}, {10, 10, 10}, {5, 0, 0}, {15, 10, 10}, SolidBooleanOp::Union, 1500, 800},
    {"HalfSubtract", {0, 0, 0}, {10, 10, 10}, {5, 0, 0}, {15, 10, 10}, SolidBooleanOp::Subtract, 500, 400},
    {"HalfIntersect", {0, 0, 0}, {10, 10, 10}, {5, 0, 0}, {15, 10, 10}, SolidBooleanOp::Intersect, 500, 400},
    {"StackedUnion", {0, 0, 0}, {10, 10, 10}, {0, 10, 0}, {10, 20, 10}, SolidBooleanOp::Union, 2000, 1000},
    {"SameUnion", {0, 0, 0}, {10, 10, 10}, {0, 0, 0}, {10, 10, 10}, SolidBooleanOp::Union, 1000, 600},
    {"SameIntersect", {0, 0, 0}, {10, 10, 10}, {0, 0, 0}, {10, 10, 10}, SolidBooleanOp::Intersect, 1000, 600},
    {"SameSubtract", {0, 0, 0}, {10, 10, 10}, {0, 0, 0}, {10, 10, 10}, SolidBooleanOp::Subtract, 0, 0},
    {"ApartUnion", {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10}, SolidBooleanOp::Union, 2000, 1200},
    {"ApartIntersect", {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10}, SolidBooleanOp::Intersect, 0, 0},
    {"ApartSubtract", {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10}, SolidBooleanOp::Subtract, 1000, 600},
    {"ApartClip", {0, 0, 0}, {10, 10, 10}, {20, 0, 0}, {30, 10, 10}, SolidBooleanOp::Clip, 1000, 600},
    // A corner cube cut out of a bigger one: the notch is lined by the cutter's flipped faces.
    {"CornerSubtract", {0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {15, 15, 15}, SolidBooleanOp::Subtract, 875, 600},
    {"CornerIntersect", {0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {15, 15, 15}, SolidBooleanOp::Intersect, 125, 150},
    {"CornerUnion", {0, 0, 0}, {10, 10, 10}, {5, 5, 5}, {15, 15, 15}, SolidBooleanOp::Union, 1875, 1050},
    // A wall slab with a window box through it: the hole stays open.
    {"SlabClip", {0, 0, 0}, {100, 10, 100}, {40, -5, 40}, {60, 15, 60}, SolidBooleanOp::Clip, -1, 23200},
};

class MeshBooleanTable : public testing::TestWithParam<BooleanCase>
{
};

TEST_P(MeshBooleanTable, VolumeAndAreaOfTheResult)
{
    const BooleanCase& c = GetParam();
    MeshList a, b, out;
    a.meshes.push_back(MakeBoxMesh(c.lo1, c.hi1));
    b.meshes.push_back(MakeBoxMesh(c.lo2, c.hi2));
    MeshBoolean boolean;
    boolean.Combine(a.meshes, b.meshes, c.op, out.meshes);
    if (c.volume >= 0) {
        EXPECT_NEAR(MeshVolume(out.meshes), c.volume, 1e-2);
    }
    EXPECT_NEAR(MeshArea(out.meshes), c.area, 1e-2);
    EXPECT_LE(out.meshes.size(), 1u) << "one material, one mesh";
}

INSTANTIATE_TEST_SUITE_P(Boxes, MeshBooleanTable, testing::ValuesIn(kBooleanCases),
                         [](const testing::TestParamInfo<BooleanCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(MeshBoolean, IdenticalCubesKeepOnlyTheFirstOperandsFaces)
{
    MeshList a, b, out;
    a.meshes.push_back(MakeBoxMesh({0, 0, 0}, {10, 10, 10}));
    Material other;
    other.UVMat0[3] = 0.5f;
    b.meshes.push_back(MakeBoxMesh({0, 0, 0}, {10, 10, 10}, other));
    MeshBoolean boolean;
    boolean.Combine(a.meshes, b.meshes, SolidBooleanOp::Union, out.meshes);
    ASSERT_EQ(out.meshes.size(), 1u);
    EXPECT_TRUE(out.meshes[0]->material.Equals(Material{}));
    EXPECT_EQ(TriangleCount(out.meshes), 12u);
}

TEST(MeshBoolean, EachMaterialOfTheSurvivorsGivesOneMesh)
{
    MeshList a, b, out;
    Material other;
    other.UVMat1[3] = 0.25f;
    a.meshes.push_back(MakeBoxMesh({0, 0, 0}, {10, 10, 10}));
    b.meshes.push_back(MakeBoxMesh({5, 0, 0}, {15, 10, 10}, other));
    MeshBoolean boolean;
    boolean.Combine(a.meshes, b.meshes, SolidBooleanOp::Subtract, out.meshes);
    ASSERT_EQ(out.meshes.size(), 2u);
    EXPECT_NEAR(MeshVolume(out.meshes), 500, 1e-2);
}

TEST(MeshBoolean, DegenerateInputTrianglesAreDropped)
{
    std::vector<MeshVertex> v;
    std::vector<uint32_t> idx;
    AddTriangleTo(v, idx, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    // An edge of 1e-6: never kept, not even when nothing cuts it.
    v.push_back({{50, 0, 0}, {0, 1, 0}, 0, 0});
    v.push_back({{50.000001f, 0, 0}, {0, 1, 0}, 0, 0});
    v.push_back({{50, 0, 1}, {0, 1, 0}, 0, 0});
    for (uint32_t i = 3; i < 6; ++i)
        idx.push_back(i);
    // A corner that is not a number: dropped too.
    v.push_back({{60, 0, 0}, {0, 1, 0}, 0, 0});
    v.push_back({{std::nanf(""), 0, 0}, {0, 1, 0}, 0, 0});
    v.push_back({{60, 0, 1}, {0, 1, 0}, 0, 0});
    for (uint32_t i = 6; i < 9; ++i)
        idx.push_back(i);
    // An index past the vertex list is skipped.
    idx.insert(idx.end(), {0, 1, 99});
    MeshList a, b, out;
    a.meshes.push_back(CreateModelMesh(Material{}, idx, v, true));
    b.meshes.push_back(MakeBoxMesh({20, 20, 20}, {30, 30, 30}));
    MeshBoolean boolean;
    boolean.Combine(a.meshes, b.meshes, SolidBooleanOp::Subtract, out.meshes);
    EXPECT_EQ(TriangleCount(out.meshes), 1u);
}

TEST(MeshBoolean, SplitCutsAtThePlaneAndLeavesTouchingTrianglesWhole)
{
    MeshVertex a{{0, 0, 0}, {0, 1, 0}, 0, 0}, b{{10, 0, 0}, {0, 1, 0}, 1, 0},
        c{{0, 0, 10}, {0, 1, 0}, 0, 1};
    Material m;
    CsgPolygon* p = new CsgPolygon(a, b, c, &m, 7);
    p->splitBy = {3};
    SplitCsgPolygon(p, {1, 0, 0, -5}); // x = 5
    int pieces = 0;
    double area = 0;
    for (CsgPolygon* q = p; q; q = q->next, ++pieces) {
        EXPECT_EQ(q->id, 7);
        EXPECT_EQ(q->splitBy, std::vector<int32_t>{3});
        for (const CsgVertex& v : q->v) {
            EXPECT_NEAR(v.u, v.position.x / 10.0, 1e-9); // u interpolated with the position
        }
        area += 0.5 * LengthD(Cross(q->v[1].position - q->v[0].position,
                                     q->v[2].position - q->v[0].position));
    }
    EXPECT_EQ(pieces, 3);
    EXPECT_NEAR(area, 50.0, 1e-9);
    while (p) {
        CsgPolygon* next = p->next;
        delete p;
        p = next;
    }
    // All corners on one side, one of them on the plane: nothing happens.
    CsgPolygon touching(a, b, c, &m, 8);
    SplitCsgPolygon(&touching, {1, 0, 0, -10});
    EXPECT_EQ(touching.next, nullptr);
    EXPECT_EQ(touching.v[1].position.x, 10.0);
}

// Curved operands, many cuts, a subdivided tree: the three results agree with each other as
// volumes must, V(A - B) + V(A n B) = V(A) and V(A u B) = V(A) + V(B) - V(A n B).
TEST(MeshBoolean, TorusVolumesAddUp)
{
    MeshList a, b;
    a.meshes.push_back(MakeTorusMesh({0, 0, 0}, 100, 40, 24));
    b.meshes.push_back(MakeTorusMesh({60, 10, 0}, 100, 40, 24));
    const double va = MeshVolume(a.meshes), vb = MeshVolume(b.meshes);
    ASSERT_GT(va, 0);
    double v[3];
    const SolidBooleanOp ops[3] = {SolidBooleanOp::Union, SolidBooleanOp::Subtract,
                                   SolidBooleanOp::Intersect};
    for (int k = 0; k < 3; ++k) {
        MeshList out;
        MeshBoolean boolean;
        boolean.Combine(a.meshes, b.meshes, ops[k], out.meshes);
        v[k] = MeshVolume(out.meshes);
    }
    EXPECT_GT(v[2], 0.05 * va) << "the tori overlap";
    EXPECT_NEAR(v[1] + v[2], va, 1e-4 * va);
    EXPECT_NEAR(v[0], va + vb - v[2], 1e-4 * va);
}

// Each boolean counts rays with stamps of its own trees: two running at once agree with a run
// alone.
TEST(MeshBoolean, TwoBooleansRunAtOnce)
{
    auto run = [](double* volume) {
        MeshList a, b, out;
        a.meshes.push_back(MakeBoxMesh({0, 0, 0}, {10, 10, 10}));
        b.meshes.push_back(MakeBoxMesh({5, 5, 5}, {15, 15, 15}));
        for (int i = 0; i < 20; ++i) {
            MeshBoolean boolean;
            MeshList r;
            boolean.Combine(a.meshes, b.meshes, SolidBooleanOp::Subtract, r.meshes);
            *volume = MeshVolume(r.meshes);
        }
    };
    double v1 = 0, v2 = 0;
    std::thread t1(run, &v1), t2(run, &v2);
    t1.join();
    t2.join();
    EXPECT_NEAR(v1, 875, 1e-2);
    EXPECT_NEAR(v2, 875, 1e-2);
}

TEST(MeshBoolean, RayStampsNeverMatchFreshTriangles)
{
    MeshList a;
    a.meshes.push_back(MakeBoxMesh({0, 0, 0}, {10, 10, 10}));
    CsgPolygonList list;
    list.AddMesh(a.meshes, 1000);
    CsgTree tree;
    BuildCsgTree(list, tree);
    // Many rays from inside: each attempt must see every triangle afresh.
    for (int i = 0; i < 1000; ++i) {
        int coplanar = 0;
        EXPECT_EQ(tree.CountRayHits({5, 5, 5}, {5, 5, 100}, {0, 0, 1}, coplanar), 1);
    }
    int coplanar = 0;
    EXPECT_EQ(tree.CountRayHits({3, 6, 9.9999}, {3, 6, 100}, {0, 0, 1}, coplanar), 1);
    EXPECT_EQ(coplanar, 1);
}

} // namespace
