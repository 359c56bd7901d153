/*
 * Checks a modifier that lifts the ground by a grid of point heights spread over its rectangle,
 * through terrain updates, property rows, transforms and design text. Points are numbered row by
 * row, NumU to a row, and the outermost ring is a border that the Height row and dragging leave
 * alone. In the terrain tests Run brings a change into the ground and then clears the grid's
 * change mask, so the next Run sees what was marked since. Rows 15 and 16 are the point counts, 18
 * is smoothing and 20 the height.
 */
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/ShapeSubObjectInfo.h"
#include "terrain/HeightGrid.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class HeightGridTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        MakeLot(960, 960);
    }
    void Run()
    {
        std::vector<Object*> list{&terrain, &grid};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        grid.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    HeightGrid grid;
};

}  // namespace

TEST_F(HeightGridTerrain, RaisedPointsLiftTheGroundUnderTheRectangleOnly)
{
    grid.InitFromCorners({240, 0, 240}, {720, 0, 720});
    Run();
    EXPECT_EQ(At(480, 480), 0.0f);  // all heights 0: nothing changes

    grid.SetProperty(20, L"24");  // every inner point, outside edit-points mode
    Run();
    EXPECT_GT(At(480, 480), 20.0f);
    EXPECT_LE(At(480, 480), 24.0f + 1e-3f);
    EXPECT_EQ(At(100, 480), 0.0f);
    EXPECT_EQ(At(236, 480), 0.0f);
    EXPECT_LT(At(242, 480), At(300, 480));  // fading towards the border ring

    // Cached offsets are applied again, not rebuilt, when only the ground around changes.
    const std::vector<float> cached = grid.offsets;
    // Run cleared the grid's own mask, so here the terrain alone is marked as changed.
    terrain.MarkChanged(1);
    Run();
    EXPECT_EQ(grid.offsets, cached);
    EXPECT_GT(At(480, 480), 20.0f);
}

TEST_F(HeightGridTerrain, OutsideTheLotNothingChanges)
{
    grid.InitFromCorners({2000, 0, 2000}, {2400, 0, 2400});
    grid.SetProperty(20, L"100");
    Run();
    // The rectangle starts at 2000 on a lot 960 across, so it covers no vertex, and the offset
    // rectangle comes out empty instead of being clamped onto the lot's edge.
    EXPECT_TRUE(grid.offsetRect.IsEmpty());
    for (int r = 0; r < terrain.VertexCountZ(); ++r)
        for (int c = 0; c < terrain.VertexCountX(); ++c)
            ASSERT_EQ(terrain.HeightAt(c, r), 0.0f);
}

TEST(HeightGrid, HeightRowAndPointCounts)
{
    HeightGrid g;
    g.InitFromCorners({0, 0, 0}, {20, 0, 9000});
    // Both sides are held between 60 and 6000: 20 is raised, 9000 cut.
    EXPECT_EQ(g.Width, 60.0f);
    EXPECT_EQ(g.Length, 6000.0f);

    // Heights out of range are dropped, not clamped: 3600.5 leaves the 0, while -3600, the limit
    // itself, is taken.
    g.SetProperty(20, L"3600.5");
    std::wstring value;
    g.GetProperty(20, value);
    EXPECT_EQ(std::wcstof(value.c_str(), nullptr), 0.0f);
    g.SetProperty(20, L"-3600");
    g.GetProperty(20, value);
    EXPECT_EQ(std::wcstof(value.c_str(), nullptr), -3600.0f);
    EXPECT_EQ(g.surface.heights[0], 0.0f);  // border points keep theirs

    // Differing heights: empty text, every height as undo data, restored from it.
    g.SetPointHeight(6, 10.0f);
    std::vector<std::vector<uint8_t>> extra;
    g.GetProperty(20, value, &extra);
    EXPECT_EQ(value, L"");
    ASSERT_EQ(extra.size(), 1u);
    // 5 by 5 points at 4 bytes for a float make 100 bytes, the border points included.
    EXPECT_EQ(extra[0].size(), 100u);
    g.SetProperty(20, L"5");
    g.SetProperty(20, L"", &extra);
    EXPECT_EQ(g.surface.heights[6], 10.0f);
    EXPECT_EQ(g.surface.heights[7], -3600.0f);

    // A count change undone from the state taken before it.
    std::vector<std::vector<uint8_t>> state;
    g.GetProperty(15, value, &state);
    EXPECT_EQ(value, L"5");
    // The text 8.5 gives 9 points. The text 5 says nothing about heights, so the saved state has
    // to carry them, and point 6 gets its 10 again.
    g.SetProperty(15, L"8.5");
    EXPECT_EQ(g.surface.NumU, 9);
    g.SetProperty(15, L"5", &state);
    EXPECT_EQ(g.surface.NumU, 5);
    EXPECT_EQ(g.surface.heights[6], 10.0f);
}

// While the design is in edit-points mode the Height row is that of the selected inner points:
// it shows their common height and sets theirs alone.
TEST(HeightGrid, InEditPointsModeTheHeightRowIsThatOfTheSelectedPoints)
{
    // Stands in for the design host, so that the mode can be switched by a flag between calls.
    struct EditingPoints : FakeDesignHost
    {
        bool EditPointsMode() override { return on; }
        bool on = false;
    } design;
    ScopedHost<DesignHost> guard(design);
    HeightGrid g;
    g.InitFromCorners({0, 0, 0}, {240, 0, 240});
    ASSERT_EQ(g.surface.NumU, 5);
    ASSERT_EQ(g.surface.NumV, 5);
    g.SetProperty(20, L"10");  // the nine inner points, 6 to 8, 11 to 13 and 16 to 18
    g.surface.selected.assign(size_t(g.surface.NumPoints), 0);
    g.surface.selected[12] = 1;
    g.surface.selected[0] = 1;  // a border point is never counted nor set

    design.on = true;
    g.SetProperty(20, L"30");
    EXPECT_EQ(g.surface.heights[12], 30.0f);
    EXPECT_EQ(g.surface.heights[6], 10.0f);
    EXPECT_EQ(g.surface.heights[18], 10.0f);
    EXPECT_EQ(g.surface.heights[0], 0.0f);
    std::wstring value;
    g.GetProperty(20, value);
    EXPECT_EQ(std::wcstof(value.c_str(), nullptr), 30.0f) << value;

    // Outside the mode every inner point counts: 10 and 30 differ.
    design.on = false;
    g.GetProperty(20, value);
    EXPECT_EQ(value, L"");

    // In the mode with no inner point selected nothing takes a height.
    design.on = true;
    g.surface.selected[12] = 0;
    g.SetProperty(20, L"50");
    // Point 12 is not in this list because it still holds 30 from the earlier edit.
    for (int i : {6, 7, 8, 11, 13, 16, 17, 18})
        EXPECT_EQ(g.surface.heights[size_t(i)], 10.0f) << i;
    EXPECT_EQ(g.surface.heights[12], 30.0f);
}

TEST(HeightGrid, TransformsAndMirroring)
{
    HeightGrid g;
    g.InitFromCorners({0, 0, 0}, {240, 0, 480});
    // The grid keeps its angle within half a turn either way: pi + 0.5 less 2 pi is -pi + 0.5.
    g.Rotate(g.Pos, g.Pos, 0.0f, kPi + 0.5f);
    EXPECT_NEAR(g.Angle, -kPi + 0.5f, 1e-5f);

    g.Angle = 0.0f;
    g.UpdateMatrix();
    // Row 1, column 2 at five points to a row is index 7. The mirror below turns row r into 4 - r,
    // so the height moves to row 3, index 17, and its old place takes the 0 of row 3.
    g.surface.heights[1 * 5 + 2] = 9.0f;
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 100, 0, 0);
    g.TransformShape(move);
    EXPECT_NEAR(g.Pos.x, 220.0f, 1e-3f);
    EXPECT_EQ(g.surface.heights[1 * 5 + 2], 9.0f);
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, 1, 1, -1);
    g.TransformShape(mirror);
    EXPECT_EQ(g.surface.heights[3 * 5 + 2], 9.0f);
    EXPECT_EQ(g.surface.heights[1 * 5 + 2], 0.0f);
}

TEST(HeightGrid, DesignFileKeys)
{
    HeightGrid g;
    g.InitFromCorners({100, 0, 100}, {400, 0, 700});
    g.SetProperty(16, L"7");
    g.SetProperty(18, L"0");
    g.surface.heights[8] = 12.0f;
    g.UpdatePriority = 0x04000010;
    PersistStream out;
    g.Save(out);
    const std::wstring text = out.Text();
    {
        PersistStream in(text);
        HeightGrid h;
        h.Load(in);
        EXPECT_EQ(h.Pos.x, 250.0f);
        EXPECT_EQ(h.Length, 600.0f);
        EXPECT_EQ(h.surface.NumV, 7);
        EXPECT_FALSE(h.Smooth);
        EXPECT_EQ(h.surface.heights[8], 12.0f);
        EXPECT_EQ(h.UpdatePriority, 0x04000010u);
    }
    struct Case {
        const wchar_t* text;
        uint32_t priority;
        bool smooth;
        float width;
    };
    // The priority keeps its low 24 bits and gets 0x04 as its top byte: 305419896 is 0x12345678
    // and becomes 0x04345678, or 70538872. Without a key it is 0x047FFFFF. A width that is not a
    // number leaves the 0 of a new grid, and one too large is cut to 6000.
    const Case cases[] = {
        {L"UpdatePriority=305419896\n", 70538872u, true, 0.0f},
        {L"Smooth=0\nWidth=nan\n", 0x047FFFFFu, false, 0.0f},
        {L"Width=1e30\n", 0x047FFFFFu, true, 6000.0f},
    };
    for (const Case& c : cases) {
        PersistStream in(c.text);
        HeightGrid h;
        h.Load(in);
        EXPECT_EQ(h.UpdatePriority, c.priority) << c.text;
        EXPECT_EQ(h.Smooth, c.smooth) << c.text;
        EXPECT_EQ(h.Width, c.width) << c.text;
    }
}

TEST(HeightGrid, ClassDefaultsGiveNewGridsTheirPointCountsAndLineStyle)
{
    HeightGrid::InitDefaultProps();
    PropList& table = HeightGrid::DefaultProps();
    EXPECT_EQ(table[0].value, L"Add Height Grid");
    EXPECT_EQ(table.ValueOf(15), L"5");
    EXPECT_EQ(table.ValueOf(18), L"1");
    EXPECT_EQ(table.ValueOf(17), L"1,2.0000,1,C4281479780");
    // The defaults table is shared by the class, so both counts are put back to 5 once the grid is
    // made; otherwise grids made later would start with these. The 20 is cut to 17 points.
    table.SetInt(15, 20);  // more than a grid holds
    table.SetInt(16, 9);
    HeightGrid g;
    g.InitFromCorners({0, 0, 0}, {240, 0, 480});
    table.SetInt(15, 5);
    table.SetInt(16, 5);
    EXPECT_EQ(g.surface.NumU, 17);
    EXPECT_EQ(g.surface.NumV, 9);

    PropList rows;
    g.GetProps(rows);
    EXPECT_EQ(rows[0].value, L"Height Grid");
    EXPECT_EQ(rows.ValueOf(13), L"240.000000");
    EXPECT_EQ(rows.ValueOf(15), L"17");
    EXPECT_EQ(rows.ValueOf(20), L"0.000000");
    // With 17 points to a row, index 20 is row 1, column 3: an inner point, so it counts for the
    // Height row.
    g.surface.heights[20] = 5.0f;
    rows.clear();
    g.GetProps(rows);
    EXPECT_EQ(rows.ValueOf(20), L"");  // the points differ
}

TEST_F(HeightGridTerrain, APointDraggedRisesByTheHeightOfTheMoveAndItsRecordPutsItBack)
{
    grid.InitFromCorners({240, 0, 240}, {720, 0, 720});
    Run();
    const int middle = 12;
    EXPECT_EQ(grid.NewSubObjectInfo(0), nullptr); // a border point stays on the ground
    // The record of the start serves the whole drag: each move sets the height from it, 0 + 12, so
    // a second call with the same matrix gives 12 again and not 24. The sideways 30 and 40 have no
    // effect, as a point moves up and down only.
    const std::unique_ptr<ShapeSubObjectInfo> start = grid.NewSubObjectInfo(middle);
    ASSERT_NE(start, nullptr);
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 30, 12, 40);
    ShapeSubObjectInfo moved;
    grid.MoveSubObject(move, *start, moved, false);
    EXPECT_FLOAT_EQ(grid.surface.heights[middle], 12.0f);
    EXPECT_FLOAT_EQ(moved.point.position.x, start->point.position.x);
    grid.MoveSubObject(move, *start, moved, false); // every step starts from the first record
    EXPECT_FLOAT_EQ(grid.surface.heights[middle], 12.0f);
    EXPECT_TRUE(grid.SetSubObjectInfo(*start));
    EXPECT_FLOAT_EQ(grid.surface.heights[middle], 0.0f);
    EXPECT_FLOAT_EQ(grid.GetSubObjectPosition(middle).x, 480.0f);
}
