// What the plan drawing of an outline queues: markers, handles, heights and edge lengths.
#include "core/Measure.h"
#include "core/tests/TempFolder.h"
#include "objects/ViewMaterial.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ShapeDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        view = OnePixelPlanView();
        ShapeViewState::Current() = ShapeViewState();
        ShapeViewState::Current().view = &view;
        ShapeViewState::Current().viewKind = 0;
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    void TearDown() override
    {
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    std::vector<const DrawQueue::Item*> Of(DrawQueue::Kind kind) const
    {
        std::vector<const DrawQueue::Item*> found;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == kind)
                found.push_back(&item);
        return found;
    }
    TempFolder home;
    std::unique_ptr<Settings> settings;
    RenderContext view{};
};

TEST_F(ShapeDraw, MarkersAndHandles)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {900, 0, 0}},
                        {0, 3, 0, 0}, false);
    shape.lockChannel = 2;
    shape.curves[0]->points[2].data[2] = 1.0f;
    shape.ToggleSelected(SubObjectId::Make(1, 0, 0), true);
    shape.ToggleSelected(SubObjectId::Make(2, 0, 0), true);
    shape.DrawControlPoints();
    const auto sprites = Of(DrawQueue::Kind::WorldSprite);
    // Point 3 lies outside the view; point 1's handles lie on it and are shown beside it.
    ASSERT_EQ(sprites.size(), 5u);
    EXPECT_EQ(sprites[0]->texture, "data\\ui\\ctrlpoint.dds");
    EXPECT_EQ(sprites[1]->texture, "data\\ui\\tanpoint.dds");
    EXPECT_FLOAT_EQ(sprites[1]->uv[0], -7);
    EXPECT_FLOAT_EQ(sprites[2]->uv[0], 7);
    EXPECT_EQ(sprites[3]->texture, "data\\ui\\SelCtrlPoint.dds");
    EXPECT_EQ(sprites[4]->texture, "data\\ui\\sellockedctrlpoint.dds");
    ASSERT_EQ(GetSceneRenderer().records.size(), 1u);
    EXPECT_EQ(GetSceneRenderer().records[0].colour, 0xFFFFFBA7u);

    DrawQueue::Clear();
    shape.DrawPointMarkers();
    EXPECT_EQ(Of(DrawQueue::Kind::WorldSprite).size(), 4u);
    EXPECT_EQ(DrawQueue::Items()[0].texture, "data\\ui\\grayctrlpoint.dds");
}

TEST_F(ShapeDraw, EdgeLengthsOnlyWhereTheyFit)
{
    Shape shape;
    // Edges of 100, 0.05 and 40 (under 50 pixels on screen), then 100 back.
    shape.SetFromPoints(kIdentityMatrix,
                        {{0, 0, 0}, {100, 0, 0}, {100, 0, 0.05f}, {100, 0, 40.05f}, {0, 0, 40.05f}},
                        {0, 0, 0, 0, 0}, false);
    shape.Rebuild(0, 0.0f);
    shape.alwaysShowLengths = true;
    shape.DrawPlan(false, true, 0, 0xFF000000, 0.0f);
    auto labels = Of(DrawQueue::Kind::Text);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_FLOAT_EQ(labels[0]->points[0].x, 50);
    EXPECT_EQ(labels[0]->text, FormatValue(kValueLength, 100, 1));

    // "AutoDim" off: no lengths, even while points are edited.
    DrawQueue::Clear();
    settings->AutoDim = false;
    ShapeViewState::Current().editPoints = true;
    shape.DrawPlan(true, true, 0, 0xFF000000, 0.0f);
    EXPECT_TRUE(Of(DrawQueue::Kind::Text).empty());
    // Not always shown and not editing points: none either.
    DrawQueue::Clear();
    settings->AutoDim = true;
    shape.alwaysShowLengths = false;
    ShapeViewState::Current().editPoints = false;
    shape.DrawPlan(false, true, 0, 0xFF000000, 0.0f);
    EXPECT_TRUE(Of(DrawQueue::Kind::Text).empty());
}

// The length labels stand clear of the plan line an object's view material draws: its line
// style's width, but only while the custom plan view is on and the style is not style 0.
TEST_F(ShapeDraw, LengthLabelsStandOffTheViewMaterialsPlanLine)
{
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    shape.Rebuild(0, 0.0f);
    shape.alwaysShowLengths = true;
    struct Case
    {
        const char* what;
        bool custom;
        int style;
        float offset;
    };
    for (const Case& c : {Case{"custom plan view, style 1", true, 1, 6.0f}, Case{"custom view off", false, 1, 0.0f},
                          Case{"custom view with style 0", true, 0, 0.0f}}) {
        ViewMaterial look;
        look.CustomView = c.custom;
        look.PlanLineStyle.type = c.style;
        look.PlanLineStyle.width = 6.0f;
        DrawQueue::Clear();
        shape.DrawPlan(false, true, 0, 0xFF000000, &look);
        const auto labels = Of(DrawQueue::Kind::Text);
        ASSERT_EQ(labels.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(labels[0]->value, c.offset) << c.what;
    }
    // Without a view material the label sits on the outline.
    DrawQueue::Clear();
    shape.DrawPlan(false, true, 0, 0xFF000000, static_cast<const ViewMaterial*>(nullptr));
    const auto labels = Of(DrawQueue::Kind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FLOAT_EQ(labels[0]->value, 0.0f);
}

TEST_F(ShapeDraw, BearingsOnlyOnStraightEdges)
{
    Shape shape;
    // A straight edge, then two edges curved by the Spline point between them.
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {0, 0, 200}, {200, 0, 300}, {400, 0, 200}},
                        {0, 0, 1, 0}, false);
    shape.Rebuild(0, 0.0f);
    shape.DrawEdgeLengths(3.0f, true, 0, -1, 0, 0, 0);
    const auto labels = Of(DrawQueue::Kind::Text);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_FALSE(labels[1]->text.empty()); // the straight first edge
    EXPECT_FLOAT_EQ(labels[1]->value, -3.0f);
    EXPECT_TRUE(labels[3]->text.empty()); // the curved second edge
}

TEST_F(ShapeDraw, PointHeightsWithGuidesInPerspective)
{
    Shape shape;
    shape.heightChannel = 0;
    shape.SetFromPoints(kIdentityMatrix, {{0, 30, 0}, {100, 0, 0}}, {0, 0}, false);
    shape.curves[0]->points[0].data[0] = 30.0f;
    shape.ToggleSelected(SubObjectId::Make(0, 0, 0), true);
    settings->PlanAutoDimColor = 0xFFFFFFFF;
    shape.DrawPointHeights(0.0f);
    auto labels = Of(DrawQueue::Kind::Text);
    ASSERT_EQ(labels.size(), 2u); // shadow, then the white text
    EXPECT_EQ(labels[0]->colour, 0xFF202020u);
    EXPECT_EQ(labels[1]->text, FormatValue(kValueLength, 30, 1));
    EXPECT_TRUE(GetSceneRenderer().records.empty());

    DrawQueue::Clear();
    ShapeViewState::Current().viewKind = 2;
    shape.DrawPointHeights(0.0f);
    EXPECT_EQ(Of(DrawQueue::Kind::ArrowHead).size(), 2u);
    ASSERT_EQ(GetSceneRenderer().records.size(), 1u);
    EXPECT_EQ(GetSceneRenderer().records[0].colour, 0xFF00FFFFu);
}

} // namespace

TEST_F(ShapeDraw, NoLengthOnAnEdgeThatReachesBehindTheEye)
{
    // Depth grows with z: everything at z below -500 lies behind the eye.
    view.ViewProjection.m[10] = 1.0f / 1000.0f;
    Shape shape;
    shape.SetFromPoints(kIdentityMatrix, {{0, 0, -600}, {200, 0, -600}, {200, 0, -400}, {0, 0, -400}},
                        {0, 0, 0, 0}, false);
    shape.Rebuild(0, 0.0f);
    shape.DrawEdgeLengths(0.0f, false, 0, -1, 0, 0, 0);
    // Of three edges of 200, only the last lies wholly in front.
    const auto labels = Of(DrawQueue::Kind::Text);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NEAR(labels[0]->points[0].z, -400.0f, 1e-3f);
    EXPECT_NEAR(labels[0]->points[0].x, 100.0f, 1e-3f);
}
