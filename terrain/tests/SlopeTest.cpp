/*
 * Tests slopes by running them through a terrain update and through their property, transform and
 * stored-text calls. The ground cases lay out a flat lot, drag out a slope, pass it to
 * Terrain::Update and read heights back between the vertices. The stored-text and class-default
 * cases skip the update and look at the slope's points or property rows directly. The same drag
 * from x = 600 to x = 720 recurs, so expected values follow from a rise of 120 over a run of 120.
 */
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "shape/Curve.h"
#include "terrain/Slope.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

namespace {

class SlopeTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // The base SetUp chooses index 4, so this must come after it, and before MakeLot, because
        // the lot's cell counts depend on the index.
        settings->TerrainResIndex = 0;
        MakeLot(1200, 1200);
    }
    void Run(Slope& slope)
    {
        std::vector<Object*> list{&terrain, &slope};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        // Cleared so that a later GetChangeMask reports just what happened after this update.
        slope.ClearChangeMask();
    }
    // The ground's height at (x, z), between the vertices.
    float At(float x, float z)
    {
        // Converts inches to cell units. The cast to int then picks the cell by cutting off the
        // fraction, so x and z must not be negative and must stay below the lot's far edge.
        const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
        return terrain.GetHeightInCell(static_cast<int>(gx), static_cast<int>(gz), gx, gz);
    }
};

}  // namespace

TEST_F(SlopeTerrain, ClimbsAcrossTheRunAndStaysUpBeyond)
{
    Slope slope;
    slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
    ASSERT_EQ(slope.baseShape.curves.size(), 1u);
    const auto& points = slope.baseShape.curves[0]->points;
    ASSERT_EQ(points.size(), 3u);
    // The curve runs across the drag, not along it: its three points share the start's x = 600,
    // and each carries the rise and the run.
    for (const CurvePoint& cp : points) {
        EXPECT_EQ(cp.position.x, 600.0f);
        EXPECT_EQ(cp.data[Slope::kRiseChannel], 120.0f);
        EXPECT_EQ(cp.data[Slope::kRunChannel], 120.0f);
    }
    Run(slope);
    const float cell = Terrain::CellWidth;
    EXPECT_EQ(At(600 - cell, 600), 0.0f);
    EXPECT_EQ(At(300, 600), 0.0f);
    // 120 up over 120 along is a gradient of 1, so two samples 12 apart in x differ by 12 in
    // height.
    EXPECT_NEAR(At(672, 600) - At(660, 600), 12.0f, 0.01f);
    // Sampling starts 48 past the slope's end at 720 and goes on to 1168, so the ground has to
    // stay raised and not drop back.
    for (float x = 768; x < 1200; x += 50)
        EXPECT_NEAR(At(x, 600), 120.0f, 0.01f) << x;

    std::wstring text;
    slope.GetProperty(18, text);
    EXPECT_EQ(text, L"45\u00B0");
    slope.GetProperty(19, text);
    EXPECT_EQ(text, L"100%");
    // Halving the rise while the run stays 120 changes both derived rows: atan(60 / 120) is 26.57
    // degrees, shown as 27, and 60 / 120 is 50%.
    slope.SetProperty(16, L"60");
    slope.GetProperty(18, text);
    EXPECT_EQ(text, L"27\u00B0");
    slope.GetProperty(19, text);
    EXPECT_EQ(text, L"50%");

    // One of the three points now disagrees with the others. There is no single rise to show, so
    // the row is empty, and so is the angle derived from it.
    slope.baseShape.curves[0]->points[1].data[Slope::kRiseChannel] = 10.0f;
    slope.GetProperty(16, text);
    EXPECT_EQ(text, L"");
    slope.GetProperty(18, text);
    EXPECT_EQ(text, L"");
}

TEST_F(SlopeTerrain, AMirroredSlopeClimbsOnTheMirroredSideAndAMovedOneOnItsOwn)
{
    struct Case {
        float scaleX, moveX;
        float flat, raised;  // x where the ground stays and where it is fully up
    } cases[] = {
        {-1.0f, 1200.0f, 700.0f, 400.0f},  // mirrored about x = 600: climbs towards -x
        {1.0f, 100.0f, 650.0f, 900.0f},    // moved 100 along x: still climbs towards +x
    };
    for (const Case& c : cases) {
        // Laying out the lot again flattens the ground, so the second case does not see heights
        // raised by the first.
        MakeLot(1200, 1200);
        Slope slope;
        slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
        // Without this the mask could still hold bits from InitFromDrag, and the check after
        // TransformShape would prove nothing.
        slope.ClearChangeMask();
        Mat4 m = kIdentityMatrix;
        // The matrix maps x to scaleX * x + moveX. Mirrored, 600 stays and 720 becomes 480, so 400
        // lies past the top. Moved, the climb spans 700 to 820, so 650 is before it and 900 past
        // it.
        m.m[0] = c.scaleX;
        m.m[12] = c.moveX;
        slope.TransformShape(m);
        EXPECT_NE(slope.GetChangeMask(), 0u);
        Run(slope);
        EXPECT_NEAR(At(c.flat, 600), 0.0f, 0.01f) << c.scaleX;
        EXPECT_NEAR(At(c.raised, 600), 120.0f, 0.01f) << c.scaleX;
    }
}

TEST_F(SlopeTerrain, TooFewPointsChangeNothing)
{
    Slope slope;
    slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
    // A curve with one point gives no line to build along; the update has to leave the heights at
    // 0.
    slope.baseShape.curves[0]->points.resize(1);
    Run(slope);
    for (int r = 0; r < terrain.VertexCountZ(); r += 7)
        for (int c = 0; c < terrain.VertexCountX(); c += 7)
            ASSERT_EQ(terrain.HeightAt(c, r), 0.0f);
}

TEST_F(SlopeTerrain, DesignFileKeysBoundRiseAndRun)
{
    Slope slope;
    slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
    slope.SetProperty(17, L"240");
    PersistStream out;
    slope.Save(out);
    std::wstring text = out.Text();
    EXPECT_NE(text.find(L"LineStyle="), std::wstring::npos);
    {
        PersistStream in(text);
        Slope loaded;
        loaded.Load(in);
        ASSERT_EQ(loaded.baseShape.curves.size(), 1u);
        EXPECT_EQ(loaded.baseShape.curves[0]->points[2].data[Slope::kRunChannel], 240.0f);
        EXPECT_EQ(loaded.baseShape.curves[0]->points[2].data[Slope::kRiseChannel], 120.0f);
    }
    // A stored Run of 0 and a Rise beyond the range are brought into range.
    slope.baseShape.curves[0]->points[0].data[Slope::kRunChannel] = 0.0f;
    // Just the first point gets the bad values. After loading they come back as the nearest
    // limits, 12 for the run and 3600 for the rise.
    slope.baseShape.curves[0]->points[0].data[Slope::kRiseChannel] = 99999.0f;
    PersistStream out2;
    slope.Save(out2);
    PersistStream in(out2.Text());
    Slope loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.baseShape.curves[0]->points[0].data[Slope::kRunChannel], 12.0f);
    EXPECT_EQ(loaded.baseShape.curves[0]->points[0].data[Slope::kRiseChannel], 3600.0f);
}

TEST(Slope, NewSlopesTakeRiseAndLineStyleFromTheClassDefaults)
{
    Slope::InitDefaultProps();
    PropList& table = Slope::DefaultProps();
    EXPECT_EQ(table[0].value, L"Add Slope");
    EXPECT_EQ(table.ValueOf(16), L"120.000000");
    table.SetFloat(16, 60.0f);
    Slope slope;
    slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
    // The table is shared by the class, so the default is put back. Doing it before the rows are
    // read also shows that the slope kept the 60 it started with.
    table.SetFloat(16, 120.0f);
    PropList rows;
    slope.GetProps(rows);
    EXPECT_EQ(rows[0].value, L"Slope");
    EXPECT_EQ(rows.ValueOf(16), L"60.000000");
    // The run comes from the drag's length, 720 - 600, and not from the changed default.
    EXPECT_EQ(rows.ValueOf(17), L"120.000000");
    EXPECT_EQ(rows.ValueOf(18), L"27\u00b0");
    EXPECT_EQ(rows.ValueOf(19), L"50%");
    EXPECT_EQ(rows.ValueOf(13), L"1,2.0000,1,C4281479780");
}
