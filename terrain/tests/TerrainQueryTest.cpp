#include "core/PickQuery.h"
#include "terrain/tests/TerrainFixture.h"

#include <cmath>

namespace {

class TerrainQuery : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(480, 480);  // 128 x 128 cells of 3.75, 2 x 2 tiles
    }
    PickQuery Pick(const Vec3& start, const Vec3& end, uint32_t flags = PickQuery::Terrain)
    {
        PickQuery q;
        PickQuery::Init(q, start, end, flags);
        return q;
    }
};

}  // namespace

TEST_F(TerrainQuery, HeightInCellIsBilinearNotTheRayTriangles)
{
    terrain.HeightAt(10, 20) = 4;
    terrain.HeightAt(11, 20) = 8;
    terrain.HeightAt(10, 21) = 0;
    terrain.HeightAt(11, 21) = 20;
    EXPECT_FLOAT_EQ(terrain.GetHeightInCell(10, 20, 10, 20), 4);
    EXPECT_FLOAT_EQ(terrain.GetHeightInCell(10, 20, 11, 21), 20);
    // The mean of the corners, though triangle A would give (4 + 20) / 2 = 12 there.
    EXPECT_FLOAT_EQ(terrain.GetHeightInCell(10, 20, 10.5f, 20.5f), 8);
    EXPECT_FLOAT_EQ(terrain.GetHeightInCell(10, 20, 10.25f, 20), 5);

    Vec3 n{9, 9, 9};
    EXPECT_EQ(terrain.GetHeightInCell(128, 3, 128, 3.5f, &n), 0);  // last vertex column: no cell
    EXPECT_EQ(n, (Vec3{0, 1, 0}));
    EXPECT_EQ(terrain.GetHeightInCell(-1, 3, -0.5f, 3.5f, &n), 0);
    EXPECT_EQ(terrain.GetNormalInCell(3, 200, 3, 200), (Vec3{0, 1, 0}));
}

TEST_F(TerrainQuery, NormalsBlendTheCornersAndDecodeEverySignCode)
{
    const Vec3 dirs[] = {{0.6f, 0.8f, 0}, {-0.6f, 0.8f, 0}, {-0.48f, 0.6f, -0.64f}, {0, 0.6f, -0.8f},
                         {0.6f, -0.8f, 0}, {-0.6f, -0.8f, 0}, {-0.48f, -0.6f, -0.64f}, {0, -0.6f, -0.8f}};
    for (const Vec3& d : dirs) {
        const Vec3 back = Terrain::UnpackNormal(PackNormal(d));
        EXPECT_NEAR(back.x, d.x, 0.01f);
        EXPECT_NEAR(back.y, d.y, 0.01f);
        EXPECT_NEAR(back.z, d.z, 0.01f);
    }
}

TEST_F(TerrainQuery, SplitCellAnswersFromItsPolygons)
{
    terrain.HeightAt(5, 5) = 0;
    terrain.HeightAt(6, 5) = 4;
    terrain.HeightAt(5, 6) = 8;
    terrain.HeightAt(6, 6) = 12;
    terrain.SplitCell(5, 5);
    ASSERT_NE(terrain.GetCellPolygons(5, 5), nullptr);
    // The four triangles meet at the centre at the corners' mean.
    EXPECT_NEAR(terrain.GetHeightInCell(5, 5, 5.5f, 5.5f), 6, 1e-4);
    Vec3 n;
    // Inside the triangle over the z = 5 edge: 2 on the edge, rising to 6 at the centre.
    EXPECT_NEAR(terrain.GetHeightInCell(5, 5, 5.5f, 5.1f, &n), 2.8f, 1e-3);
    EXPECT_GT(n.y, 0.0f);  // grid-unit polygon: steep in x, but facing up

    // No split on the last column or row: there is no cell there.
    terrain.SplitCell(128, 5);
    terrain.SplitCell(5, 128);
    EXPECT_EQ(terrain.GetCellPolygons(128, 5), nullptr);

    // A split cell beyond the vertical probe answers 0 with an up normal.
    for (int dc = 0; dc < 2; ++dc)
        for (int dr = 0; dr < 2; ++dr)
            terrain.HeightAt(20 + dc, 20 + dr) = 5000;
    terrain.SplitCell(20, 20);
    EXPECT_EQ(terrain.GetHeightInCell(20, 20, 20.5f, 20.5f, &n), 0);
    EXPECT_EQ(n, (Vec3{0, 1, 0}));
}

TEST_F(TerrainQuery, TileRangeReachesOneCellBeyond)
{
    struct Case
    {
        VertexRect v, tiles;
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {0, 0, 1, 1}},
        {{63, 63, 65, 65}, {0, 0, 2, 2}},
        {{70, 70, 80, 80}, {1, 1, 2, 2}},
        {{5, 5, 5, 9}, {0, 0, 0, 0}},  // empty
        {{0, 0, 129, 129}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrain.GetTileRange(c.v), c.tiles) << c.v.left << "," << c.v.top;
}

TEST_F(TerrainQuery, RayFindsTheSlopeThroughTheTileWalk)
{
    // A plane rising 0.5 per inch in x.
    ShapeGround([](float x, float) { return 0.5f * x; });
    terrain.UpdateBounds();
    const Vec3 start{100, 500, 300}, end{100, -500, 300};
    for (uint32_t flags : {0x10000u, 0x10002u}) {
        PickQuery q = Pick(start, end, flags);
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                terrain.IntersectTile(q, i, j);
        ASSERT_TRUE(q.Hit);
        EXPECT_NEAR(q.HitPoint.y, 50, 1e-3);
        EXPECT_EQ(q.HitObject, &terrain);
        // Without the normals flag the hit carries a zero normal.
        if (!(flags & 0x2)) {
            EXPECT_EQ(q.HitNormal, (Vec3{0, 0, 0}));
        }
    }

    // A slanted ray crossing many cells finds the first surface crossing.
    PickQuery q = Pick({10, 200, 10}, {400, -100, 400});
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            terrain.IntersectTile(q, i, j);
    ASSERT_TRUE(q.Hit);
    EXPECT_NEAR(q.HitPoint.y, 0.5f * q.HitPoint.x, 0.05f);

    // Start and end in one cell next to the tile edge: found by the clipped walk.
    PickQuery edge = Pick({Terrain::TileWidth - 1, 200, 30}, {Terrain::TileWidth - 1, -200, 30});
    terrain.IntersectTile(edge, 0, 0);
    EXPECT_TRUE(edge.Hit);
}

TEST_F(TerrainQuery, GroundPlaneAnswersOnlyOutsideTheLotUnlessFlat)
{
    terrain.UpdateBounds();
    PickQuery level = Pick({-50, 10, -50}, {-60, 10, -60});
    terrain.IntersectGroundPlane(level);
    EXPECT_FALSE(level.Hit);

    PickQuery outside = Pick({-50, 10, -50}, {-50, -10, -50}, PickQuery::Terrain | 0x2u);
    terrain.IntersectGroundPlane(outside);
    ASSERT_TRUE(outside.Hit);
    EXPECT_EQ(outside.HitNormal, (Vec3{0, 1, 0}));
    EXPECT_NEAR(outside.HitDist, 10, 1e-4);

    PickQuery inside = Pick({50, 10, 50}, {50, -10, 50});
    terrain.IntersectGroundPlane(inside);
    EXPECT_FALSE(inside.Hit);
    settings->TerrainResIndex = 1;
    terrain.IntersectRayInRect(inside, {40, 40, 60, 60});
    EXPECT_TRUE(inside.Hit);
}

TEST_F(TerrainQuery, RenderedHeightFollowsTheTilesLevel)
{
    terrain.BuildTilesParallel(terrain.GetGridRect(), true);
    // A bump on an odd vertex: level 4 skips it, level 0 shows it.
    terrain.HeightAt(9, 9) = 2;
    TerrainTile* tile = terrain.GetTile(0, 0);
    tile->maxLevel = 4;
    EXPECT_NEAR(terrain.GetRenderedHeightInCell(9, 9, 9, 9), 0, 1e-4);
    tile->maxLevel = 0;
    EXPECT_NEAR(terrain.GetRenderedHeightInCell(9, 9, 9, 9), 2, 1e-4);
    // A coarse level still follows the coarse vertices.
    terrain.HeightAt(16, 16) = 8;
    tile->maxLevel = 4;
    EXPECT_NEAR(terrain.GetRenderedHeightInCell(16, 16, 16, 16), 8, 1e-3);
    EXPECT_NEAR(terrain.GetRenderedHeightInCell(8, 8, 8, 8), 4, 1e-3);  // half way along the coarse diagonal
}

TEST_F(TerrainQuery, RaysFromFarOffTheGridAreWalkedNotCast)
{
    // Far beyond what a cell number holds, behind the lot, or not a number: no hit, no fault.
    const float far = 2.2e26f;
    const struct
    {
        Vec3 start, end;
    } rays[] = {
        {{far, 500, far}, {far, -500, far}},
        {{-far, 500, 30}, {-far, -500, 30}},
        {{-0.5f, 500, 30}, {-0.5f, -500, 30}},
        {{NAN, 500, 30}, {NAN, -500, 30}},
        // Across the tile from far on either side: the clipped ends round, the walk stays on it.
        {{far, 500, 30}, {-far, 500, 30}},
    };
    for (const auto& r : rays) {
        PickQuery q = Pick(r.start, r.end);
        terrain.IntersectTile(q, 0, 0);
        EXPECT_FALSE(q.Hit) << r.start.x;
    }
    // A ray dropping into an interior cell still takes the short path to its hit.
    PickQuery inside = Pick({100, 500, 30}, {100, -500, 30});
    terrain.IntersectTile(inside, 0, 0);
    EXPECT_TRUE(inside.Hit);
}
