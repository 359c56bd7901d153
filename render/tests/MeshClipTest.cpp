#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"
#include "render/Mesh.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
// (0,0,0) u 0, (10,0,0) u 1, (0,10,0) u 0, normals along x, y and z.
Mesh Triangle(bool weldMode)
{
    Mesh mesh(weldMode);
    mesh.AddTriangle({{0, 0, 0}, {1, 0, 0}, 0, 0}, {{10, 0, 0}, {0, 1, 0}, 1, 0},
                     {{0, 10, 0}, {0, 0, 1}, 0, 1});
    return mesh;
}

Plane MakePlane(Vec3 n, float d)
{
    Vec3Normalize(n);
    return {n, d};
}
} // namespace

TEST(MeshClip, TrianglesAgainstPlanes)
{
    struct Case { const char* what; std::vector<Plane> planes; size_t triangles; };
    const Case cases[] = {
        {"wholly kept", {MakePlane({0, 1, 0}, 1)}, 1},
        {"wholly dropped", {MakePlane({0, 0, 1}, -1)}, 0},
        {"through a vertex and the opposite edge", {MakePlane({1, -1, 0}, 0)}, 1},
        {"one vertex cut off leaves a quadrilateral", {MakePlane({-1, 0, 0}, 5)}, 2},
        {"one vertex on the plane, two beyond", {MakePlane({-1, -1, 0}, 0)}, 0},
        {"two planes: a corner strip", {MakePlane({-1, 0, 0}, 5), MakePlane({0, -1, 0}, 5)}, 2},
    };
    for (const Case& c : cases) {
        for (bool weldMode : {true, false}) {
            Mesh mesh = Triangle(weldMode);
            mesh.ClipByPlanes(c.planes);
            EXPECT_EQ(mesh.indices.size(), c.triangles * 3) << c.what;
            EXPECT_EQ(mesh.Vertices().size(), c.triangles * 3) << c.what;
            for (const MeshVertex& v : mesh.Vertices())
                for (const Plane& p : c.planes)
                    EXPECT_GE(Dot(p.normal, v.position) + p.d, -1e-4f) << c.what;
            if (weldMode && c.triangles > 0) {
                EXPECT_FALSE(mesh.welded) << c.what;
            }
        }
    }
}

TEST(MeshClip, WhollyKeptTriangleKeepsItsVertices)
{
    Mesh mesh = Triangle(false);
    const std::vector<MeshVertex> before = mesh.plainVertices;
    mesh.ClipByPlanes({MakePlane({0, 1, 0}, 1)});
    ASSERT_EQ(mesh.plainVertices.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mesh.plainVertices[i].position, before[i].position);
}

TEST(MeshClip, CrossingHalfwayAveragesEveryAttribute)
{
    // x <= 5 cuts the edge (0,0,0)-(10,0,0) and the edge (10,0,0)-(0,10,0) in their middles.
    Mesh mesh = Triangle(false);
    mesh.ClipByPlanes({MakePlane({-1, 0, 0}, 5)});
    bool found = false;
    for (const MeshVertex& v : mesh.plainVertices) {
        if (v.position == Vec3{5, 0, 0}) {
            found = true;
            EXPECT_FLOAT_EQ(v.u, 0.5f);
            EXPECT_FLOAT_EQ(v.v, 0.0f);
            EXPECT_FLOAT_EQ(v.normal.x, 0.5f) << "not renormalised";
            EXPECT_FLOAT_EQ(v.normal.y, 0.5f);
        }
    }
    EXPECT_TRUE(found);
}

TEST(MeshClip, NoPlanesLeaveTheMeshAsItIs)
{
    for (bool weldMode : {true, false}) {
        Mesh mesh = Triangle(weldMode);
        mesh.welded = weldMode; // as if finished once: must survive untouched
        mesh.ClipByPlanes({});
        EXPECT_EQ(mesh.Vertices().size(), 3u);
        EXPECT_EQ(mesh.indices.size(), 3u);
        EXPECT_EQ(mesh.welded, weldMode);
    }
    MeshVertex square[4] = {};
    std::vector<MeshVertex> out;
    EXPECT_EQ(ClipPolygonByPlanes(square, 4, out, nullptr, 0), 4);
}
