#include "core/Polyline.h"
#include "core/Vec2.h"
#include "core/WaitCursor.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/CurvePoint.h"
#include "shape/Shape.h"
#include "terrain/BuildOutlineMask.h"
#include "terrain/HeightEdit.h"
#include "terrain/tests/TerrainFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A 240-inch lot: 64 x 64 cells of 3.75 inches.
class OutlineEdit : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(240, 240);
    }
    static std::vector<Vec2> Square(float x0, float z0, float x1, float z1)
    {
        return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    }
    HeightEdit Rect(int x0, int z0, int x1, int z1)
    {
        HeightEdit e;
        e.x0 = x0;
        e.z0 = z0;
        e.x1 = x1;
        e.z1 = z1;
        e.width = x1 - x0;
        e.height = z1 - z0;
        return e;
    }
    int CliffCount(int c, int r) const
    {
        const CellPolygons* cell = terrain.GetCellPolygons(c, r);
        return cell ? static_cast<int>(cell->polygons.size()) - cell->SurfaceCount() : -1;
    }
};

}  // namespace

TEST_F(OutlineEdit, PlateauRaisesInsideAndBuildsCliffs)
{
    // Grid 16.27 .. 40.27 both ways.
    const std::vector<Vec2> outline = Square(61, 61, 151, 151);
    HeightEdit e = Rect(14, 14, 44, 44);
    e.value = 10;
    terrain.ApplyOutlineEdit(outline, {outline}, e);

    EXPECT_FLOAT_EQ(terrain.HeightAt(30, 30), 10);
    EXPECT_FLOAT_EQ(terrain.HeightAt(16, 30), 0);
    EXPECT_FLOAT_EQ(terrain.HeightAt(17, 30), 10);
    EXPECT_EQ(terrain.GetCellPolygons(30, 30), nullptr);
    EXPECT_EQ(terrain.GetCellPolygons(10, 30), nullptr);
    // The crossed cells: ground on both sides of the edge and a cliff between.
    ASSERT_NE(terrain.GetCellPolygons(16, 30), nullptr);
    EXPECT_GT(CliffCount(16, 30), 0);
    EXPECT_NEAR(terrain.GetHeightInCell(16, 30, 16.1f, 30.5f), 0, 1e-3);
    EXPECT_NEAR(terrain.GetHeightInCell(16, 30, 16.6f, 30.5f), 10, 1e-3);
    // The corner cell is crossed by two sides.
    EXPECT_GT(CliffCount(40, 40), 1);

    // A raising cliff reaches 0.5 below the old ground and 0.1 above the new.
    const CellPolygons* cell = terrain.GetCellPolygons(16, 30);
    const std::vector<Vec3>& quad = cell->polygons.back();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_NEAR(quad[0].y, -0.5f, 1e-4);
    EXPECT_NEAR(quad[2].y, 10.1f, 1e-4);
    EXPECT_NEAR(quad[0].x, 61 / 3.75f, 1e-4);

    // A line laid across the cell breaks where it meets the cliff.
    std::vector<Vec3> line = {{16.1f, 0, 30.5f}, {16.9f, 10, 30.5f}};
    cell->ClipPolylineToCliffs(line);
    ASSERT_EQ(line.size(), 3u);
    EXPECT_NEAR(line[1].x, 61 / 3.75f, 1e-4);
}

TEST_F(OutlineEdit, HolesStayOutside)
{
    const std::vector<Vec2> outer = Square(30, 30, 200, 200);
    const std::vector<Vec2> hole = Square(100, 100, 130, 130);
    HeightEdit e = Rect(6, 6, 56, 56);
    e.value = -6;
    std::vector<Vec2> outline = outer;
    outline.insert(outline.end(), hole.begin(), hole.end());
    terrain.ApplyOutlineEdit(outline, {outer, hole}, e);
    EXPECT_FLOAT_EQ(terrain.HeightAt(20, 20), -6);
    EXPECT_FLOAT_EQ(terrain.HeightAt(30, 30), 0);  // (112.5, 112.5) lies in the hole
    EXPECT_NEAR(terrain.GetHeightInCell(26, 30, 26.2f, 30.5f), -6, 1e-3);
    EXPECT_NEAR(terrain.GetHeightInCell(26, 30, 26.9f, 30.5f), 0, 1e-3);
    // Lowering: the cliff starts 0.1 above the old ground and ends 0.5 below the new.
    const std::vector<Vec3>& quad = terrain.GetCellPolygons(26, 30)->polygons.back();
    EXPECT_NEAR(quad[0].y, 0.1f, 1e-4);
    EXPECT_NEAR(quad[2].y, -6.5f, 1e-4);
}

TEST_F(OutlineEdit, OutlineOverTheLastColumnSplitsOnlyRealCells)
{
    // Reaches past the lot's far x edge: the last vertex column starts no cell.
    const std::vector<Vec2> outline = Square(200, 100, 300, 151);
    HeightEdit e = Rect(50, 24, 65, 44);
    e.value = 4;
    terrain.ApplyOutlineEdit(outline, {outline}, e);
    EXPECT_FLOAT_EQ(terrain.HeightAt(64, 30), 4);
    EXPECT_FLOAT_EQ(terrain.HeightAt(60, 30), 4);
    EXPECT_EQ(terrain.GetCellPolygons(64, 30), nullptr);
    EXPECT_NE(terrain.GetCellPolygons(53, 30), nullptr);
    // A second edit over the same cells works on their records.
    terrain.ApplyOutlineEdit(outline, {outline}, e);
    EXPECT_FLOAT_EQ(terrain.HeightAt(60, 30), 8);
    EXPECT_NEAR(terrain.GetHeightInCell(53, 30, 53.9f, 30.5f), 8, 1e-3);
}

TEST_F(OutlineEdit, EditedHeightFollowsTheModes)
{
    HeightEdit e = Rect(0, 0, 2, 2);
    const float target[] = {2, 2, 6, 6};
    const float weights[] = {1, 1, 0.5f, 0.5f};
    e.target = target;
    e.weights = weights;
    e.value = 3;
    struct Case
    {
        int mode;
        float y, expected;
    };
    // At (0.5, 0.5): target 4, weight 0.75.
    const Case cases[] = {
        {0, 5, 8},                       // add the value
        {1, 5, 5 + (3 - 5) * 0.75f},     // down to the ceiling
        {1, 1, 1},                       // already below it
        {2, 5, 5 + (4 - 5) * 0.75f},     // down to the target
        {2, 2, 2},
        {3, 2, 2 + (4 - 2) * 0.75f},     // to the target either way
    };
    for (const Case& c : cases) {
        e.mode = c.mode;
        EXPECT_FLOAT_EQ(terrain.GetEditedHeight(0, 0, {0.5f, c.y, 0.5f}, e), c.expected) << c.mode;
    }
    e.mode = 3;
    e.weights = nullptr;  // weight 1
    EXPECT_FLOAT_EQ(terrain.GetEditedHeight(0, 0, {0.5f, 9, 0.5f}, e), 4);
    // A target that is not a number changes nothing.
    const float damaged[] = {NAN, NAN, NAN, NAN};
    e.target = damaged;
    EXPECT_FLOAT_EQ(terrain.GetEditedHeight(0, 0, {0.5f, 9, 0.5f}, e), 9);
}

TEST_F(OutlineEdit, ZeroWeightCellsAreNotSplit)
{
    const std::vector<Vec2> outline = Square(61, 61, 151, 151);
    HeightEdit e = Rect(14, 14, 44, 44);
    std::vector<float> target(30 * 30, 12.0f), weights(30 * 30, 0.0f);
    e.mode = 3;
    e.target = target.data();
    e.weights = weights.data();
    terrain.ApplyOutlineEdit(outline, {outline}, e);
    EXPECT_EQ(terrain.GetCellPolygons(16, 30), nullptr);
    EXPECT_FLOAT_EQ(terrain.HeightAt(30, 30), 0);
}

TEST_F(OutlineEdit, MaskFromAnObjectsOutline)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{61, 0, 61}, {151, 0, 61}, {151, 0, 151}, {61, 0, 151}},
                        std::vector<int>(4, CurvePoint::Line), true);
    std::vector<Vec2> outline;
    std::vector<std::vector<Vec2>> polylines;
    std::vector<Vec3> points;
    const VertexRect rect{14, 14, 44, 44};
    const std::vector<uint8_t> mask = BuildOutlineMask(shape, rect, outline, polylines, &points, 0.1f);
    ASSERT_EQ(mask.size(), 30u * 30u);
    EXPECT_EQ(mask[(30 - 14) * 30 + (30 - 14)], 1);  // vertex (30, 30) = (112.5, 112.5)
    EXPECT_EQ(mask[(30 - 14) * 30 + (16 - 14)], 0);  // vertex (16, 30) = (60, 112.5)
    EXPECT_EQ(mask[(30 - 14) * 30 + (17 - 14)], 1);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_GE(outline.size(), 4u);
    EXPECT_EQ(points.size(), outline.size());

    // The mask and the polylines drive an edit the same way as the outline tests above.
    HeightEdit e = Rect(14, 14, 44, 44);
    e.value = 5;
    e.mask = mask.data();
    terrain.ApplyOutlineEdit(outline, polylines, e);
    EXPECT_FLOAT_EQ(terrain.HeightAt(30, 30), 5);
    EXPECT_FLOAT_EQ(terrain.HeightAt(16, 30), 0);
    EXPECT_NE(terrain.GetCellPolygons(16, 30), nullptr);
}

TEST_F(OutlineEdit, SkirtStepsWhereAPlateauMeetsTheBorder)
{
    // A plateau reaching over the lot's z = 0 edge from x = 61 to 151.
    const std::vector<Vec2> outline = Square(61, -20, 151, 100);
    HeightEdit e = Rect(14, 0, 44, 30);
    e.value = 12;
    terrain.ApplyOutlineEdit(outline, {outline}, e);
    terrain.UpdateBounds();
    terrain.BuildSkirt(terrain.GetGridRect());
    const std::vector<Vec3>& skirt = terrain.GetSkirt();
    ASSERT_FALSE(skirt.empty());
    // Along z = 0: tops at 0 outside the plateau and 12.2 on it, with a vertical step (two
    // points at one place) where the outline crosses the edge.
    int raised = 0, steps = 0;
    for (size_t k = 1; k + 2 < skirt.size(); k += 2) {
        if (skirt[k].z != 0 || skirt[k + 2].z != 0)
            continue;
        raised += std::fabs(skirt[k].y - 12.2f) < 1e-3f;
        steps += std::fabs(skirt[k].x - skirt[k + 2].x) < 1e-3f && std::fabs(skirt[k].y - skirt[k + 2].y) > 5;
    }
    EXPECT_GE(raised, 1);
    EXPECT_EQ(steps, 2);
    // Straight runs keep only their ends: far fewer pairs than border cells.
    EXPECT_LT(skirt.size(), 2u * 64u);
}

TEST_F(OutlineEdit, SplitCellsStillCoverTheirCellOnce)
{
    // A plateau with a hole, and a second edit crossing the cells the first one split.
    const std::vector<Vec2> outer = Square(30, 30, 200, 200);
    const std::vector<Vec2> hole = Square(100, 100, 130, 130);
    HeightEdit e = Rect(6, 6, 56, 56);
    e.value = 8;
    terrain.ApplyOutlineEdit({}, {outer, hole}, e);
    const std::vector<Vec2> across = Square(20, 90, 220, 140);
    e = Rect(4, 22, 60, 40);
    e.value = -3;
    terrain.ApplyOutlineEdit(across, {across}, e);
    int split = 0;
    for (int r = 0; r < 64; ++r) {
        for (int c = 0; c < 64; ++c) {
            const CellPolygons* cell = terrain.GetCellPolygons(c, r);
            if (!cell)
                continue;
            ++split;
            double area = 0;
            for (int s = 0; s < cell->SurfaceCount(); ++s)
                area += PolygonAreaXZ(cell->polygons[s]);
            ASSERT_NEAR(area, 1.0, 1e-4) << c << ", " << r;
            // Cliff quads stand upright.
            for (size_t s = static_cast<size_t>(cell->SurfaceCount()); s < cell->polygons.size(); ++s)
                ASSERT_NEAR(PolygonAreaXZ(cell->polygons[s]), 0.0, 1e-4) << c << ", " << r;
        }
    }
    EXPECT_GT(split, 100);
    // Where both edits overlap the ground took both; inside the hole only the second.
    EXPECT_NEAR(terrain.GetHeightInCell(20, 27, 20.5f, 27.5f), 5, 1e-3);
    EXPECT_NEAR(terrain.GetHeightInCell(30, 30, 30.5f, 30.5f), -3, 1e-3);
    EXPECT_NEAR(terrain.GetHeightInCell(20, 45, 20.5f, 45.5f), 8, 1e-3);
}

TEST(SplitCellPolygons, SortsPiecesBySideAndHandsOutTheInsidePoints)
{
    // The outline covers x < 0.5 of the unit cell.
    std::vector<Vec2> left{{-1, -1}, {-1, 2}, {0.5f, 2}, {0.5f, -1}};
    OutlineBsp tree;
    tree.Build(left, -3600, 3600, false, 0.0f);
    struct Case
    {
        int surfaceCount;  // -1: ground only; else one ground square and one cliff quad
        int ground, total;
    };
    const Case cases[] = {{-1, 2, 2}, {1, 2, 4}};
    for (const Case& c : cases) {
        CellPolygons cell;
        cell.polygons = {{{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}};
        cell.surfaceCount = c.surfaceCount;
        if (c.surfaceCount >= 0)
            cell.polygons.push_back({{0, 0, 0.5f}, {1, 0, 0.5f}, {1, 2, 0.5f}, {0, 2, 0.5f}});
        std::vector<Vec3*> inside;
        SplitCellPolygons(cell, tree, inside);
        SCOPED_TRACE(c.surfaceCount);
        ASSERT_EQ(static_cast<int>(cell.polygons.size()), c.total);
        EXPECT_EQ(cell.SurfaceCount(), c.ground);
        EXPECT_EQ(cell.surfaceCount < 0, c.surfaceCount < 0);
        // The inside ground piece comes first.
        for (const Vec3& p : cell.polygons[0])
            EXPECT_LE(p.x, 0.5f + 1e-5f);
        size_t insidePoints = 0;
        for (size_t s = 0; s < cell.polygons.size(); ++s) {
            float maxX = -1;
            for (const Vec3& p : cell.polygons[s])
                maxX = std::max(maxX, p.x);
            if (maxX <= 0.5f + 1e-5f)
                insidePoints += cell.polygons[s].size();
        }
        EXPECT_EQ(inside.size(), insidePoints);
        for (Vec3* p : inside)
            EXPECT_LE(p->x, 0.5f + 1e-5f);
    }
}

TEST_F(OutlineEdit, MaskOutlineMovesByTheOffset)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{61, 0, 61}, {151, 0, 61}, {151, 0, 151}, {61, 0, 151}},
                        std::vector<int>(4, CurvePoint::Line), true);
    const VertexRect rect{0, 0, 65, 65};
    auto insideCount = [&](float offset, float& minX) {
        std::vector<Vec2> outline;
        std::vector<std::vector<Vec2>> polylines;
        const std::vector<uint8_t> mask = BuildOutlineMask(shape, rect, outline, polylines, nullptr, offset);
        minX = 1e9f;
        for (const Vec2& p : outline)
            minX = std::min(minX, p.x);
        int n = 0;
        for (uint8_t m : mask)
            n += m;
        return n;
    };
    float plain = 0, grown = 0, shrunk = 0;
    const int base = insideCount(0, plain);
    const int more = insideCount(7.5f, grown);
    const int less = insideCount(-7.5f, shrunk);
    EXPECT_NEAR(plain, 61, 1e-3);
    // Two cells further out, or in, on every side.
    EXPECT_NEAR(std::fabs(grown - plain), 7.5f, 1e-3);
    EXPECT_NEAR(std::fabs(shrunk - plain), 7.5f, 1e-3);
    // A positive offset grows the area (regions and graders pass 0.1), a negative one shrinks it.
    EXPECT_GT(more, base);
    EXPECT_LT(less, base);
}

TEST_F(OutlineEdit, UpdateClearsTheSplitCellsOfItsAreaOnly)
{
    auto update = [&](Rect2 dirty) {
        std::vector<Object*> list{&terrain};
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
    };
    terrain.HeightAt(10, 10) = 7;
    terrain.HeightAt(50, 50) = 7;
    terrain.SplitCell(10, 10);
    terrain.SplitCell(50, 50);
    // Cells 8 .. 12 both ways.
    update({30, 30, 45, 45});
    EXPECT_EQ(terrain.GetCellPolygons(10, 10), nullptr);
    EXPECT_FLOAT_EQ(terrain.HeightAt(10, 10), 0);
    ASSERT_NE(terrain.GetCellPolygons(50, 50), nullptr);
    EXPECT_FLOAT_EQ(terrain.HeightAt(50, 50), 7);
    EXPECT_EQ(terrain.GetBounds3D().maxY, 7.0f);

    // A changed terrain rebuilds the whole lot, and a cell split after it counts again.
    terrain.MarkChanged(1);
    update(kEmptyRect2);
    EXPECT_EQ(terrain.GetCellPolygons(50, 50), nullptr);
    EXPECT_FLOAT_EQ(terrain.HeightAt(50, 50), 0);
    EXPECT_EQ(terrain.GetBounds3D().maxY, 0.0f);
    terrain.SplitCell(20, 20);
    terrain.GetCellPolygons(20, 20)->polygons[0][0].y = -40;
    update({200, 200, 210, 210});
    ASSERT_NE(terrain.GetCellPolygons(20, 20), nullptr);
    EXPECT_EQ(terrain.GetBounds3D().minY, -40.0f);
}
