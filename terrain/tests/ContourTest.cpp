/*
 * Tests contour lines from both directions: the ground heights a terrain works out from them, and
 * the lines cut back out of height grids or spot elevations. The terrain tests share a fixture
 * that owns the lines: a test adds lines, runs one terrain update over them and then samples the
 * ground. The remaining tests work on a single line's defaults, height moves, saved text, picking
 * and label box. Lengths are in inches, x and z span the ground and y is height.
 */
#include "app/App.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "core/tests/UnitSystem.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "terrain/Contour.h"
#include "terrain/ContourSurface.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace {

// A 1200-inch lot of cells about 6 inches wide.
class ContourTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        // Set before MakeLot, so that the lot is made with the fine cells the sampling distances
        // below count on.
        settings->TerrainResIndex = 0;
        MakeLot(1200, 1200);
    }
    // The points give only the plan shape; the height comes from Elevation. Outline and Elevation
    // are set before Rebuild so that it sees both. The returned reference survives later AddLine
    // calls because the vector holds pointers, but it dies with lines.clear().
    Contour& AddLine(std::vector<Vec3> points, float elevation, bool closed = false)
    {
        auto line = std::make_unique<Contour>();
        line->outline.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line),
                                    closed);
        line->Elevation = elevation;
        line->Rebuild();
        lines.push_back(std::move(line));
        return *lines.back();
    }
    void Run()
    {
        // The terrain goes first, then raw pointers to the lines, which stay owned by the fixture.
        std::vector<Object*> list{&terrain};
        for (auto& line : lines)
            list.push_back(line.get());
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.MarkChanged(1);
        terrain.Update(list, dirty, wait);
    }
    // Turns a plan position into cell units and passes both the cell and the fractional position.
    // With 6-inch cells x = 603 would be gx = 100.5 in cell 100. The cast cuts towards zero and
    // nothing is range-checked here, so positions must lie on the lot.
    float At(float x, float z)
    {
        const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
        return terrain.GetHeightInCell(static_cast<int>(gx), static_cast<int>(gz), gx, gz);
    }

    std::vector<std::unique_ptr<Contour>> lines;
};

}  // namespace

TEST_F(ContourTerrain, TwoLinesMakeAnEvenClimbAndKeepTheNearerHeightOutside)
{
    ASSERT_NEAR(Terrain::CellWidth, 6.0f, 0.5f);
    // The lines run from z = -100 to 1300, past both edges of the 1200-inch lot, so no line end
    // affects the samples at z = 600.
    AddLine({{480, 0, -100}, {480, 0, 1300}}, 0);
    AddLine({{720, 0, -100}, {720, 0, 1300}}, 120);
    Run();
    EXPECT_NEAR(At(240, 600), 0.0f, 0.5f);
    // Halfway between the lines: (600 - 480) / (720 - 480) = 0.5, and half of the 120-inch climb
    // is 60.
    EXPECT_NEAR(At(600, 600), 60.0f, 2.0f);
    EXPECT_NEAR(At(960, 600), 120.0f, 0.5f);
}

TEST_F(ContourTerrain, TerraceStepsUpOnOneSideAndReverseSwapsIt)
{
    Contour& line = AddLine({{600, 0, -100}, {600, 0, 1300}}, 0);
    line.Terrace = true;
    line.TerraceHeight = 24;
    Run();
    // The samples lie 48 inches, about eight cells, from the line, clear of the step itself. Which
    // side is raised is not assumed: the larger must be 24 and the smaller 0, and the reversed run
    // must swap the two.
    const float left = At(600 - 48, 600), right = At(600 + 48, 600);
    EXPECT_NEAR(std::max(left, right), 24.0f, 1.0f);
    EXPECT_NEAR(std::min(left, right), 0.0f, 1.0f);
    line.RevTerrace = true;
    // RevTerrace is written straight to the field, so the surface is marked by hand for the second
    // run.
    terrain.GetContourSurface()->dirty = true;
    Run();
    EXPECT_NEAR(At(600 - 48, 600), right, 1.0f);
    EXPECT_NEAR(At(600 + 48, 600), left, 1.0f);
}

TEST_F(ContourTerrain, ALoneSpotLeavesItsHeightEverywhereNotTheDeletedLines)
{
    AddLine({{480, 0, -100}, {480, 0, 1300}}, 50);
    AddLine({{720, 0, -100}, {720, 0, 1300}}, 120);
    Run();
    lines.clear();
    // Under three inches long, which makes it a spot rather than a line. Its height, 30, differs
    // from the earlier 50 and 120, so any leftover of the deleted lines would show.
    AddLine({{300, 0, 300}, {302, 0, 302}}, 30);
    ASSERT_TRUE(lines[0]->IsSpot());
    Run();
    EXPECT_NEAR(At(900, 900), 30.0f, 1e-3f);
    EXPECT_NEAR(At(100, 1000), 30.0f, 1e-3f);
    // A spot outside the sampled box gives no samples at all: the ground is 0.
    lines.clear();
    AddLine({{5000, 0, 5000}, {5001, 0, 5001}}, 30);
    Run();
    EXPECT_EQ(At(600, 600), 0.0f);
}

TEST(ExtractIsoLines, CutsTheCellTrianglesAndChainsTheSegments)
{
    // Two rows of two heights: 0 along z = 0 and 10 along z = 1. Level 5 therefore crosses at z =
    // 0.5, and the middle point comes from the diagonal shared by the cell's two triangles.
    const float grid[] = {0, 0, 10, 10};
    std::vector<std::vector<Vec3>> out;
    ExtractIsoLines(grid, 2, 2, out, 5, 5, 1);
    ASSERT_EQ(out.size(), 1u);
    const std::vector<Vec3> expected = {{0, 5, 0.5f}, {0.5f, 5, 0.5f}, {1, 5, 0.5f}};
    ASSERT_EQ(out[0].size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(out[0][i] == expected[i]) << i;

    // The last level is clamped to the end; a step that is no step cuts nothing.
    out.clear();
    // Steps of 4 from 2 give 2 and 6; the next, 10, is past the end and becomes 9, hence three
    // lines.
    ExtractIsoLines(grid, 2, 2, out, 2, 9, 4);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2][0].y, 9.0f);
    out.clear();
    ExtractIsoLines(grid, 2, 2, out, 0, 10, 0);
    // A step this small over such a range would mean about 1e50 levels, so it has to be refused
    // just like the zero step above.
    ExtractIsoLines(grid, 2, 2, out, 0, 1e30f, 1e-20f);
    EXPECT_TRUE(out.empty());
}

TEST(Contour, DefaultTableHasItsSixteenRowsAndNewLinesTakeThem)
{
    Contour::InitDefaultProps();
    const PropList& table = Contour::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : table)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 17, 19, 20, 21, 22, 23, 24, 25, 27, 29, 30}));
    // The row stores a line style as text, with the colour as a decimal number: 4281479780 is
    // 0xFF323264, the value checked on the new line below.
    EXPECT_EQ(table.ValueOf(17), L"1,4.0000,1,C4281479780");
    Contour line;
    line.ApplyDefaults(table);
    EXPECT_EQ(line.TerraceHeight, 36.0f);
    EXPECT_EQ(line.TextOffset, 50.0f);
    EXPECT_EQ(line.lineStyle.width, 4.0f);
    EXPECT_EQ(line.lineStyle.color, 0xFF323264u);
    std::wstring text;
    line.labelText->GetPlainText(text);
    EXPECT_EQ(text, L"<>");
}

TEST(Contour, HeightMovesSnapToZeroAndStopAtTheLimit)
{
    struct Case
    {
        float to;
        bool snap;
        float elevation;
    };
    // A move to 5 becomes 0 only with snapping on. The limit is 3600 either way, and the last case
    // shows that snapping does not pull a far move to zero.
    for (const Case& c : {Case{5, true, 0}, Case{5, false, 5}, Case{4000, false, 3600}, Case{-5000, true, -3600}}) {
        Contour line;
        line.Translate(kIdentityMatrix, {0, 0, 0}, {0, c.to, 0}, true, c.snap);
        EXPECT_EQ(line.Elevation, c.elevation) << c.to;
    }
}

TEST(Contour, NonFiniteHeightMovesChangeNothing)
{
    // Clamping alone would turn an infinity into the 3600 limit, and a stored NaN would never
    // compare equal. Starting from 24 also tells an untouched height from one reset to 0.
    for (float to : {std::nanf(""), INFINITY, -INFINITY}) {
        Contour line;
        line.Elevation = 24.0f;
        line.Translate(kIdentityMatrix, {0, 0, 0}, {0, to, 0}, true, false);
        EXPECT_EQ(line.Elevation, 24.0f) << to;
    }
}

TEST(Contour, LabelValueWithoutUnitsIsWholeFeetOrMetres)
{
    Contour line;
    line.ShowUnits = false;
    {
        // Each unit system lives in its own block, so the first has ended before the next begins.
        // The same 120 inches are 10 feet or 3.048 metres, shown as 3.
        UnitSystem imperial(false);
        EXPECT_EQ(line.FormatLabelValue(120), L"10");
    }
    {
        UnitSystem metric(true);
        EXPECT_EQ(line.FormatLabelValue(120), L"3");
    }
}

TEST(Contour, SavesVersion101AndReadsTheOldLabelKeys)
{
    Contour line;
    line.Elevation = 42;
    line.Terrace = true;
    PersistStream out;
    line.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=101"), std::wstring::npos);
    {
        PersistStream in(text);
        Contour loaded;
        loaded.Load(in);
        EXPECT_EQ(loaded.Elevation, 42.0f);
        EXPECT_TRUE(loaded.Terrace);
    }
    // In this literal \b is a single backspace character, which the old format uses for a line
    // break: the label reads back as a, newline, b. The colour 1122867 is 0x112233.
    PersistStream old(L"Version=100\nElevation=12\nText=a\bb\nTextStyle=1\nTextHeight=9\nTextColor=1122867\n");
    Contour loaded;
    loaded.Load(old);
    EXPECT_EQ(loaded.Elevation, 12.0f);
    EXPECT_EQ(loaded.TextHeight, 9.0f);
    std::wstring label;
    loaded.labelText->GetPlainText(label);
    EXPECT_EQ(label, L"a\nb");
    ASSERT_FALSE(loaded.labelText->runs.empty());
    EXPECT_EQ(loaded.labelText->runs[0]->flags, 2u);
    // 0x00112233 with red and blue swapped.
    EXPECT_EQ(loaded.labelText->GetColor() & 0x00FFFFFFu, 0x00332211u);
}

TEST_F(ContourTerrain, SpotElevationsBecomeLinesAtAnIntervalKeptWithinOneAndSixty)
{
    // The spots lie on an even slope, from 0 at x = 200 to 120 at x = 1000, with the centre at 60.
    const Vec3 spots[] = {{200, 0, 200}, {1000, 120, 200}, {200, 0, 1000}, {1000, 120, 1000}, {600, 60, 600}};
    std::vector<Contour*> made;
    // Hides the fixture's member of the same name. These objects come from App::CreateControl and
    // go back through App::DestroyControl, so they must not be put in the fixture's owning
    // pointers.
    std::vector<const Contour*> lines;
    for (const Vec3& s : spots) {
        auto* spot = static_cast<Contour*>(App::CreateControl(Contour::kClassId));
        spot->outline.SetFromPoints(kIdentityMatrix, {s, s + Vec3{1, 0, 1}}, {CurvePoint::Line, CurvePoint::Line}, false);
        spot->Elevation = s.y;
        spot->Rebuild();
        ASSERT_TRUE(spot->IsSpot());
        lines.push_back(spot);
        made.push_back(spot);
    }
    struct Case
    {
        float asked, used;
    };
    for (const Case c : {Case{0.5f, 1.0f}, Case{100.0f, 60.0f}}) {
        std::vector<Contour*> out;
        ContoursFromSpotElevations(lines, out, c.asked);
        ASSERT_FALSE(out.empty()) << c.asked;
        std::set<float> levels;
        for (Contour* line : out) {
            levels.insert(line->Elevation);
            EXPECT_EQ(line->TerraceHeight, 36.0f);
            made.push_back(line);
        }
        for (float level : levels) {
            // Every level but the clamped last one lies a whole number of steps above the lowest.
            if (level < 121.0f) {
                // std::remainder measures to the nearest multiple, so a level a hair below 60
                // gives almost 0, where fmod would give almost 60.
                EXPECT_NEAR(std::remainder(level, c.used), 0.0f, 1e-3f) << c.asked << " " << level;
            }
        }
        if (c.used == 60.0f) {
            EXPECT_TRUE(levels.count(60.0f)) << "a line at 60";
        }
    }
    for (Contour* c : made)
        App::DestroyControl(c);
}

TEST_F(ContourTerrain, PicksAlongTheResampledLine)
{
    Contour& line = AddLine({{100, 0, 600}, {1100, 0, 600}}, 0);
    PickQuery query;
    // The two points differ only in height and pass one inch beside the line, 500 inches from
    // either of its given ends, so the hit has to come from along the line.
    PickQuery::Init(query, {600, 500, 601}, {600, -500, 601}, 0, nullptr);
    line.IntersectRay(query);
    ASSERT_TRUE(query.Hit);
    EXPECT_EQ(query.HitObject, &line);
    EXPECT_NEAR(query.HitPoint.x, 600.0f, 1.0f);
}

// The label's box is the shown text as it lays out, and the line leaves a gap of the box and
// its padding on both sides.
TEST(Contour, LabelBoxIsTheShownTextAsItLaysOut)
{
    for (const std::wstring& text :
         {std::wstring(L"<>"), std::wstring(L"Elevation <> above the pond")}) {
        Contour line;
        line.TextHeight = 36;
        line.TextOffset = 10;
        line.labelText->SetText(text, 0, 0, 0, 0xFF000000u, false);
        line.outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {1200, 0, 0}}, {0, 0}, false);
        // Comes after the text, sizes and outline are set, since the label box and the two parts
        // of the line are worked out from them.
        line.Rebuild();
        RText shown;
        shown.Assign(*line.shownLabel);
        // Laid out at size 1, so the box is scaled by the text height, 36, in the checks below.
        shown.Layout(nullptr, 1.0f, 1.0f, false);
        EXPECT_FLOAT_EQ(line.labelWidth, 36 * shown.boxWidth) << line.GetShownText();
        EXPECT_FLOAT_EQ(line.labelHeight, 0.2f * 36 + 36 * shown.boxHeight);
        ASSERT_FALSE(line.partBeforeGap.empty());
        ASSERT_FALSE(line.partAfterGap.empty());
        // The gap is the label's width plus 0.4 x 36 = 14.4 inches, 7.2 on each side.
        EXPECT_NEAR(line.partAfterGap.front().x - line.partBeforeGap.back().x,
                    line.labelWidth + 0.4f * 36, 0.01f);
    }
}
