/*
 * Builds terrain geometry on a headless device and reads the buffers back to compare them with the
 * data on the CPU side. SetLotSize makes the shared streams and index sets, the build calls then
 * fill tiles, skirt and outer ring, and the plan pieces are made on request for a given pixel
 * size. Buffer identity is tested as much as content: flat tiles share streams, changed tiles own
 * theirs, and plan pieces survive while their size holds. Releasing the grid must make the getters
 * return null.
 */
#include "platform/gpu/GpuBuffer.h"
#include "render/Geom.h"
#include "render/tests/DeviceFixture.h"
#include "settings/Settings.h"
#include "terrain/Terrain.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A 2 x 2-tile lot on a headless device.
class TerrainGpu : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        settings = std::make_unique<Settings>();
        settings->TerrainResIndex = 4;
        // Created last, once the device and the settings it works with exist.
        terrain = std::make_unique<Terrain>();
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the terrain drops its GPU buffers while the device is still
        // alive, and the settings go after the terrain that used them.
        terrain.reset();
        settings.reset();
        DeviceFixture::TearDown();
    }
    // Copies count elements from the start of the buffer into a vector. The bytes are taken as
    // they are, so T must be a plain type with exactly the buffer's layout, and count must not
    // exceed what the buffer holds.
    template <class T> std::vector<T> ReadBack(gpu::Buffer* buffer, size_t count)
    {
        std::vector<T> out(count);
        m_context->ReadBuffer(buffer, 0, static_cast<uint32_t>(count * sizeof(T)), out.data());
        return out;
    }
    // The whole lot changed: tiles, skirt and ring.
    void RebuildAll()
    {
        // The grid rectangle covers the full lot, so the three builders below work on the same
        // region.
        const VertexRect all = terrain->GetGridRect();
        terrain->BuildTilesParallel(all, false);
        terrain->BuildSkirt(all);
        terrain->BuildOuterGround(all);
    }
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Terrain> terrain;
};

}  // namespace

TEST_F(TerrainGpu, IndexSetsHoldEachVariantsListOverTheSharedStreams)
{
    terrain->SetLotSize(480, 480);
    const TileRenderGeom* shared = terrain->GetIndexSet(0, 0);
    ASSERT_NE(shared, nullptr);
    ASSERT_TRUE(shared->vertexBuffer && shared->heightBuffer && shared->indexBuffer);
    // A tile of 64 x 64 cells has 65 vertices along each side, 4225 together.
    ASSERT_EQ(shared->vertexCount, 65 * 65);

    // The shared streams: the block's plan positions, and flat ground pointing up.
    const std::vector<Vec2> positions = ReadBack<Vec2>(shared->vertexBuffer, 65 * 65);
    const std::vector<TileSurfaceVertex> flat = ReadBack<TileSurfaceVertex>(shared->heightBuffer, 65 * 65);
    // The four corners of the block plus one inner vertex. Vertices run row by row, so i % 65 is
    // the column and i / 65 the row: 65 * 30 + 17 is column 17, row 30, at (63.75, 112.5) with
    // 3.75-inch cells.
    for (int i : {0, 64, 65 * 64, 65 * 65 - 1, 65 * 30 + 17}) {
        EXPECT_FLOAT_EQ(positions[i].x, (i % 65) * Terrain::CellWidth) << i;
        EXPECT_FLOAT_EQ(positions[i].y, (i / 65) * Terrain::CellDepth) << i;
        EXPECT_EQ(flat[i].height, 0.0f);
        EXPECT_EQ(flat[i].normal, Terrain::kPackedUp);
    }

    std::vector<int32_t> expected;
    for (int level = 0; level <= 4; ++level) {
        // Level 0 has a single set, while levels 1 to 4 have one for each of the 16 flag
        // combinations, 65 sets in total.
        for (int flags = 0; flags < (level == 0 ? 1 : 16); ++flags) {
            SCOPED_TRACE(testing::Message() << "level " << level << " flags " << flags);
            const TileRenderGeom* set = terrain->GetIndexSet(level, flags);
            ASSERT_NE(set, nullptr);
            Terrain::BuildIndexList(level, flags, expected);
            // Asserted before the read-back, which uses the expected size and would otherwise run
            // past a shorter buffer.
            ASSERT_EQ(set->indexCount, static_cast<int32_t>(expected.size()));
            EXPECT_EQ(ReadBack<int32_t>(set->indexBuffer, expected.size()), expected);
            // Every set draws the same two streams.
            EXPECT_EQ(set->vertexBuffer, shared->vertexBuffer);
            EXPECT_EQ(set->heightBuffer, shared->heightBuffer);
        }
    }
    // After the build the lists keep the full triangulation and each level's fully stitched form.
    Terrain::BuildIndexList(0, 0, expected);
    EXPECT_EQ(terrain->GetIndexList(0), expected);
    // Flags 15 has all four bits set.
    Terrain::BuildIndexList(3, 15, expected);
    EXPECT_EQ(terrain->GetIndexList(3), expected);
}

TEST_F(TerrainGpu, TilesAndEdgePiecesGetTheirOwnBuffers)
{
    terrain->SetLotSize(480, 480);
    // Rough ground inside tile (1, 0), a split cell in tile (0, 1), the rest flat.
    for (int r = 0; r <= 60; ++r)
        for (int c = 68; c <= 124; ++c)
            terrain->HeightAt(c, r) = static_cast<float>((c * 7 + r * 13) % 11);
    // Runs after the heights are written and before the rebuild, because the tile vertices carry
    // normals along with heights.
    terrain->ComputeNormals(false);
    // Row 70 belongs to the second row of tiles and column 10 to the first column, hence tile (0,
    // 1).
    terrain->SplitCell(10, 70);
    RebuildAll();

    const TileRenderGeom* shared = terrain->GetIndexSet(0, 0);
    // The rough patch covers columns 68 to 124 and rows 0 to 60, so it stops four vertices short
    // of the borders at 64 and 128. This tile's edge stays flat and it can use the shared buffers
    // for both streams.
    const TerrainTile& flat = *terrain->GetTile(1, 1);
    ASSERT_TRUE(flat.geometry);
    EXPECT_EQ(flat.geometry->vertexBuffer, shared->vertexBuffer);
    EXPECT_EQ(flat.geometry->heightBuffer, shared->heightBuffer);

    const TerrainTile& rough = *terrain->GetTile(1, 0);
    ASSERT_TRUE(rough.geometry);
    EXPECT_EQ(rough.geometry->vertexBuffer, shared->vertexBuffer);
    // Heights differ from flat ground, so this stream belongs to the tile, while the plan
    // positions are still the shared ones.
    ASSERT_NE(rough.geometry->heightBuffer, shared->heightBuffer);
    const std::vector<TileSurfaceVertex> surface = ReadBack<TileSurfaceVertex>(rough.geometry->heightBuffer, 65 * 65);
    // Tile (1, 0) begins at column 64, so its local vertex (8, 5) is the terrain's (72, 5). The
    // pattern gives (504 + 65) % 11 = 8 there, which is not 0 and so tells rough from flat.
    EXPECT_FLOAT_EQ(surface[8 + 65 * 5].height, terrain->HeightAt(64 + 8, 5));
    EXPECT_EQ(rough.geometry->indexBuffer, nullptr);  // the frame's index set

    const TerrainTile& custom = *terrain->GetTile(0, 1);
    ASSERT_TRUE(custom.custom && custom.geometry);
    // A split cell breaks the regular layout, so the tile cannot use the shared positions or index
    // sets and brings its own vertices and indices.
    EXPECT_NE(custom.geometry->vertexBuffer, shared->vertexBuffer);
    EXPECT_EQ(custom.geometry->indexCount, static_cast<int32_t>(custom.indices.size()));
    EXPECT_EQ(ReadBack<uint32_t>(custom.geometry->indexBuffer, custom.indices.size()), custom.indices);

    // The lot's edge: the skirt strip as built, the ring of 8 points in both forms, the outline.
    const SkirtRenderGeom* skirt = terrain->GetEdgeSkirt();
    ASSERT_NE(skirt, nullptr);
    // The sizes must agree before the read-back below takes its count from the CPU strip.
    ASSERT_EQ(skirt->vertexCount, static_cast<int32_t>(terrain->GetSkirt().size()));
    const std::vector<Vec3> strip = ReadBack<Vec3>(skirt->vertexBuffer, terrain->GetSkirt().size());
    // Compared byte for byte, with no tolerance, since the strip is uploaded unchanged.
    EXPECT_EQ(std::memcmp(strip.data(), terrain->GetSkirt().data(), strip.size() * sizeof(Vec3)), 0);
    ASSERT_NE(terrain->GetOuterGroundGeom(), nullptr);
    EXPECT_EQ(terrain->GetOuterGroundGeom()->vertexCount, 8);
    // 24 indices are eight triangles over the eight points.
    EXPECT_EQ(terrain->GetOuterGroundGeom()->indexCount, 24);
    const PlanShapeRenderGeom* plan = terrain->GetOuterGroundPlan();
    ASSERT_NE(plan, nullptr);
    // A vertex takes five floats with x, y, z in front, so point n starts at float 5 * n and its z
    // is two further on.
    const std::vector<float> ring = ReadBack<float>(plan->vertexBuffer, 8 * 5);
    EXPECT_FLOAT_EQ(ring[0], -120000.0f);            // point 0: (-E, 0, L + E)
    EXPECT_FLOAT_EQ(ring[2], 480.0f + 120000.0f);
    EXPECT_FLOAT_EQ(ring[5 * 5 + 0], 480.0f);        // point 5: (W, 0, L)
    EXPECT_FLOAT_EQ(ring[5 * 5 + 2], 480.0f);
    EXPECT_EQ(ReadBack<uint32_t>(plan->indexBuffer, 24),
              std::vector<uint32_t>(Terrain::kOuterGroundIndices, Terrain::kOuterGroundIndices + 24));
    ASSERT_NE(terrain->GetLotOutline(), nullptr);
    EXPECT_EQ(terrain->GetLotOutline()->vertexCount, 5);

    // A rebuild replaces a tile's geometry whole.
    const TileRenderGeom* before = rough.geometry.get();
    terrain->HeightAt(90, 30) += 1;
    // The rectangle's upper ends are exclusive, so it names the single vertex (90, 30), which lies
    // in tile (1, 0). The reference to that tile stays usable, because a rebuild swaps its
    // geometry and not the tile.
    terrain->BuildTilesParallel({90, 30, 91, 31}, false);
    EXPECT_NE(rough.geometry.get(), before);
}

TEST_F(TerrainGpu, ReleaseLeavesNothingBehind)
{
    terrain->SetLotSize(480, 480);
    RebuildAll();
    ASSERT_TRUE(terrain->BuildSheetShadow(2.0f));
    // Shows that there was a plan fill to release; otherwise the null check after ReleaseGrid
    // would say nothing about it.
    ASSERT_NE(terrain->GetPlanFill(), nullptr);

    // The terrain object itself lives on, and its getters must answer null instead of reaching
    // into released storage.
    terrain->ReleaseGrid();
    for (int level = 0; level <= 4; ++level)
        for (int flags = 0; flags < 16; ++flags)
            EXPECT_EQ(terrain->GetIndexSet(level, flags), nullptr);
    EXPECT_EQ(terrain->GetEdgeSkirt(), nullptr);
    EXPECT_EQ(terrain->GetOuterGroundGeom(), nullptr);
    EXPECT_EQ(terrain->GetOuterGroundPlan(), nullptr);
    EXPECT_EQ(terrain->GetPlanFill(), nullptr);
    EXPECT_EQ(terrain->GetPlanLines(), nullptr);
    EXPECT_EQ(terrain->GetLotOutline(), nullptr);
    EXPECT_EQ(terrain->GetTile(0, 0), nullptr);
    EXPECT_EQ(terrain->Heights(), nullptr);
}

TEST_F(TerrainGpu, PlanPiecesAreKeptUntilThePixelSizeChanges)
{
    settings->DrawingSize[0] = settings->DrawingSize[1] = 3;  // a 360-inch page inside the lot
    terrain->SetLotSize(480, 480);
    ASSERT_TRUE(terrain->BuildSheetShadow(2.0f));
    const PlanShapeRenderGeom* shadow = terrain->GetPlanFill();
    // The shadow is 4 pixels wide, so at 2 inches per pixel the scale is 8, and at 3 inches per
    // pixel it is 12.
    EXPECT_FLOAT_EQ(terrain->GetPlanFillScale(), 8.0f);
    EXPECT_EQ(shadow->vertexCount, 6);
    EXPECT_EQ(shadow->indexCount, 12);
    // The band's outer corner lies 4 pixels beyond the lot's x = W, z = 0 corner.
    const std::vector<float> points = ReadBack<float>(shadow->vertexBuffer, 6 * 5);
    // Point 5 is the outer corner: 480 + 8 in x and 0 - 8 in z.
    EXPECT_FLOAT_EQ(points[5 * 5 + 0], 488.0f);
    EXPECT_FLOAT_EQ(points[5 * 5 + 2], -8.0f);

    // The same pixel size (a pan) keeps it; a zoom rebuilds it.
    ASSERT_TRUE(terrain->BuildSheetShadow(2.0f));
    // The same pointer means that the piece was kept, not rebuilt to equal values.
    EXPECT_EQ(terrain->GetPlanFill(), shadow);
    ASSERT_TRUE(terrain->BuildSheetShadow(3.0f));
    EXPECT_FLOAT_EQ(terrain->GetPlanFillScale(), 12.0f);

    // The margins start as the plain style and become the dashed one, at least 0.1 wide.
    EXPECT_EQ(terrain->GetPlanLineStyle().type, 1);
    EXPECT_FLOAT_EQ(terrain->GetPlanLineStyle().width, 0.1f);
    EXPECT_EQ(terrain->GetPlanLineStyle().color, 0xFF000000u);
    ASSERT_TRUE(terrain->BuildPrintMargins(0.05f));
    const WideLineRenderGeom* lines = terrain->GetPlanLines();
    EXPECT_EQ(terrain->GetPlanLineStyle().type, 3);
    EXPECT_FLOAT_EQ(terrain->GetPlanLineStyle().width, 0.1f);
    EXPECT_EQ(terrain->GetPlanLineStyle().color, 0xC0000000u);
    EXPECT_GE(lines->vertexCount, 10);  // a closed ribbon of four sides
    // 0.05 and 0.08 are both raised to the minimum width of 0.1. The width in effect does not
    // change, so the ribbon is kept.
    ASSERT_TRUE(terrain->BuildPrintMargins(0.08f));
    EXPECT_EQ(terrain->GetPlanLines(), lines);
    ASSERT_TRUE(terrain->BuildPrintMargins(2.0f));
    EXPECT_FLOAT_EQ(terrain->GetPlanLineStyle().width, 2.0f);
    // Every ribbon vertex lies within half a width of the printable rectangle's sides.
    const Rect2& page = terrain->GetPrintableArea();
    // Fetched again after the build at width 2, because the earlier pointer belongs to the ribbon
    // that was replaced.
    const std::vector<float> ribbon = ReadBack<float>(terrain->GetPlanLines()->vertexBuffer,
                                                      static_cast<size_t>(terrain->GetPlanLines()->vertexCount) * 5);
    for (size_t k = 0; k < ribbon.size(); k += 5) {
        const float x = ribbon[k], z = ribbon[k + 2];
        // Distance to the nearest of the four side lines; the rectangle's minY and maxY hold z
        // here. Each axis is measured by itself, so a corner vertex pushed out by 1 in both x and
        // z still counts as 1 away.
        const float d = std::min(std::min(std::fabs(x - page.minX), std::fabs(x - page.maxX)),
                                 std::min(std::fabs(z - page.minY), std::fabs(z - page.maxY)));
        EXPECT_LE(d, 1.0f + 1e-3f) << x << ", " << z;
    }
}
