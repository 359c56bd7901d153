#include "terrain/tests/TerrainFixture.h"

#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

struct P
{
    int x, z;
};
P At(int32_t i) { return {i % 65, i / 65}; }

// Twice the signed area; negative is clockwise seen from above (x right, z up).
long Cross(P a, P b, P c) { return static_cast<long>(b.x - a.x) * (c.z - a.z) - static_cast<long>(b.z - a.z) * (c.x - a.x); }

// Edge vertices of one tile side used by a list, and whether every edge there is one cell long.
std::set<int> SideVertices(const std::vector<int32_t>& list, int side)
{
    std::set<int> used;
    for (int32_t i : list) {
        const P p = At(i);
        const bool on = side == 0 ? p.x == 0 : side == 1 ? p.x == 64 : side == 2 ? p.z == 64 : p.z == 0;
        if (on)
            used.insert(side < 2 ? p.z : p.x);
    }
    return used;
}

}  // namespace

TEST(TerrainIndexList, EveryVariantCoversTheTileClockwise)
{
    const int expectedPlain[5] = {8192, 2048, 512, 128, 32};
    std::vector<int32_t> list;
    for (int level = 0; level <= 4; ++level) {
        const int s = 1 << level;
        for (int flags = 0; flags < (level == 0 ? 1 : 16); ++flags) {
            Terrain::BuildIndexList(level, flags, list);
            ASSERT_EQ(list.size() % 3, 0u);
            if (flags == 0) {
                EXPECT_EQ(static_cast<int>(list.size() / 3), expectedPlain[level]);
            }
            long area = 0;
            // Every inner edge is shared by exactly two triangles in opposite directions, every
            // border edge used once: the surface is closed inside and has no cracks.
            std::map<std::pair<int, int>, int> edges;
            for (size_t k = 0; k < list.size(); k += 3) {
                const long c = Cross(At(list[k]), At(list[k + 1]), At(list[k + 2]));
                ASSERT_LT(c, 0) << level << "/" << flags;
                area -= c;
                for (int e = 0; e < 3; ++e)
                    ++edges[{list[k + e], list[k + (e + 1) % 3]}];
            }
            EXPECT_EQ(area, 2L * 64 * 64) << level << "/" << flags;
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1);
                if (edges.count({edge.second, edge.first}))
                    continue;
                const P a = At(edge.first), b = At(edge.second);
                const bool border = (a.x == b.x && (a.x == 0 || a.x == 64)) || (a.z == b.z && (a.z == 0 || a.z == 64));
                EXPECT_TRUE(border) << "open inner edge at level " << level << " flags " << flags;
            }
            for (int side = 0; side < 4; ++side) {
                const bool flagged = flags & (1 << side);
                EXPECT_EQ(static_cast<int>(SideVertices(list, side).size()), flagged || level == 0 ? 65 : 64 / s + 1)
                    << level << "/" << flags << " side " << side;
            }
        }
    }
}

TEST(TerrainIndexList, StitchedLevelOneKeepsItsInteriorCoarse)
{
    std::vector<int32_t> list;
    Terrain::BuildIndexList(1, 15, list);
    // Triangles whose three vertices all lie at even positions between 2 and 62 are the interior.
    int interior = 0;
    for (size_t k = 0; k < list.size(); k += 3) {
        bool inside = true;
        for (int e = 0; e < 3; ++e) {
            const P p = At(list[k + e]);
            inside = inside && p.x >= 2 && p.x <= 62 && p.z >= 2 && p.z <= 62;
        }
        interior += inside;
    }
    EXPECT_EQ(interior, 2 * 30 * 30);
}

TEST(TerrainIndexList, LevelFollowsHeightRangeAndSteepness)
{
    const float c8 = std::cos(8 * 3.14159265f / 180), c10 = std::cos(10 * 3.14159265f / 180),
                c13 = std::cos(13 * 3.14159265f / 180);
    struct Case
    {
        float range, up;
        int level;
    };
    const Case cases[] = {{0, 1, 4}, {3.9f, 0.999f, 4}, {0, c8, 3}, {5, c10, 3}, {5, c13, 2},
                          {15, 0.96f, 2}, {20, 0.93f, 1}, {24, 1, 0}, {1, 0.5f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Terrain::LevelForShape(c.range, c.up), c.level) << c.range << " " << c.up;
}

namespace {
class TerrainTiles : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(480, 480);  // 2 x 2 tiles
    }
};
}  // namespace

TEST_F(TerrainTiles, FlatTilesShareTheirStreams)
{
    for (int r = 0; r <= 64; ++r)
        for (int c = 0; c <= 64; ++c)
            terrain.HeightAt(c, r) = 7.5f;
    TerrainTile& tile = *terrain.GetTile(0, 0);
    terrain.BuildTile(tile, 0, 0, false);
    EXPECT_EQ(tile.maxLevel, 4);
    EXPECT_FLOAT_EQ(tile.origin.y, 7.5f);
    EXPECT_TRUE(tile.surface.empty());
    EXPECT_FALSE(tile.custom);

    // One border normal tilted 8 degrees by the slope next door: a stream of its own.
    const float a = 8 * 3.14159265f / 180;
    terrain.Normals()[64 + 30 * terrain.VertexCountX()] = PackNormal({std::sin(a), std::cos(a), 0});
    terrain.BuildTile(tile, 0, 0, false);
    EXPECT_EQ(tile.maxLevel, 3);
    EXPECT_FLOAT_EQ(tile.origin.y, 0);
    EXPECT_EQ(tile.surface.size(), 65u * 65u);

    // The neighbour falls from the shared 7.5 edge to 0.
    TerrainTile& next = *terrain.GetTile(1, 0);
    terrain.BuildTile(next, 1, 0, false);
    EXPECT_EQ(next.surface.size(), 65u * 65u);
    EXPECT_EQ(next.maxLevel, 3);
    EXPECT_FLOAT_EQ(next.bounds.maxY, 7.5f);
    EXPECT_FLOAT_EQ(next.bounds.minY, 0);

    // The whole lot flat: shared streams everywhere.
    terrain.BuildTile(next, 1, 0, true);
    EXPECT_EQ(next.maxLevel, 4);
    EXPECT_TRUE(next.surface.empty());
}

TEST_F(TerrainTiles, SplitCellsMakeACustomTileWithoutHoles)
{
    terrain.HeightAt(10, 10) = 3;
    terrain.SplitCell(10, 10);
    TerrainTile& tile = *terrain.GetTile(0, 0);
    terrain.BuildTile(tile, 0, 0, false);
    EXPECT_TRUE(tile.custom);
    EXPECT_EQ(tile.maxLevel, 0);
    // 4095 plain cells and the four triangles of the split one.
    EXPECT_EQ(tile.indices.size(), 4095u * 6 + 4 * 3);
    // The split cell's corners weld to the grid vertices; only its centre is new.
    EXPECT_EQ(tile.positions.size(), 65u * 65u + 1);
    EXPECT_EQ(tile.surface.size(), tile.positions.size());

    // Thousands of split cells with many points each: every one is drawn, none left open.
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            terrain.HeightAt(c, r) = static_cast<float>((c * 7 + r * 13) % 5);
            terrain.SplitCell(c, r);
            CellPolygons* cell = terrain.GetCellPolygons(c, r);
            // Fan each triangle into more points so that the tile outgrows 65,000 vertices.
            for (std::vector<Vec3>& poly : cell->polygons) {
                const Vec3 a = poly[0], b = poly[1], m = poly[2];
                poly.clear();
                for (int k = 0; k <= 12; ++k)
                    poly.push_back(a + (b - a) * (k / 12.0f));
                poly.push_back(m);
            }
        }
    }
    terrain.BuildTile(tile, 0, 0, false);
    EXPECT_GT(tile.positions.size(), 65000u);
    EXPECT_EQ(tile.indices.size(), 4096u * 4 * 12 * 3);
}

TEST_F(TerrainTiles, RebuildOfARangeTouchesOnlyItsTiles)
{
    ShapeGround([](float x, float z) { return 0.05f * x + 0.02f * z; });
    terrain.ComputeNormals(false);
    terrain.BuildTilesParallel(terrain.GetGridRect(), false);
    const uint32_t before[4] = {terrain.GetTile(0, 0)->generation, terrain.GetTile(1, 0)->generation,
                                terrain.GetTile(0, 1)->generation, terrain.GetTile(1, 1)->generation};
    terrain.BuildTilesParallel({100, 100, 110, 110}, false);
    EXPECT_EQ(terrain.GetTile(0, 0)->generation, before[0]);
    EXPECT_EQ(terrain.GetTile(1, 1)->generation, before[3] + 1);
    EXPECT_EQ(terrain.GetTile(1, 1)->surface.size(), 65u * 65u);
}

TEST_F(TerrainTiles, NeighboursAtOtherLevelsStitchTheirSides)
{
    // Without a render every tile counts as visible.
    terrain.GetTile(0, 0)->maxLevel = 2;
    terrain.GetTile(1, 0)->maxLevel = 2;
    terrain.GetTile(0, 1)->maxLevel = 4;
    terrain.GetTile(1, 1)->maxLevel = 0;
    terrain.PrepareTilesForRender();
    EXPECT_EQ(terrain.GetTile(0, 0)->drawLevel, 2);
    // (0, 0): its right neighbour draws at its own level, the next row at 4; the grid's border
    // compares with the tile itself, so no bit there.
    EXPECT_EQ(terrain.GetTile(0, 0)->edgeFlags, 4);
    EXPECT_EQ(terrain.GetTile(1, 0)->edgeFlags, 4);
    EXPECT_EQ(terrain.GetTile(0, 1)->edgeFlags, 2 | 8);
    EXPECT_EQ(terrain.GetTile(1, 1)->edgeFlags, 0);  // level 0 is full resolution everywhere

    // A culled neighbour is no neighbour.
    terrain.GetTile(0, 1)->drawLevel = 5;
    terrain.SelectVisibleTiles({0, 0, 2, 1});
    EXPECT_EQ(terrain.GetTile(0, 0)->edgeFlags, 0);
}

TEST_F(TerrainTiles, ParallelGroupsBuildWhatOneThreadBuilds)
{
    // 15 tiles a row: one group of eight, one of four, a pair and a single tile.
    MakeLot(3840, 480);
    ASSERT_EQ(terrain.TileCountX(), 15);
    ShapeGround([](float x, float z) { return 20 * std::sin(x * 0.01f) + 0.03f * z; });
    for (int c = 100; c < 140; c += 3)
        terrain.SplitCell(c, 70);
    terrain.ComputeNormals(false);
    terrain.BuildTilesParallel(terrain.GetGridRect(), false);
    // What a build leaves on the CPU side; the GPU geometry is the tile's own.
    struct Built {
        bool custom;
        int maxLevel;
        decltype(TerrainTile::indices) indices;
        decltype(TerrainTile::positions) positions;
        decltype(TerrainTile::surface) surface;
        Box3 bounds;
    };
    std::vector<Built> parallel;
    for (int j = 0; j < terrain.TileCountZ(); ++j)
        for (int i = 0; i < terrain.TileCountX(); ++i) {
            const TerrainTile& t = *terrain.GetTile(i, j);
            parallel.push_back({t.custom, t.maxLevel, t.indices, t.positions, t.surface, t.bounds});
        }
    size_t k = 0;
    for (int j = 0; j < terrain.TileCountZ(); ++j) {
        for (int i = 0; i < terrain.TileCountX(); ++i, ++k) {
            TerrainTile& tile = *terrain.GetTile(i, j);
            terrain.BuildTile(tile, i, j, false);
            const Built& p = parallel[k];
            SCOPED_TRACE(testing::Message() << "tile " << i << ", " << j);
            EXPECT_EQ(p.custom, tile.custom);
            EXPECT_EQ(p.maxLevel, tile.maxLevel);
            EXPECT_EQ(p.indices, tile.indices);
            ASSERT_EQ(p.positions.size(), tile.positions.size());
            ASSERT_EQ(p.surface.size(), tile.surface.size());
            for (size_t v = 0; v < p.surface.size(); ++v) {
                ASSERT_EQ(p.surface[v].height, tile.surface[v].height) << v;
                ASSERT_EQ(p.surface[v].normal, tile.surface[v].normal) << v;
            }
            EXPECT_EQ(p.bounds.minY, tile.bounds.minY);
            EXPECT_EQ(p.bounds.maxY, tile.bounds.maxY);
        }
    }
    EXPECT_TRUE(terrain.GetTile(100 / 64, 70 / 64)->custom);
}
