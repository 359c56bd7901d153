// Plan fills: one outline triangulated facing up, and generated meshes merged into one fill.
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "plan/dimensions/BuildPlanUnionGeom.h"

#include "core/Mat4.h"
#include "core/MathConst.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/ModelMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Twice the plan area the triangles cover, signed positive when they face up.
double FacingArea(const PlanShapeTriangles& fill)
{
    double area = 0.0;
    for (size_t t = 0; t + 2 < fill.indices.size(); t += 3) {
        const PlanVertex& a = fill.vertices[fill.indices[t]];
        const PlanVertex& b = fill.vertices[fill.indices[t + 1]];
        const PlanVertex& c = fill.vertices[fill.indices[t + 2]];
        // Seen from above (y up, plan in x-z), counter-clockwise is (c - a) x (b - a) along y > 0.
        area += double(c.x - a.x) * (b.z - a.z) - double(c.z - a.z) * (b.x - a.x);
    }
    return area;
}

const std::vector<Vec3> kSquare{{0, 5, 0}, {0, 6, 100}, {100, 7, 100}, {100, 8, 0}};

TEST(PlanShapeGeom, ClockwiseOrNotTheFillFacesUpWithTheSameTriangles)
{
    PlanShapeTriangles forward, backward;
    ASSERT_TRUE(TriangulatePlanShape(kSquare, kIdentityMatrix, 0.0f, forward));
    std::vector<Vec3> reversed(kSquare.rbegin(), kSquare.rend());
    ASSERT_TRUE(TriangulatePlanShape(reversed, kIdentityMatrix, 0.0f, backward));
    EXPECT_EQ(forward.indices.size(), 6u);
    EXPECT_NEAR(std::fabs(FacingArea(forward)), 20000.0, 1e-3);
    ASSERT_EQ(forward.vertices.size(), backward.vertices.size());
    ASSERT_EQ(forward.indices, backward.indices);
    for (size_t i = 0; i < forward.vertices.size(); ++i) {
        EXPECT_EQ(forward.vertices[i].x, backward.vertices[i].x);
        EXPECT_EQ(forward.vertices[i].z, backward.vertices[i].z);
    }
    // Both wind alike, the way a counter-clockwise outline does.
    EXPECT_EQ(FacingArea(forward) > 0, FacingArea(backward) > 0);
}

TEST(PlanShapeGeom, ElevationMappingAndSimplification)
{
    // A point on the middle of an edge goes; the mapping's first two columns give u and v.
    std::vector<Vec3> outline{{0, 5, 0}, {50, 5, 0}, {100, 5, 0}, {100, 5, 100}, {0, 5, 100}};
    Mat4 mapping = kIdentityMatrix;
    mapping.m[0] = 1.0f / 36; // u from x
    mapping.m[1] = 0.0f;
    mapping.m[9] = 1.0f / 48; // v from z
    mapping.m[5] = 0.0f;
    mapping.m[12] = 0.25f;
    mapping.m[13] = 2.0f;
    PlanShapeTriangles fill;
    ASSERT_TRUE(TriangulatePlanShape(outline, mapping, 30.0f, fill));
    EXPECT_EQ(fill.vertices.size(), 4u);
    for (const PlanVertex& v : fill.vertices) {
        EXPECT_EQ(v.y, 30.0f);
        EXPECT_FLOAT_EQ(v.u, v.x / 36 + 0.25f);
        EXPECT_FLOAT_EQ(v.v, v.z / 48 + 2.0f);
    }
    // kNone keeps each point's own height.
    ASSERT_TRUE(TriangulatePlanShape(kSquare, kIdentityMatrix, kNone, fill));
    for (const PlanVertex& v : fill.vertices)
        EXPECT_TRUE(v.y >= 5.0f && v.y <= 8.0f) << v.y;
}

TEST(PlanShapeGeom, NothingToFill)
{
    PlanShapeTriangles fill;
    EXPECT_FALSE(TriangulatePlanShape({}, kIdentityMatrix, 0.0f, fill));
    EXPECT_FALSE(TriangulatePlanShape({{0, 0, 0}, {10, 0, 0}}, kIdentityMatrix, 0.0f, fill));
    // All on one line: simplified away.
    EXPECT_FALSE(TriangulatePlanShape({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, kIdentityMatrix, 0.0f, fill));
    EXPECT_TRUE(fill.vertices.empty() && fill.indices.empty());
    // Without a device there is no GPU geometry, and no crash.
    EXPECT_EQ(BuildPlanShapeGeom(kSquare, kIdentityMatrix, 0.0f), nullptr);
}

TEST(PlanShapeGeom, CrossingOutlineKeepsTheNewCorners)
{
    // A bow tie: the tessellator adds the crossing point, which becomes a plan vertex too.
    PlanShapeTriangles fill;
    ASSERT_TRUE(TriangulatePlanShape({{0, 0, 0}, {100, 0, 100}, {100, 0, 0}, {0, 0, 100}}, kIdentityMatrix, 0.0f,
                                     fill));
    EXPECT_EQ(fill.vertices.size(), 5u);
    for (uint32_t i : fill.indices)
        EXPECT_LT(i, fill.vertices.size());
}

ModelMesh* Quad(float x0, float x1, float v0)
{
    const std::vector<MeshVertex> vertices{{{x0, 0, 0}, {0, 1, 0}, x0, v0},
                                           {{x0, 0, 10}, {0, 1, 0}, x0, v0 + 1},
                                           {{x1, 0, 10}, {0, 1, 0}, x1, v0 + 1},
                                           {{x1, 0, 0}, {0, 1, 0}, x1, v0}};
    return CreateModelMesh(Material{}, {0, 1, 2, 0, 2, 3}, vertices, true);
}

TEST(PlanUnionGeom, MeshesMergeAndWeldWhereTheyMeet)
{
    ModelMesh* a = Quad(0, 10, 0);
    ModelMesh* b = Quad(10, 20, 0);
    ModelMesh* c = Quad(20, 30, 5); // meets b in position only: its corners stay apart
    ASSERT_TRUE(a && b && c);
    PlanShapeTriangles fill;
    ASSERT_TRUE(MergePlanUnion({a, b, c}, fill));
    EXPECT_EQ(fill.indices.size(), 18u);
    EXPECT_EQ(fill.vertices.size(), 10u);
    for (uint32_t i : fill.indices)
        ASSERT_LT(i, fill.vertices.size());
    const PlanVertex& last = fill.vertices[fill.indices.back()];
    EXPECT_EQ(last.x, 30.0f);
    EXPECT_EQ(last.v, 5.0f);

    EXPECT_FALSE(MergePlanUnion({}, fill));
    EXPECT_FALSE(MergePlanUnion({nullptr}, fill));
    EXPECT_TRUE(fill.vertices.empty());
    EXPECT_EQ(BuildPlanUnionGeom({a}), nullptr);
    DeleteModelMesh(a);
    DeleteModelMesh(b);
    DeleteModelMesh(c);
}

} // namespace
