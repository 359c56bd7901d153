/*
 * Checks how upward-facing triangles are gathered into a host surface, how other triangles are
 * draped over it, and how vertex polygons are clipped to planes. A SurfaceTriangleList is filled
 * first, from raw triangles or from a model's meshes; Mesh::AddDraped then splits its input where
 * the host's planes change and lifts the pieces onto them. The gable serves as host for the
 * draping tests.
 */
#include "core/ClipPolygonByPlanes.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/SurfaceTriangleList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The normal is (0, 1, 0) whatever the slope, so which way a triangle faces depends on the order
// of its indices alone.
MeshVertex Up(float x, float y, float z, float u = 0, float v = 0)
{
    return {{x, y, z}, {0, 1, 0}, u, v};
}

// Two host triangles meeting along the ridge x = 0 of a gable: y = 10 - x/2 for x > 0 and
// y = 10 + x/2 for x < 0, over -20..20 in x and 0..20 in z, both facing up.
void Gable(SurfaceTriangleList& list)
{
    const MeshVertex v[] = {Up(0, 10, 0), Up(0, 10, 20), Up(20, 0, 20), Up(20, 0, 0),
                            Up(-20, 0, 0), Up(-20, 0, 20)};
    // Each half in two triangles.
    const uint32_t i[] = {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 5};
    // The order of the indices matters, as the list drops faces that don't point up. The first
    // triangle's edges (0, 0, 20) and (20, -10, 20) have the cross product (200, 400, 0), which
    // does.
    list.AddTriangles(v, i, 12);
}

float GableHeight(float x) { return 10 - std::fabs(x) / 2; }

} // namespace

TEST(SurfaceTriangleList, KeepsOnlyUpwardFacesWithInwardEdgePlanes)
{
    const MeshVertex v[] = {Up(0, 0, 0), Up(0, 0, 10), Up(10, 0, 0), Up(0, 10, 0)};
    SurfaceTriangleList list;
    const uint32_t up[] = {0, 1, 2};
    const uint32_t down[] = {0, 2, 1};
    // Stands in the x-y plane, so its normal has no y component and it is dropped like the
    // downward one.
    const uint32_t vertical[] = {0, 3, 2};
    list.AddTriangles(v, up, 3);
    list.AddTriangles(v, down, 3);
    list.AddTriangles(v, vertical, 3);
    // Zero and negative index counts add nothing.
    list.AddTriangles(v, up, 0);
    list.AddTriangles(v, up, -3);
    ASSERT_EQ(list.Count(), 1);
    const SurfaceTriangle& t = *list[0];
    EXPECT_FLOAT_EQ(t.facePlane.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(t.planBounds[0], 0);
    EXPECT_FLOAT_EQ(t.planBounds[1], 0);
    EXPECT_FLOAT_EQ(t.planBounds[2], 10);
    EXPECT_FLOAT_EQ(t.planBounds[3], 10);
    // The edge planes are vertical, so the height of 50 makes no difference. The long edge is x +
    // z = 10: 2 + 2 lies within it, 8 + 8 beyond.
    const Vec3 inside{2, 50, 2}, outside{8, 0, 8};
    for (const Plane& p : t.edgePlanes) {
        EXPECT_NEAR(p.normal.y, 0, 1e-6);
        EXPECT_GT(Dot(p.normal, inside) + p.d, 0);
    }
    bool outsideSomewhere = false;
    for (const Plane& p : t.edgePlanes)
        outsideSomewhere |= Dot(p.normal, outside) + p.d < 0;
    EXPECT_TRUE(outsideSomewhere);
}

TEST(SurfaceTriangleList, ModelMeshesOfTheMaterialTypeOnlyHiddenPartsIncluded)
{
    Model model(L"host");
    model.ResetParts();
    Material top, side;
    top.type = 30;
    side.type = 31;
    const std::vector<MeshVertex> v = {Up(0, 6, 0), Up(0, 6, 10), Up(10, 6, 0)};
    auto* hidden = new Part(L"hidden", &model);
    hidden->flags &= ~Part::Visible;
    hidden->AddMeshes({CreateModelMesh(top, {0, 1, 2}, v, true)});
    model.Root()->AddChild(hidden);
    model.Root()->AddMeshes({CreateModelMesh(side, {0, 1, 2}, v, true),
                             CreateModelMesh(top, {0, 1, 2, 0, 2, 1}, v, true)});
    SurfaceTriangleList list;
    list.AddModelMeshes(&model, 30);
    // One triangle from the hidden part and one from the root's mesh of type 30; the mesh of type
    // 31 is passed over.
    EXPECT_EQ(list.Count(), 2); // the downward copy is dropped
    EXPECT_EQ(model.useCount, 0);
    // A damaged index list adds nothing rather than reading past the vertices.
    auto* broken = new Part(L"broken", &model);
    broken->AddMeshes({CreateModelMesh(top, {0, 1, 7}, v, true)});
    model.Root()->AddChild(broken);
    SurfaceTriangleList again;
    again.AddModelMeshes(&model, 30);
    EXPECT_EQ(again.Count(), 2);
    // A null model adds nothing and leaves the earlier triangles in the list.
    list.AddModelMeshes(nullptr, 30);
    EXPECT_EQ(list.Count(), 2);
}

TEST(MeshAddDraped, ATriangleInsideOneHostTriangleIsLiftedOntoItsPlane)
{
    SurfaceTriangleList host;
    Gable(host);
    // Below the diagonal x = z of the eastern half, inside its second triangle.
    const MeshVertex s[] = {Up(8, 0, 2, 0.1f, 0.2f), Up(12, 0, 3, 0.3f, 0.4f),
                            Up(10, 0, 6, 0.5f, 0.6f)};
    const uint32_t i[] = {0, 1, 2};
    Mesh mesh(false);
    mesh.AddDraped(s, i, 3, host);
    ASSERT_EQ(mesh.indices.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        const MeshVertex& v = mesh.Vertices()[mesh.indices[k]];
        EXPECT_FLOAT_EQ(v.position.x, s[k].position.x);
        EXPECT_FLOAT_EQ(v.position.z, s[k].position.z);
        // The source height of 0 is replaced by the host's: the corner at x = 8 rises to 6.
        EXPECT_NEAR(v.position.y, GableHeight(v.position.x), 1e-4);
        EXPECT_FLOAT_EQ(v.u, s[k].u);
        EXPECT_FLOAT_EQ(v.v, s[k].v);
        // The source normal is kept; the slope's own would have a y of about 0.894.
        EXPECT_NEAR(v.normal.y, 1, 1e-5);
    }
}

TEST(MeshAddDraped, ATriangleAcrossTheRidgeComesOutInTwoPiecesOnTheirPlanes)
{
    SurfaceTriangleList host;
    Gable(host);
    const MeshVertex s[] = {Up(-5, 0, 5), Up(-5, 0, 15), Up(5, 0, 10)};
    const uint32_t i[] = {0, 1, 2};
    Mesh mesh(false);
    mesh.AddDraped(s, i, 3, host);
    // A lower bound: the part west of the ridge has four corners and needs more than one triangle.
    ASSERT_GE(mesh.indices.size(), 6u);
    bool east = false, west = false;
    double area = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3& a = mesh.Vertices()[mesh.indices[t]].position;
        const Vec3& b = mesh.Vertices()[mesh.indices[t + 1]].position;
        const Vec3& c = mesh.Vertices()[mesh.indices[t + 2]].position;
        const float cx = (a.x + b.x + c.x) / 3;
        (cx > 0 ? east : west) = true;
        // A piece reaching across the ridge would leave the gable's height at some corner or lose
        // its side, so both halves are checked against the same formula.
        for (const Vec3* p : {&a, &b, &c})
            EXPECT_NEAR(p->y, GableHeight(p->x), 1e-4);
        area += std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
    }
    EXPECT_TRUE(east);
    EXPECT_TRUE(west);
    EXPECT_NEAR(area, 50.0, 1e-3); // the plan area is kept: nothing lost or doubled
}

TEST(MeshAddDraped, NothingOverNoSurfaceAndPartsBeyondTheHostDropped)
{
    SurfaceTriangleList host;
    Gable(host);
    const MeshVertex s[] = {Up(30, 0, 0), Up(30, 0, 10), Up(40, 0, 0),
                            Up(10, 0, 10), Up(30, 0, 10), Up(30, 0, 30)};
    const uint32_t away[] = {0, 1, 2};
    Mesh mesh(false);
    mesh.AddDraped(s, away, 3, host);
    EXPECT_TRUE(mesh.indices.empty());
    SurfaceTriangleList empty;
    mesh.AddDraped(s, away, 3, empty);
    EXPECT_TRUE(mesh.indices.empty());
    // Corners at x = 10, 30 and 30: only the part up to the eave at x = 20 has host below it. The
    // mesh is still empty before this call, so the loop sees this triangle's vertices alone.
    const uint32_t half[] = {3, 4, 5};
    mesh.AddDraped(s, half, 3, host);
    ASSERT_FALSE(mesh.indices.empty());
    for (const MeshVertex& v : mesh.Vertices()) {
        EXPECT_LE(v.position.x, 20 + 1e-4);
        EXPECT_LE(v.position.z, 20 + 1e-4);
    }
}

TEST(ClipVertexPolygonToPlane, AVertexOnThePlaneStays)
{
    const MeshVertex tri[] = {Up(0, 0, 0, 0, 0), Up(4, 0, 0, 1, 0), Up(0, 0, 4, 0, 1)};
    MeshVertex out[6];
    const Plane keepEast{{1, 0, 0}, 0}; // x >= 0: two corners lie on it
    ASSERT_EQ(ClipVertexPolygonToPlane(tri, 3, out, keepEast), 3);
    EXPECT_FLOAT_EQ(out[0].position.x, 0);
    EXPECT_FLOAT_EQ(out[2].position.z, 4);
    const Plane cut{{-1, 0, 0}, 2}; // x <= 2: a corner cut off, u interpolated
    // The corner at x = 4 gives way to two new ones at x = 2, so three corners become four; out
    // needs room for that growth. out[1] lies halfway along the first edge, hence u = 0.5.
    const int n = ClipVertexPolygonToPlane(tri, 3, out, cut);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(out[1].position.x, 2);
    EXPECT_FLOAT_EQ(out[1].u, 0.5f);
    std::vector<MeshVertex> result;
    // x <= 2 and x >= 10 can't both hold, so nothing is left.
    const Plane both[] = {cut, {{1, 0, 0}, -10}};
    EXPECT_EQ(ClipVertexPolygonToPlanes(tri, 3, result, both, 2), 0);
}
