/*
 * Checks SplitMeshIntoTiles, which cuts a mesh along grid lines into one mesh per cell, and
 * MakeMirrorSurface, which turns mesh data and a placement matrix into a surface with a world
 * normal and bounds. Tiles are judged by area and bounds, not by their triangles, so the way a
 * cell is triangulated may change.
 */
#include "render/tests/DeviceFixture.h"

#include "core/Mat4.h"
#include "core/Rect2.h"
#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/MeshTiles.h"
#include "render/MirrorSurface.h"
#include "render/ModelMesh.h"

#include <cmath>

namespace {
MeshVertex At(float x, float z) { return {{x, 0, z}, {0, 1, 0}, x / 100, z / 100}; }

// The plan area of a mesh's triangles.
float PlanArea(const ModelMesh& mesh)
{
    const MeshData& d = *mesh.data;
    float area = 0;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const Vec3 a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                   c = d.vertices[d.indices[i + 2]].position;
        // Half the cross product in the x-z plane. The absolute value makes winding irrelevant,
        // but overlapping triangles count twice.
        area += std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
    }
    return area;
}
} // namespace

TEST(SplitMeshIntoTiles, EveryCellGetsItsPartAndEmptyCellsKeepTheirSlot)
{
    // A 300 x 200 quad over a grid of 3 x 2 cells of 100; one cell beyond it stays empty.
    ModelMesh* quad = CreateModelMesh(Material{}, {0, 1, 2, 0, 2, 3},
                                      {At(0, 0), At(300, 0), At(300, 200), At(0, 200)}, true);
    ASSERT_NE(quad, nullptr);
    // A marker that is only compared, never followed. It tells a slot left alone from one that was
    // set to null.
    ModelMesh* const untouched = reinterpret_cast<ModelMesh*>(0x1);
    std::vector<ModelMesh*> slots(4 * 2, untouched);
    // The slots run row by row, so cell (row, column) is at row * 4 + column. The caller owns the
    // tiles and deletes them below.
    SplitMeshIntoTiles(*quad, slots, 4, 2, Rect2{0, 0, 400, 200}, 100, 100);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(row * 10 + column);
            ModelMesh* tile = slots[row * 4 + column];
            if (column == 3) {
                EXPECT_EQ(tile, untouched);
                continue;
            }
            ASSERT_NE(tile, untouched);
            EXPECT_NEAR(PlanArea(*tile), 100 * 100, 1e-2f);
            const Box3& b = tile->data->bounds;
            EXPECT_NEAR(Box3Min(b).x, column * 100, 1e-3f);
            EXPECT_NEAR(Box3Max(b).z, (row + 1) * 100, 1e-3f);
            DeleteModelMesh(tile);
        }
    }
    // Parts beyond the grid's last line are dropped.
    std::vector<ModelMesh*> one(1, untouched);
    // A single cell of 50 x 50 at the grid's corner keeps 2500 of the quad's 60000 square units.
    SplitMeshIntoTiles(*quad, one, 1, 1, Rect2{0, 0, 300, 200}, 50, 50);
    ASSERT_NE(one[0], untouched);
    EXPECT_NEAR(PlanArea(*one[0]), 50 * 50, 1e-2f);
    DeleteModelMesh(one[0]);
    DeleteModelMesh(quad);
}

TEST_F(DeviceFixture, MirrorSurfacesFaceTheirFirstTriangleInTheWorld)
{
    MeshData mesh;
    // In this order the cross product of the edges (0, 0, 100) and (100, 0, 100) points to +y, so
    // the unmoved triangle faces up.
    mesh.vertices = {At(0, 0), At(0, 100), At(100, 100)};
    EXPECT_EQ(MakeMirrorSurface(kIdentityMatrix, mesh), nullptr);  // no triangle yet
    mesh.indices = {0, 1, 2};
    Mat4 lifted = kIdentityMatrix;
    lifted[13] = 50;  // 50 up
    auto surface = MakeMirrorSurface(lifted, mesh);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->normal.y, 1, 1e-6f);
    // The bounds are in world space: the mesh lies at y = 0 and only the matrix lifts it.
    EXPECT_EQ(surface->boundsMin.y, 50);
    EXPECT_EQ(surface->boundsMax.x, 100);
    EXPECT_EQ(surface->fade, 1.0f);
    ASSERT_NE(surface->geometry, nullptr);
    EXPECT_EQ(surface->geometry->indexCount, 3);
    // A mirrored placement reverses the triangle's winding: the surface still faces up.
    Mat4 mirrored = lifted;
    mirrored[0] = -1;
    EXPECT_NEAR(MakeMirrorSurface(mirrored, mesh)->normal.y, 1, 1e-6f);
    // Indices that name no vertex make nothing.
    mesh.indices = {0, 1, 7};
    EXPECT_EQ(MakeMirrorSurface(kIdentityMatrix, mesh), nullptr);
}
