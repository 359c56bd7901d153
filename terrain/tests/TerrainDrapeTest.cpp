/*
 * Checks how flat meshes are laid onto the terrain and how the ground under outlines is cut out.
 * The tests shape the ground first, through vertex heights or split cells, then call the terrain
 * and compare the result with the same height function or with hand-computed areas. Meshes are
 * passed around as plain pointers, so each test hands its own back to Free when done. Outline
 * trees stay owned by the test while the terrain gets bare pointers to them.
 */
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "shape/kernels/OutlineBsp.h"
#include "terrain/tests/TerrainFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 240-inch lot: 64 x 64 cells of 3.75 inches.
class Drape : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(240, 240);
    }
    // A flat quad over [x0, x1] x [z0, z1] at height y.
    static ModelMesh* Quad(float x0, float z0, float x1, float z1, float y)
    {
        // The indices wind both triangles so that their geometric normals point up, in agreement
        // with the (0, 1, 0) stored in the vertices.
        const std::vector<MeshVertex> v = {{{x0, y, z0}, {0, 1, 0}, 0, 0},
                                           {{x1, y, z0}, {0, 1, 0}, 1, 0},
                                           {{x1, y, z1}, {0, 1, 0}, 1, 1},
                                           {{x0, y, z1}, {0, 1, 0}, 0, 1}};
        return CreateModelMesh(Material{}, {0, 2, 1, 0, 3, 2}, v, true);
    }
    // Deletes the meshes and empties the list. The clearing matters where a list is used again:
    // old pointers would otherwise be left dangling and the list would not test as empty.
    static void Free(std::vector<ModelMesh*>& meshes)
    {
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
        meshes.clear();
    }
};

}  // namespace

TEST_F(Drape, StepFollowsFlatness)
{
    std::vector<ModelMesh*> meshes = {Quad(20, 20, 200, 200, 0)};
    EXPECT_EQ(terrain.GetDrapeStep(meshes), 8);
    struct Case
    {
        float amplitude;
        int step;
    };
    // A bump in the middle of the rectangle, away from its corners.
    for (const Case& c : {Case{1.5f, 8}, Case{3, 4}, Case{6, 3}, Case{12, 2}, Case{20, 1}}) {
        // Each pass overwrites the same vertex, so bumps do not add up. Vertex 30 lies at 112.5
        // inches, well inside the 20..200 rectangle. The higher the bump, the finer the step: 1.5
        // still allows 8, while 20 forces 1.
        terrain.HeightAt(30, 30) = c.amplitude;
        EXPECT_EQ(terrain.GetDrapeStep(meshes), c.step) << c.amplitude;
    }
    // With the bump gone the heights are flat again, so the step of 1 that follows comes from the
    // split cell alone.
    terrain.HeightAt(30, 30) = 0;
    terrain.SplitCell(20, 20);
    EXPECT_EQ(terrain.GetDrapeStep(meshes), 1);
    // A small rectangle limits the step.
    std::vector<ModelMesh*> small = {Quad(100, 100, 105, 105, 0)};
    // The split cell covers 75 to 78.75 inches, outside this rectangle, so it does not force the
    // step to 1. The span 100..105 touches cells 26.7 to 28, which means vertices 26, 27 and 28.
    EXPECT_EQ(terrain.GetDrapeStep(small), 3);  // three vertices wide
    Free(meshes);
    Free(small);
}

TEST_F(Drape, VerticesLandOnTheGroundOrKeepTheirHeight)
{
    ShapeGround([](float x, float) { return 0.25f * x; });
    for (bool keep : {false, true}) {
        // The quad starts at x = -30, off the lot, to show that the part without ground is cut
        // away. Its height of 6 is dropped when keep is false and added to the ground when keep is
        // true: at x = 40 that gives 10 or 16.
        std::vector<ModelMesh*> meshes = {Quad(-30, 20, 100, 60, 6)};
        const int step = terrain.DrapeMeshes(meshes, keep);
        EXPECT_GE(step, 1);
        ASSERT_EQ(meshes.size(), 1u);
        const MeshData& data = *meshes[0]->data;
        float minX = 1e9f;
        for (const MeshVertex& v : data.vertices) {
            EXPECT_NEAR(v.position.y, 0.25f * v.position.x + (keep ? 6 : 0), 1e-3) << v.position.x;
            minX = std::min(minX, v.position.x);
        }
        EXPECT_GE(minX, 0);  // nothing at negative x
        // The flat quad has 6 indices, so more than that means it was subdivided. It also rules
        // out an empty mesh, which would slip through the loop and the minX check.
        EXPECT_GT(data.indices.size(), 6u);
        Free(meshes);
    }
}

TEST_F(Drape, SplitCellsDrapeOntoTheirPolygons)
{
    // The height goes in before the split, because a split cell is described by its polygons and
    // not by its corner vertex.
    terrain.HeightAt(10, 10) = 8;
    terrain.SplitCell(10, 10);
    // Cell 10 spans 37.5 to 41.25 inches, so the quad covers it whole and reaches into its
    // neighbours.
    std::vector<ModelMesh*> meshes = {Quad(36, 36, 42, 42, 0)};
    EXPECT_EQ(terrain.DrapeMeshes(meshes, false), 1);
    ASSERT_EQ(meshes.size(), 1u);
    for (const MeshVertex& v : meshes[0]->data->vertices) {
        const float gx = v.position.x / Terrain::CellWidth, gz = v.position.z / Terrain::CellDepth;
        EXPECT_NEAR(v.position.y, terrain.GetHeightInCell(static_cast<int>(gx), static_cast<int>(gz), gx, gz), 1e-3);
    }
    Free(meshes);
}

namespace {
// Builds the tree of an axis-aligned square whose lowest corner is (x0, z0). The caller must keep
// the result alive while its bare pointer is in use.
std::unique_ptr<OutlineBsp> SquareTree(float x0, float z0, float size)
{
    std::vector<Vec2> outline = {{x0, z0}, {x0 + size, z0}, {x0 + size, z0 + size}, {x0, z0 + size}};
    auto tree = std::make_unique<OutlineBsp>();
    tree->Build(outline, -3600, 3600, false, 0);
    return tree;
}

// Adds up the shoelace area of each polygon seen from above. Taking the absolute value per polygon
// keeps opposite windings from cancelling, and overlapping pieces would be counted twice and show
// up as too large a sum.
double PlanArea(const std::vector<std::vector<Vec3>>& polygons)
{
    double area = 0;
    for (const std::vector<Vec3>& p : polygons) {
        double twice = 0;
        // j trails i and starts at the last point, so the closing edge is included. An empty
        // polygon never enters the loop and adds 0.
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
            twice += double(p[j].x) * p[i].z - double(p[i].x) * p[j].z;
        area += std::fabs(twice) / 2;
    }
    return area;
}
}  // namespace

// The surface under outlines: only the ground inside every outline, on the ground's heights.
TEST_F(Drape, SurfaceInsideEveryOutline)
{
    ShapeGround([](float x, float) { return x / 10; });
    const auto a = SquareTree(30, 30, 60);  // 30..90
    const auto b = SquareTree(60, 40, 60);  // 60..120 x 40..100: overlap 30 x 50
    std::vector<std::vector<Vec3>> pieces;
    terrain.GetSurfaceInOutlines({0, -100, 0, 240, 100, 240}, {a.get(), b.get()}, pieces);
    // The squares share x 60..90 and z 40..90, so the pieces must add up to 1500.
    EXPECT_NEAR(PlanArea(pieces), 30 * 50, 1e-2);
    for (const std::vector<Vec3>& piece : pieces)
        for (const Vec3& p : piece)
            EXPECT_NEAR(p.y, p.x / 10, 1e-3);

    Mat4 texture = kIdentityMatrix;
    std::vector<ModelMesh*> meshes;
    terrain.BuildSurfaceMesh(meshes, {a.get(), b.get()}, Material{}, texture, 0.5f, -9999999);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_NEAR(meshes[0]->data->bounds.minX, 60, 1e-3);
    // The ground is highest at the overlap's right side, x = 90, where it is 9.
    EXPECT_NEAR(meshes[0]->data->bounds.maxY, 9 + 0.5f, 1e-3) << "raised by the offset";
    Free(meshes);
    // A minimum top above the highest ground point builds nothing.
    terrain.BuildSurfaceMesh(meshes, {a.get(), b.get()}, Material{}, texture, 0, 100);
    EXPECT_TRUE(meshes.empty());
}
