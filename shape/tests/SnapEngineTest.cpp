// Which candidate the snap engine takes for a cursor position, in a plan view of one pixel per
// inch at 96 DPI, and what it draws for it.
#include "shape/SnapEngine.h"
#include "core/tests/TempFolder.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/FakeShapeHost.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Offer
{
    Shape* shape;
    bool selected;
};
std::vector<Offer> g_offers;
std::vector<Vec3d> g_toolPoints;

// The design's objects and the tool's points of the test.
struct TestOffers : FakeShapeHost
{
    void OfferDesignObjects(SnapEngine& engine) override
    {
        for (const Offer& o : g_offers)
            engine.CollectShapeCandidates(*o.shape, o.selected);
    }
    void OfferToolCandidates(SnapEngine& engine) override
    {
        for (const Vec3d& p : g_toolPoints)
            engine.AddPoint(p, nullptr);
    }
};

class SnapEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        view = OnePixelPlanView();
        ShapeViewState& state = ShapeViewState::Current();
        state = ShapeViewState();
        state.view = &view;
        state.viewKind = 0;
        g_offers.clear();
        g_toolPoints.clear();
        DrawQueue::Clear();
        GetSceneRenderer().records.clear();
    }
    void TearDown() override
    {
        RenderContext::Activate(nullptr);
        ShapeViewState::Current() = ShapeViewState();
        g_offers.clear();
    }
    Shape& AddShape(const std::vector<Vec3>& points, bool closed, bool selected = false)
    {
        auto shape = std::make_unique<Shape>();
        shape->SetFromPoints(kIdentityMatrix, points,
                             std::vector<int>(points.size(), CurvePoint::Line), closed);
        shape->Rebuild(0, 0.0f);
        g_offers.push_back({shape.get(), selected});
        shapes.push_back(std::move(shape));
        return *shapes.back();
    }
    Vec3d Snap(double x, double z, uint32_t mask = 0xFFFFFFFFu, int lock = AxisLockNone)
    {
        return engine.Snap({x, 5, z}, {x, 5, z}, lock, mask, true);
    }
    TestOffers offers;
    ScopedHost<ShapeHost> offersHost{offers};
    TempFolder home;
    std::unique_ptr<Settings> settings;
    RenderContext view;
    std::vector<std::unique_ptr<Shape>> shapes;
    SnapEngine engine;
};

const std::vector<Vec3> kSquare = {{0, 0, 0}, {200, 0, 0}, {200, 0, 200}, {0, 0, 200}};
constexpr uint32_t kAllButGrid = 0xFFFFFFFEu;

TEST_F(SnapEngineTest, GridNodeOrLine)
{
    settings->GridSize = 100; // the lines in z run through 0 too: the lot is 3000 deep
    struct Case
    {
        double x, z;
        unsigned kind;
        double rx, rz;
    };
    const Case cases[] = {
        {10, 13, SnapGrid, 0, 0},   // node inside the tolerance
        {20, 40, SnapGrid, 0, 40},  // only the line x = 0
        {20, 16, SnapGrid, 20, 0},  // node 25.6 away: the nearer line z = 0
        {20, 20, SnapGrid, 0, 20},  // both lines equally near: x = 0, tried first, stays
        {40, 40, SnapNone, 40, 40}, // nothing within 25 pixels
        {-100, 110, SnapGrid, -100, 100},
    };
    for (const Case& c : cases) {
        const Vec3d r = Snap(c.x, c.z);
        EXPECT_EQ(engine.kind, c.kind) << c.x << "," << c.z;
        EXPECT_DOUBLE_EQ(r.x, c.rx) << c.x << "," << c.z;
        EXPECT_DOUBLE_EQ(r.z, c.rz) << c.x << "," << c.z;
        EXPECT_DOUBLE_EQ(r.y, 5);
    }
    // A hidden grid with grid snapping disabled while hidden offers nothing, even asked alone.
    settings->ShowGrid = false;
    settings->DisableGridSnapWhenHidden = true;
    Snap(10, 13, SnapGrid);
    EXPECT_EQ(engine.kind, SnapNone);
}

TEST_F(SnapEngineTest, SnapToGridRunsThroughTheFarEdgeOfTheGround)
{
    // The default lot is 3000 deep: with a grid of 7 the lines in z run through 3000, not 0.
    const Vec3d g = SnapToGridD({10.6, 2, 1.0}, 7.0);
    EXPECT_DOUBLE_EQ(g.x, 14);
    EXPECT_DOUBLE_EQ(g.y, 2);
    EXPECT_DOUBLE_EQ(g.z, 3000 - 7 * 428);
    const Vec3 f = SnapToGrid({-3.5f, 0, 3000}, 7.0f);
    EXPECT_FLOAT_EQ(f.x, -7); // halves away from zero
    EXPECT_FLOAT_EQ(f.z, 3000);
}

TEST_F(SnapEngineTest, HigherKindsWinWhateverTheDistance)
{
    AddShape(kSquare, true);
    struct Case
    {
        double x, z;
        unsigned kind;
        double rx, rz;
    };
    const Case cases[] = {
        {10, 2, SnapPoint, 0, 0},       // the point beats the nearer edge
        {102, 3, SnapMidpoint, 100, 0}, // a midpoint beats the edge
        {70, 3, SnapEdge, 70, 0},       {95, 105, SnapCenter, 100, 100}, // the centre
        {300, 300, SnapNone, 300, 300},
    };
    for (const Case& c : cases) {
        const Vec3d r = Snap(c.x, c.z, kAllButGrid);
        EXPECT_EQ(engine.kind, c.kind) << c.x << "," << c.z;
        EXPECT_NEAR(r.x, c.rx, 1e-4) << c.x << "," << c.z;
        EXPECT_NEAR(r.z, c.rz, 1e-4) << c.x << "," << c.z;
    }
    Snap(102, 3, kAllButGrid);
    EXPECT_EQ(engine.snappedShape, shapes[0].get());
    // The segment's ends, in the outline's own order.
    EXPECT_DOUBLE_EQ(engine.segmentEnds[0].x + engine.segmentEnds[1].x, 200);
    EXPECT_DOUBLE_EQ(std::fabs(engine.segmentEnds[0].x - engine.segmentEnds[1].x), 200);
    // With the grid, an edge point moves to the outline point nearest the grid node.
    const Vec3d r = Snap(70, 3, SnapEdge | SnapGrid);
    EXPECT_EQ(engine.kind, SnapEdge);
    EXPECT_DOUBLE_EQ(r.x, 72);
}

TEST_F(SnapEngineTest, LaterObjectsAndTheToolWinTies)
{
    AddShape({{0, 0, 0}, {0, 0, 50}}, false);
    AddShape({{6, 0, 0}, {6, 0, 50}}, false);
    Vec3d r = Snap(1, 0, SnapPoint);
    EXPECT_DOUBLE_EQ(r.x, 6);
    EXPECT_EQ(engine.snappedShape, shapes[1].get());
    g_toolPoints.push_back({12, 0, 0});
    r = Snap(1, 0, SnapPoint);
    EXPECT_DOUBLE_EQ(r.x, 12);
    EXPECT_EQ(engine.snappedShape, nullptr);
    EXPECT_EQ(engine.counter, 3);
}

TEST_F(SnapEngineTest, SelectedObjectsAndAxisLocks)
{
    AddShape(kSquare, true, true);
    Snap(2, 2, SnapPoint | SnapEdge | SnapMidpoint | SnapCenter);
    EXPECT_EQ(engine.kind, SnapNone);
    g_offers.clear();
    AddShape(kSquare, true);
    // Keep z: the point (0, 0) is 5 away in z and refused, the edge beside the cursor is taken.
    Vec3d r = Snap(2, 5, SnapPoint | SnapEdge, AxisLockKeepZ);
    EXPECT_EQ(engine.kind, SnapEdge);
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.z, 5);
    r = Snap(5, 2, SnapPoint | SnapEdge, AxisLockKeepX);
    EXPECT_EQ(engine.kind, SnapEdge);
    EXPECT_DOUBLE_EQ(r.x, 5);
    EXPECT_DOUBLE_EQ(r.z, 0);
    // The edge nearest (3, 2) is below it, and keeping z refuses it.
    Snap(3, 2, SnapPoint | SnapEdge, AxisLockKeepZ);
    EXPECT_EQ(engine.kind, SnapNone);
    // Snapping off: the cursor comes back and the old kind stays.
    settings->SnapEnabled = false;
    r = Snap(5, 2);
    EXPECT_DOUBLE_EQ(r.z, 2);
    EXPECT_EQ(engine.kind, SnapNone);
}

TEST_F(SnapEngineTest, GuidesFromTheReferencePoint)
{
    AddShape({{0, 0, 0}, {100, 0, 0}}, false);
    const uint32_t guides = SnapTangent | SnapExtension | SnapPerpendicular;
    // The first point of an open curve offers an extension backwards along its first segment.
    Vec3d r = engine.Snap({0, 0, 0}, {-60, 0, 5}, AxisLockNone, guides, true);
    EXPECT_EQ(engine.kind, SnapExtension);
    EXPECT_DOUBLE_EQ(r.x, -60);
    EXPECT_DOUBLE_EQ(r.z, 0);
    // Perpendicular through the reference point.
    r = engine.Snap({0, 0, 0}, {4, 0, -70}, AxisLockNone, guides, true);
    EXPECT_EQ(engine.kind, SnapPerpendicular);
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.z, -70);
    EXPECT_EQ(engine.priority, 5);
    // A cursor within 24 pixels of the reference point gets no guides.
    engine.Snap({0, 0, 0}, {-20, 0, 3}, AxisLockNone, guides, true);
    EXPECT_EQ(engine.kind, SnapNone);
    // With the grid the guide's point moves to the nearest grid line along it.
    r = engine.Snap({0, 0, 0}, {-62, 0, 5}, AxisLockNone, guides | SnapGrid, true);
    EXPECT_EQ(engine.kind, SnapExtension);
    EXPECT_DOUBLE_EQ(r.x, -72);
    EXPECT_DOUBLE_EQ(r.z, 0);
}

TEST_F(SnapEngineTest, ALaterPassWithoutFindsKeepsTheFirstReference)
{
    AddShape({{0, 0, 0}, {100, 0, 0}}, false);
    engine.Snap({0, 0, 0}, {-60, 0, 5}, AxisLockNone, SnapExtension, true);
    ASSERT_EQ(engine.kind, SnapExtension);
    engine.Snap({500, 0, 500}, {-60, 0, 5}, AxisLockNone, SnapExtension, false);
    EXPECT_DOUBLE_EQ(engine.reference.x, 0);
    EXPECT_FALSE(engine.firstPass);
}

TEST_F(SnapEngineTest, ArcsWithinTheirAngles)
{
    // The tool offers one arc; the design nothing.
    struct Arc : FakeShapeHost
    {
        void OfferToolCandidates(SnapEngine& e) override { e.AddArc({0, 0, 0}, 50, 0.0, 1.5707964); }
    } arc;
    ScopedHost<ShapeHost> arcHost(arc);
    // Angle 0 is +z, pi/2 is +x: the quarter between them.
    Vec3d r = Snap(30, 30, SnapArc | SnapGrid);
    EXPECT_EQ(engine.kind, SnapArc);
    EXPECT_NEAR(r.x, 35.3553, 1e-3);
    EXPECT_NEAR(r.z, 35.3553, 1e-3);
    EXPECT_EQ(engine.counter, 1); // the grid node; the arc leaves the counter alone
    Snap(-30, 30, SnapArc);
    EXPECT_EQ(engine.kind, SnapNone);
    Snap(10, 10, SnapArc); // 36 inside the radius: too far from the arc on screen
    EXPECT_EQ(engine.kind, SnapNone);
}

TEST_F(SnapEngineTest, DrawsTheLabelAndTheKindsMark)
{
    AddShape(kSquare, true);
    Snap(95, 105, SnapCenter);
    ASSERT_EQ(engine.kind, SnapCenter);
    // Drawn while the on-screen view renders.
    view.purpose = 1;
    ActivatePlanView(view);
    engine.Draw(100, 200);
    const auto& items = DrawQueue::Items();
    // The label's three items come first; the kind's mark and the outline follow as screen bands.
    ASSERT_GT(items.size(), 3u);
    for (size_t i = 3; i < items.size(); ++i)
        EXPECT_NE(items[i].kind, DrawQueue::Kind::Text);
    // Border, white box, word: 16 pixels high, 3 heights right and 2 heights below the cursor.
    EXPECT_EQ(items[0].colour, 0xFF5C5C5Cu);
    EXPECT_FLOAT_EQ(items[0].points[0].x, 147);
    EXPECT_FLOAT_EQ(items[1].points[0].x, 148);
    EXPECT_FLOAT_EQ(items[1].points[0].y, 232);
    EXPECT_EQ(items[2].kind, DrawQueue::Kind::Text);
    EXPECT_FLOAT_EQ(items[2].size, 16);
    EXPECT_FLOAT_EQ(items[2].points[0].x, 152);
    // The cross of the centre and the snapped outline in white.
    const auto& records = GetSceneRenderer().records;
    ASSERT_GE(records.size(), 3u);
    EXPECT_FLOAT_EQ(records[0].points[0].z, 76);
    EXPECT_FLOAT_EQ(records[1].points[1].x, 124);
    EXPECT_EQ(records.back().flag, 1);

    // Nothing in a picture or print of the view, nor outside a render.
    DrawQueue::Clear();
    view.purpose = 2;
    engine.Draw(100, 200);
    EXPECT_TRUE(DrawQueue::Items().empty());
    RenderContext::Activate(nullptr);
    engine.Draw(100, 200);
    EXPECT_TRUE(DrawQueue::Items().empty());
}

} // namespace
