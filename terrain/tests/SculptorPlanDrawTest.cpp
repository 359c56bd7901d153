// What the terrain sculptors and contour lines draw in the plan: their styled line in every plan
// render for the screen or a picture, and their outlines only on screen while selected.
#include "core/Mat4.h"
#include "core/Measure.h"
#include "render/DrawQueue.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"
#include "terrain/AreaGrader.h"
#include "terrain/Contour.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightPainter.h"
#include "terrain/PathGrader.h"
#include "terrain/Slope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SculptorPlanDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An inch a pixel with the origin at the view's corner: the outlines drawn here, as
        // far as 900 in, reach into the view (a polyline wholly outside it draws nothing).
        m_view = OnePixelPlanView();
        m_view.ViewProjection.m[12] = -1.0f;
        m_view.ViewProjection.m[13] = 1.0f;
        m_view.viewKind = 0;
        m_view.purpose = 1;
        RenderContext::Activate(&m_view);
        ShapeViewState& state = ShapeViewState::Current();
        m_saved = state;
        state.view = &m_view;
        state.viewKind = 0;
        state.editPoints = false;
        Reset();
    }
    void TearDown() override
    {
        Reset();
        ShapeViewState::Current() = m_saved;
        RenderContext::Activate(nullptr);
    }
    static void Reset()
    {
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    static std::vector<const DrawQueue::Item*> Lines()
    {
        std::vector<const DrawQueue::Item*> lines;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::WideLine)
                lines.push_back(&item);
        return lines;
    }
    // The automatic dimensions showing this length.
    static int LengthLabels(float length)
    {
        int count = 0;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            count += item.kind == DrawQueue::Kind::Text && item.text == FormatValue(kValueLength, length, 1);
        return count;
    }
    static std::vector<uint32_t> EdgeColours()
    {
        std::vector<uint32_t> colours;
        for (const SceneRenderer::Record& r : GetSceneRenderer().records)
            if (r.call == SceneRenderer::Call::ClippedPolyline)
                colours.push_back(r.colour);
        return colours;
    }

    RenderContext m_view;
    ShapeViewState m_saved;
};

TEST_F(SculptorPlanDraw, AFigureEightGraderShowsItsEdgesInRed)
{
    AreaGrader::InitDefaultProps();
    AreaGrader eight;
    eight.InitFromPoints({{600, 0, 600}, {900, 0, 900}, {900, 0, 600}, {600, 0, 900}}, {0, 0, 0, 0});
    eight.Rebuild();
    ASSERT_TRUE(eight.selfIntersecting);
    // Not selected: the styled line alone, in the line style's colour.
    eight.Draw();
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->colour, 0xFF323264u);
    EXPECT_TRUE(EdgeColours().empty());

    Reset();
    eight.SetStateBits(Object::StateSelected, true);
    eight.Draw();
    ASSERT_FALSE(EdgeColours().empty());
    for (uint32_t colour : EdgeColours())
        EXPECT_EQ(colour, 0xFF0000FFu);

    AreaGrader square;
    square.InitFromPoints({{600, 0, 600}, {900, 0, 600}, {900, 0, 900}, {600, 0, 900}}, {0, 0, 0, 0});
    square.Rebuild();
    square.SetStateBits(Object::StateSelected, true);
    Reset();
    square.Draw();
    ASSERT_FALSE(EdgeColours().empty());
    EXPECT_EQ(EdgeColours()[0], 0xFFFFFFFFu);
    // Its side lengths only while points are edited.
    Settings settings;
    EXPECT_EQ(LengthLabels(300), 0);
    ShapeViewState::Current().editPoints = true;
    Reset();
    square.Draw();
    EXPECT_GT(LengthLabels(300), 0);
    settings.AutoDim = false;
    Reset();
    square.Draw();
    EXPECT_EQ(LengthLabels(300), 0);
}

TEST_F(SculptorPlanDraw, OutlinesOnlyOnScreenAndNothingOutsidePlanPictures)
{
    HeightMap map;
    map.Width = map.Length = 600;
    map.Rebuild();
    map.SetStateBits(Object::StateSelected, true);
    // A picture of the plan: the line, no outline.
    m_view.purpose = 2;
    map.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(EdgeColours().empty());
    // The logo's render and the walkthrough draw nothing.
    Reset();
    m_view.purpose = 0x8000;
    map.Draw();
    m_view.purpose = 1;
    m_view.lighting.mode = 1;
    map.Draw();
    EXPECT_TRUE(DrawQueue::Items().empty());
    m_view.lighting.mode = 0;
    // On screen, selected: line and outline; a style of type 0 draws no line.
    map.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(EdgeColours().size(), 1u);
    Reset();
    map.LineStyle = L"0,2.0000,1,C4281479780";
    map.Draw();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SculptorPlanDraw, ASelectedSlopeShowsItsFaceAndClimbArrows)
{
    Settings settings;
    settings.PlanSelectedColor = 0xFF00FF00u;
    Slope slope;
    slope.InitFromDrag({600, 0, 600}, {720, 0, 600});
    slope.Rebuild();
    slope.SetStateBits(Object::StateSelected, true);
    slope.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(EdgeColours().empty());
    int arrows = 0;
    for (const SceneRenderer::Record& r : GetSceneRenderer().records)
        if (r.call == SceneRenderer::Call::LineStrip && r.colour == 0xFF00FF00u)
            ++arrows;
    EXPECT_EQ(arrows, int(slope.arrows.size()));
    EXPECT_GT(arrows, 0);
}

TEST_F(SculptorPlanDraw, ASelectedHeightGridShowsItsOutlineUnlessPointsAreEdited)
{
    HeightGrid grid;
    grid.Width = grid.Length = 480;
    grid.Rebuild();
    grid.SetStateBits(Object::StateSelected, true);
    grid.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(EdgeColours().size(), 1u);
    Reset();
    ShapeViewState::Current().editPoints = true;
    grid.Draw();
    EXPECT_TRUE(EdgeColours().empty());
}

TEST_F(SculptorPlanDraw, AContourLeavesAGapForItsLabelExceptAsASpot)
{
    Contour line;
    line.outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {1000, 0, 0}}, {0, 0}, false);
    line.labelText->SetText(L"<>", 0, 0, 0, 0xFF000000u, false);
    line.TextOffset = 50;
    line.Elevation = 120;
    line.Rebuild();
    line.Draw();
    ASSERT_EQ(Lines().size(), 2u);
    // The gap opens half way along (give or take the ribbon's ends) and is wider than the text.
    EXPECT_LT(Lines()[0]->points.back().x, 502.0f);
    EXPECT_GT(Lines()[1]->points.front().x, 520.0f);

    // Without a label, and in other views, the whole line.
    Reset();
    line.AddLabel = false;
    line.Draw();
    EXPECT_EQ(Lines().size(), 1u);

    Contour spot;
    spot.outline.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, {0, 0, 0}, true);
    spot.labelText->SetText(L"<>", 0, 0, 0, 0xFF000000u, false);
    spot.Rebuild();
    ASSERT_TRUE(spot.IsSpot());
    Reset();
    spot.Draw();
    EXPECT_EQ(Lines().size(), 1u);
}
TEST_F(SculptorPlanDraw, ASelectedHeightPainterShowsItsOutlineAndTheLengthsOfTwoSides)
{
    Settings settings;
    settings.AutoDim = true;
    HeightPainter painter;
    painter.InitFromCorners({0, 0, 0}, {300, 0, 450});
    painter.Rebuild();
    // Not selected: the styled line alone.
    painter.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(EdgeColours().empty());
    EXPECT_EQ(LengthLabels(300) + LengthLabels(450), 0);

    Reset();
    painter.SetStateBits(Object::StateSelected, true);
    painter.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(EdgeColours().size(), 1u);
    EXPECT_GT(LengthLabels(300), 0);
    EXPECT_GT(LengthLabels(450), 0);

    Reset();
    settings.AutoDim = false;
    painter.Draw();
    EXPECT_EQ(EdgeColours().size(), 1u);
    EXPECT_EQ(LengthLabels(300) + LengthLabels(450), 0);

    // Highlighted only: the outline, no lengths; a picture of the plan: the line alone.
    Reset();
    settings.AutoDim = true;
    painter.SetStateBits(Object::StateSelected, false);
    painter.SetStateBits(Object::StateHighlighted, true);
    painter.Draw();
    EXPECT_EQ(EdgeColours().size(), 1u);
    EXPECT_EQ(LengthLabels(300) + LengthLabels(450), 0);
    Reset();
    m_view.purpose = 2;
    painter.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(EdgeColours().empty());
}
TEST_F(SculptorPlanDraw, SelectedGridsAndMapsShowTheLengthsOfTheirPlusXAndPlusZSides)
{
    Settings settings;
    HeightGrid grid;
    grid.Width = 480;
    grid.Length = 720;
    grid.Rebuild();
    HeightMap map;
    map.Width = 480;
    map.Length = 720;
    map.Rebuild();
    for (Object* o : std::vector<Object*>{&grid, &map}) {
        SCOPED_TRACE(o == &grid ? "grid" : "map");
        o->SetStateBits(Object::StateSelected, true);
        settings.AutoDim = true;
        Reset();
        o->Draw();
        EXPECT_GT(LengthLabels(480), 0);
        EXPECT_GT(LengthLabels(720), 0);
        settings.AutoDim = false;
        Reset();
        o->Draw();
        EXPECT_EQ(LengthLabels(480) + LengthLabels(720), 0);
    }
    // Points being edited: the grid shows its points, not its outline or sides.
    settings.AutoDim = true;
    ShapeViewState::Current().editPoints = true;
    Reset();
    grid.Draw();
    EXPECT_EQ(LengthLabels(480) + LengthLabels(720), 0);
}
TEST_F(SculptorPlanDraw, APathGraderShowsItsStripOrInHeightEditingItsCentreLine)
{
    Settings settings;
    PathGrader::InitDefaultProps();
    PathGrader grader;
    grader.InitFromStrip({{0, 0, 600}, {600, 0, 600}}, {0, 0},
                         {{0, 0, 570}, {0, 0, 630}, {600, 0, 630}, {600, 0, 570}}, {0, 0, 0, 0});
    grader.Rebuild();
    // Not selected: the styled line alone; in a picture of the plan the same.
    grader.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(EdgeColours().empty());
    Reset();
    grader.SetStateBits(Object::StateSelected, true);
    m_view.purpose = 2;
    grader.Draw();
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(EdgeColours().empty());

    struct Case
    {
        const char* name;
        int editMode;
        bool editPoints;
        bool autoDim;
        bool stripLengths;  // the strip's 600 and 60 inch sides
        bool centreLengths; // the 600 inch centre line alone
    };
    const Case cases[] = {
        {"strip", 0, false, true, true, false},
        {"strip, no automatic dimensions", 0, false, false, false, false},
        {"strip, points edited", 1, true, true, true, false},
        {"heights, points not edited", 2, false, true, false, false},
        {"heights, points edited", 2, true, true, false, true},
    };
    m_view.purpose = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grader.editMode = c.editMode;
        ShapeViewState::Current().editPoints = c.editPoints;
        settings.AutoDim = c.autoDim;
        Reset();
        grader.Draw();
        EXPECT_EQ(Lines().size(), 1u);
        ASSERT_FALSE(EdgeColours().empty());
        EXPECT_EQ(EdgeColours()[0], 0xFFFFFFFFu);
        EXPECT_EQ(LengthLabels(600) > 0, c.stripLengths || c.centreLengths);
        EXPECT_EQ(LengthLabels(60) > 0, c.stripLengths);
    }
    ShapeViewState::Current().editPoints = false;
}
} // namespace
