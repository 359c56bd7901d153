/*
 * Cuts small meshes of known shape by planes, by OutlineBsp outlines and by a TriangleTree
 * surface, and checks what is left by vertex count, position or area. Plane clips work on the mesh
 * itself, while outline clips leave the source alone and add to a target mesh. FinishWith clips,
 * hands the result over as ModelMesh objects and leaves the source mesh empty. The caller must
 * release those objects with DeleteModelMesh.
 */
#include "core/ClipPolygonByPlanes.h"
#include "core/Plane.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/TriangleTree.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {
// (0,0,0) u 0, (10,0,0) u 1, (0,10,0) u 0, normals along x, y and z.
Mesh Triangle(bool weldMode)
{
    Mesh mesh(weldMode);
    mesh.AddTriangle({{0, 0, 0}, {1, 0, 0}, 0, 0}, {{10, 0, 0}, {0, 1, 0}, 1, 0},
                     {{0, 10, 0}, {0, 0, 1}, 0, 1});
    return mesh;
}

// The kept side is where dot(normal, point) + d >= 0, so {-1, 0, 0} with 5 keeps x <= 5. Only the
// normal is scaled to length 1; d must already be a distance along that unit normal.
Plane MakePlane(Vec3 n, float d)
{
    Vec3Normalize(n);
    return {n, d};
}
} // namespace

TEST(MeshClip, TrianglesAgainstPlanes)
{
    struct Case { const char* what; std::vector<Plane> planes; size_t triangles; };
    // The triangle's corners are (0,0), (10,0) and (0,10). x >= y leaves (0,0), (10,0), (5,5). x
    // <= 5 leaves (0,0), (5,0), (5,5), (0,10), and y <= 5 after it moves the last corner to (0,5).
    // There (5,5) lies on the second plane and must not be doubled, as a fifth corner would make a
    // third triangle. x + y <= 0 touches a single corner, which makes no triangle.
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
    // Without this flag the test would pass if no vertex lay at (5,0,0) and the checks in the loop
    // never ran. The exact comparison can hold because 5 is exact in a float.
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
    // With a count of 0 the plane pointer may be null. The four zeroed corners coincide and are
    // still all returned.
    EXPECT_EQ(ClipVertexPolygonToPlanes(square, 4, out, nullptr, 0), 4);
}

namespace {
// A 40 x 40 ground quad at y 0 around the origin, in two triangles.
Mesh GroundQuad()
{
    Mesh mesh(true);
    const MeshVertex a{{-20, 0, -20}, {0, 1, 0}, 0, 0}, b{{20, 0, -20}, {0, 1, 0}, 1, 0};
    const MeshVertex c{{20, 0, 20}, {0, 1, 0}, 1, 1}, d{{-20, 0, 20}, {0, 1, 0}, 0, 1};
    mesh.AddTriangle(a, c, b);
    mesh.AddTriangle(a, d, c);
    return mesh;
}

// Half the cross product in x and z, made positive so that winding does not matter. Overlapping
// triangles count twice, so an overlap shows as too large an area. Written as t + 2 < size, the
// loop also copes with an empty index list, where size - 2 would wrap around.
double PlanArea(const Mesh& mesh)
{
    const std::vector<MeshVertex>& v = mesh.Vertices();
    double area = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3& a = v[mesh.indices[t]].position;
        const Vec3& b = v[mesh.indices[t + 1]].position;
        const Vec3& c = v[mesh.indices[t + 2]].position;
        area += std::fabs(double(b.x - a.x) * (c.z - a.z) - double(c.x - a.x) * (b.z - a.z)) / 2;
    }
    return area;
}

std::unique_ptr<OutlineBsp> Square(float x0, float z0, float size, bool keepOutside)
{
    std::vector<Vec2> outline = {{x0, z0}, {x0 + size, z0}, {x0 + size, z0 + size}, {x0, z0 + size}};
    auto tree = std::make_unique<OutlineBsp>();
    tree->Build(outline, -100, 100, keepOutside, 0);
    return tree;
}
} // namespace

TEST(MeshClip, OutlinesKeepTheirSide)
{
    const auto square = Square(0, 0, 10, false);
    const auto apart = Square(100, 100, 5, false); // beside the quad: its bounds decide alone
    const auto hole = Square(-15, -15, 10, true);
    struct Case { const char* what; std::vector<const OutlineBsp*> outlines; int mode; double area; };
    // The quad covers 40 * 40 = 1600 and each 10 x 10 square 100. Mode 1 keeps the inside, mode 0
    // the outside whatever keepOutside says, and mode -1 follows each outline's keepOutside. With
    // square and hole at -1 the hole takes nothing from the 100 left, as the two do not touch; at
    // 0 both are cut out, 1600 - 200 = 1400.
    const Case cases[] = {
        {"no outlines: the whole mesh", {}, 1, 1600},
        {"inside the square", {square.get()}, 1, 100},
        {"the frame around the square", {square.get()}, 0, 1500},
        {"its own side: the inside", {square.get()}, -1, 100},
        {"an outline beside the quad keeps nothing inside it", {apart.get()}, 1, 0},
        {"and everything outside it", {apart.get()}, 0, 1600},
        {"each outline its own side", {square.get(), hole.get()}, -1, 100},
        {"two holes", {square.get(), hole.get()}, 0, 1400},
    };
    const Mesh ground = GroundQuad();
    for (const Case& c : cases) {
        Mesh target(true);
        ground.ClipToOutlines(target, &c.outlines, c.mode);
        EXPECT_NEAR(PlanArea(target), c.area, 1e-3) << c.what;
        EXPECT_EQ(ground.indices.size(), 6u) << "the source is unchanged";
    }
    // A target collects several clips: mode 1 and mode 0 split the source along the outline.
    Mesh both(true);
    const std::vector<const OutlineBsp*> one = {square.get()};
    ground.ClipToOutlines(both, &one, 1);
    ground.ClipToOutlines(both, &one, 0);
    EXPECT_NEAR(PlanArea(both), 1600, 1e-3);
}

TEST(MeshClip, FinishWithOutlinesClearsTheMesh)
{
    const auto square = Square(0, 0, 10, false);
    std::vector<ModelMesh*> meshes;
    Mesh ground = GroundQuad();
    ground.FinishWith(meshes, Material{}, {square.get()});
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_NEAR(meshes[0]->data->bounds.maxX, 10, 1e-4);
    EXPECT_NEAR(meshes[0]->data->bounds.minZ, 0, 1e-4);
    EXPECT_TRUE(ground.indices.empty());
    EXPECT_TRUE(ground.Vertices().empty());
    for (ModelMesh* m : meshes)
        DeleteModelMesh(m);
}

namespace {
// Measures in space, since the upright walls below have no area in PlanArea's plan view.
double SurfaceArea(const std::vector<ModelMesh*>& meshes)
{
    double area = 0;
    for (const ModelMesh* m : meshes)
        for (size_t t = 0; t + 2 < m->data->indices.size(); t += 3) {
            const Vec3 a = m->data->vertices[m->data->indices[t]].position;
            const Vec3 b = m->data->vertices[m->data->indices[t + 1]].position;
            const Vec3 c = m->data->vertices[m->data->indices[t + 2]].position;
            area += 0.5 * double(Length(Cross(b - a, c - a)));
        }
    return area;
}
} // namespace

TEST(MeshClip, FinishWithASurfaceKeepsWhatLiesOnOrAboveIt)
{
    // A floor 100 x 100 at height 0 (two triangles), sloping up to 10 at x 100 in the last case.
    struct Case
    {
        const char* what;
        Vec3 a, b, c, d; // a wall or plate quad
        float slope;     // floor height at x 100
        double kept;
    };
    // The first wall loses its half below 0 and keeps 20 * 10 = 200. Beside the floor, at x 120,
    // nothing is cut and the wall keeps 20 * 20 = 400. The plate at exactly the floor's height
    // counts as on it and stays. The sloped floor rises as x / 10 and cuts the 100 x 10 wall along
    // its diagonal, so 500 remain.
    const Case cases[] = {
        {"a wall inside, 20 high, half under the floor", {40, -10, 20}, {60, -10, 20}, {60, 10, 20}, {40, 10, 20}, 0, 200},
        {"a wall on the floor's edge", {0, -10, 20}, {0, -10, 40}, {0, 10, 40}, {0, 10, 20}, 0, 200},
        {"a wall across the floor's diagonal", {10, -5, 10}, {90, -5, 90}, {90, 5, 90}, {10, 5, 10}, 0, 5 * std::hypot(80.0, 80.0)},
        {"a wall beside the floor", {120, -10, 20}, {140, -10, 20}, {140, 10, 20}, {120, 10, 20}, 0, 400},
        {"a plate lying on the floor", {10, 0, 10}, {10, 0, 30}, {30, 0, 30}, {30, 0, 10}, 0, 400},
        {"a wall over a sloped floor", {0, 0, 50}, {100, 0, 50}, {100, 10, 50}, {0, 10, 50}, 10, 500},
    };
    for (const Case& c : cases) {
        Mesh floor;
        floor.AddQuadMapped({0, 0, 0}, {0, 0, 100}, {100, c.slope, 100}, {100, c.slope, 0}, 1.0f);
        // The tree is filled and then built before the clip uses it, and it must outlive the
        // FinishWith call, which gets only a pointer.
        TriangleTree tree;
        tree.Add(floor.Vertices(), floor.indices);
        tree.Build();
        Mesh wall;
        wall.AddQuadMapped(c.a, c.b, c.c, c.d, 1.0f);
        std::vector<ModelMesh*> meshes;
        wall.FinishWith(meshes, Material{}, {}, &tree);
        // Within the cut's thousandth of an inch along 100 inches.
        EXPECT_NEAR(SurfaceArea(meshes), c.kept, 0.2) << c.what;
        EXPECT_TRUE(wall.indices.empty()) << c.what;
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
    }
}
