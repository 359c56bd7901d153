/*
 * Cuts a flat quad along a grid and checks that each cell receives one piece, that the piece stays
 * within its cell and that no area is lost. The pieces are meshes of their own, deleted separately
 * from the source.
 */
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/ModelMesh.h"
#include "render/SplitMeshByGrid.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SplitMeshByGrid, PiecesFollowTheCellsAndKeepTheArea)
{
    // A 30 x 10 quad over a grid of 2 x 1 cells of 20 x 20 from (-5, -5).
    const std::vector<MeshVertex> vertices{{{0, 0, 0}, {0, 1, 0}, 0, 0},
                                           {{30, 0, 0}, {0, 1, 0}, 1, 0},
                                           {{30, 0, 10}, {0, 1, 0}, 1, 1},
                                           {{0, 0, 10}, {0, 1, 0}, 0, 1}};
    ModelMesh* mesh = CreateModelMesh(Material(), {0, 1, 2, 0, 2, 3}, vertices, true);
    ASSERT_NE(mesh, nullptr);
    std::vector<std::vector<ModelMesh*>> cells;
    SplitMeshByGrid(*mesh, cells, 2, 1, -5, -5, 20, 20);
    ASSERT_EQ(cells.size(), 2u);
    float areas[2] = {0, 0};
    for (size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(cells[c].size(), 1u);
        const auto& vs = cells[c][0]->data->vertices;
        const auto& is = cells[c][0]->data->indices;
        for (size_t k = 0; k + 2 < is.size(); k += 3) {
            const Vec3 u = vs[is[k + 1]].position - vs[is[k]].position, w = vs[is[k + 2]].position - vs[is[k]].position;
            // Half the cross product in plan. The cells meet at x = 15, so each piece is 15 x 10,
            // the 150 expected below.
            areas[c] += 0.5f * std::fabs(u.x * w.z - u.z * w.x);
        }
        for (const MeshVertex& v : vs) {
            // Cell 0 runs from -5 to 15 and cell 1 from 15 to 35, with a small allowance for
            // rounding.
            EXPECT_GE(v.position.x, -5.0f + 20.0f * float(c) - 1e-4f);
            EXPECT_LE(v.position.x, 15.0f + 20.0f * float(c) + 1e-4f);
        }
        DeleteModelMesh(cells[c][0]);
    }
    EXPECT_NEAR(areas[0], 150.0f, 1e-3f);
    EXPECT_NEAR(areas[1], 150.0f, 1e-3f);
    DeleteModelMesh(mesh);
}
