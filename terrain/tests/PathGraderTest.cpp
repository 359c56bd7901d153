/*
 * Runs a path grader over a terrain and checks the ground heights that result, then sends a grader
 * through a text stream and back. The fixture owns the grader. A height test sets property 13 and
 * the centre heights first, calls Run for one terrain update, and only then samples the ground
 * with At. The save test needs no terrain and builds its own graders.
 */
#include "core/Rect2.h"
#include "core/WaitCursor.h"
#include "document/PersistStream.h"
#include "shape/Curve.h"
#include "terrain/PathGrader.h"
#include "terrain/tests/TerrainFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PathGraderTerrain : public TerrainFixture
{
protected:
    void SetUp() override
    {
        TerrainFixture::SetUp();
        settings->TerrainResIndex = 3;
        MakeLot(1152, 1152);
        PathGrader::InitDefaultProps();
        // A strip 60 wide around the centre line (0, 600) .. (600, 600), climbing 0 to 36.
        grader.InitFromStrip({{0, 0, 600}, {600, 0, 600}}, {0, 0},
                             {{0, 0, 570}, {0, 0, 630}, {600, 0, 630}, {600, 0, 570}}, {0, 0, 0, 0});
        // Only the far end is raised, so the height grows evenly with x: 36 * 150 / 600 = 9 at x =
        // 150 and 18 at x = 300.
        grader.centreLine.curves[0]->points[1].data[0] = 36.0f;
    }
    void Run()
    {
        // The change mask has to be set before the update and is cleared after it, so a later run
        // starts from a clean state.
        grader.MarkChanged(1);
        std::vector<Object*> list{&terrain, &grader};
        Rect2 dirty = kEmptyRect2;
        std::unique_ptr<WaitCursor> wait;
        terrain.Update(list, dirty, wait);
        grader.ClearChangeMask();
    }
    float At(float x, float z) { return terrain.GetGridHeightAt({x, 0, z}); }

    PathGrader grader;
};

} // namespace

TEST_F(PathGraderTerrain, StripFollowsTheCentreHeightsAndStaysLevelAcross)
{
    EXPECT_EQ(grader.taper, 80.0f);
    grader.SetProperty(13, L"100");
    Run();
    ASSERT_FALSE(grader.cellRect.IsEmpty());
    // 576 and 624 lie 24 either side of the centre line, inside the edges at 570 and 630, so they
    // must match the centre.
    for (float z : {576.0f, 600.0f, 624.0f})
        EXPECT_NEAR(At(300, z), 18.0f, 0.5f) << z;
    EXPECT_NEAR(At(150, 600), 9.0f, 0.6f);
    EXPECT_NEAR(At(450, 600), 27.0f, 0.6f);
    // A hard edge: outside the strip the ground is untouched.
    EXPECT_EQ(At(300, 540), 0.0f);
    EXPECT_EQ(At(300, 660), 0.0f);
}

TEST_F(PathGraderTerrain, TaperFadesOutWithoutAStepAtTheRectangleEdge)
{
    grader.SetProperty(13, L"0");
    // A lower value of property 13 means more passes: 32 at 0, 10 at 80.
    EXPECT_EQ(grader.WeightPasses(), 32);
    grader.SetProperty(13, L"80");
    EXPECT_EQ(grader.WeightPasses(), 10);
    grader.SetProperty(13, L"0");
    // With both ends at 36 the centre line is level.
    grader.centreLine.curves[0]->points[0].data[0] = 36.0f;
    Run();
    ASSERT_FALSE(grader.cellRect.IsEmpty());
    EXPECT_GT(At(300, 600), 30.0f);
    // The weights have died out before the rectangle ends: no vertex at its rim is raised.
    const float edgeZ = float(grader.cellRect.bottom - 1) * Terrain::CellDepth;
    const float edgeX = float(grader.cellRect.right - 1) * Terrain::CellWidth;
    EXPECT_NEAR(At(300, edgeZ), 0.0f, 1e-3f);
    EXPECT_NEAR(At(edgeX, 600), 0.0f, 1e-3f);
}

TEST(PathGrader, DesignKeys)
{
    PathGrader::InitDefaultProps();
    PathGrader g;
    g.InitFromStrip({{0, 0, 0}, {100, 0, 0}}, {0, 0}, {{0, 0, -30}, {0, 0, 30}, {100, 0, 30}, {100, 0, -30}},
                    {0, 0, 0, 0});
    g.taper = 55;
    g.centreLine.curves[0]->points[1].data[0] = 12.0f;
    PersistStream out;
    g.Save(out);
    const std::wstring text = out.Text();
    EXPECT_NE(text.find(L"Version=401"), std::wstring::npos);
    {
        PersistStream in(text);
        PathGrader h;
        h.Load(in);
        EXPECT_EQ(h.taper, 55.0f);
        ASSERT_EQ(h.centreLine.curves.size(), 1u);
        EXPECT_EQ(h.centreLine.curves[0]->points[1].data[0], 12.0f);
        EXPECT_EQ(h.outline.curves[0]->points.size(), 4u);
        EXPECT_EQ(h.GetUpdatePriority() >> 24, 4u);
    }
    // Without "Taper" the default of 80 stays.
    std::wstring noTaper = text.substr(0, text.find(L"Taper="));
    // The cut drops "Taper=" and whatever follows it. Were the key not found, the whole text would
    // load and give 55, failing the check.
    PersistStream in(noTaper);
    PathGrader h;
    h.Load(in);
    EXPECT_EQ(h.taper, 80.0f);
}
