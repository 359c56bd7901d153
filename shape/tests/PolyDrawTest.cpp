#include "plan/dimensions/WideLine.h"
#include "core/LineStyle.h"
#include "render/DrawQueue.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/Poly.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A Poly along x with one record per vertex carrying the given sources.
Poly MakePoly(const std::vector<int>& sources, bool closed)
{
    Poly poly;
    poly.closed = closed;
    for (size_t i = 0; i < sources.size(); ++i) {
        poly.points.push_back({float(i), float(i) * 2, 0});
        poly.records.push_back({sources[i], 0.0f, 0});
    }
    return poly;
}

// The x of every point of every recorded call of the kind, one list per call.
std::vector<std::vector<float>> Runs(SceneRenderer::Call kind)
{
    std::vector<std::vector<float>> runs;
    for (const SceneRenderer::Record& r : GetSceneRenderer().records) {
        if (r.call != kind)
            continue;
        runs.emplace_back();
        for (const Vec3& p : r.points)
            runs.back().push_back(p.x);
    }
    return runs;
}

using Lists = std::vector<std::vector<float>>;

} // namespace

TEST(PolyDraw, LineRunsBreakAtBridgesAndCloseOverTheFirstVertex)
{
    GetSceneRenderer().records.clear();
    MakePoly({5, -1, 6, 6}, true).DrawLines(0xFF00FF00);
    EXPECT_EQ(Runs(SceneRenderer::Call::LineStrip), (Lists{{0, 1}, {2, 3, 0}}));
    EXPECT_EQ(GetSceneRenderer().records.back().colour, 0xFF00FF00u);

    // At a fixed height: the other shader, every vertex moved to that height.
    GetSceneRenderer().records.clear();
    MakePoly({5, 5, 5}, false).DrawLines(0xFFFFFFFF, 7.0f);
    ASSERT_EQ(Runs(SceneRenderer::Call::LineStripZ), (Lists{{0, 1, 2}}));
    for (const Vec3& p : GetSceneRenderer().records.back().points)
        EXPECT_FLOAT_EQ(p.y, 7.0f);
}

TEST(PolyDraw, PlanEdgesAndSourceRunsGoThroughClippedPolylines)
{
    GetSceneRenderer().records.clear();
    MakePoly({5, -1, 6, 6}, false).DrawPlanEdges(3, 0xFF0000FF, 2.0f);
    EXPECT_EQ(Runs(SceneRenderer::Call::ClippedPolyline), (Lists{{0, 1}, {2, 3}}));
    EXPECT_EQ(GetSceneRenderer().records.back().flag, 3);
    EXPECT_FLOAT_EQ(GetSceneRenderer().records.back().width, 2.0f);

    // The vertices of source 6 with the vertex after each; closed, the first vertex ends it.
    GetSceneRenderer().records.clear();
    MakePoly({5, 6, 7, 6}, true).DrawSourceRun(6, 0xFF000000, 1.0f);
    EXPECT_EQ(Runs(SceneRenderer::Call::ClippedPolyline), (Lists{{1, 2, 3, 0}}));

    GetSceneRenderer().records.clear();
    Poly().DrawPlanEdges(0, 0, 0);
    GetSceneRenderer().DrawRectOutline(kEmptyRect2, true);
    EXPECT_TRUE(GetSceneRenderer().records.empty());
}

namespace {

// A closed Poly of two squares of side 10 (curves 0 and 1, at x 0 and 100) joined by a bridge
// vertex at (50, 50) that belongs to neither.
Poly TwoSquares()
{
    Poly poly;
    poly.closed = true;
    const float corners[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int curve = 0; curve < 2; ++curve)
        for (int k = 0; k < 4; ++k) {
            poly.points.push_back({corners[k][0] + 100.0f * curve, 0.0f, corners[k][1]});
            poly.records.push_back({(curve << 16) | k, 0.0f, 0});
        }
    poly.points.insert(poly.points.begin() + 4, Vec3{50, 0, 50});
    poly.records.insert(poly.records.begin() + 4, PolyVertexInfo{-1, 0.0f, 0});
    return poly;
}

} // namespace

TEST(PolyDraw, StyledOutlineIsARibbonPerCurveBuiltOnce)
{
    RenderContext view = OnePixelPlanView(0.05f);
    ActivatePlanView(view);
    DrawQueue::Clear();
    const LineStyle solid{1, 2.0f, 1, 0xFF0000FF};

    Poly poly = TwoSquares();
    poly.DrawStyledOutline(solid, 5.0f, false, 3.0f);
    ASSERT_NE(poly.StyledLine(), nullptr);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    const DrawQueue::Item& item = DrawQueue::Items()[0];
    EXPECT_EQ(item.colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(item.value, 3.0f);
    EXPECT_FLOAT_EQ(item.size, 2.0f);
    // Both squares closed, a band of 2 about each edge, at the given elevation; nothing runs
    // through the bridge vertex.
    float minX = 1e9f, maxX = -1e9f;
    bool nearBridge = false, inGap = false;
    for (const Vec3& p : item.points) {
        EXPECT_FLOAT_EQ(p.y, 5.0f);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        nearBridge |= p.z > 20.0f;
        inGap |= p.x > 12.0f && p.x < 98.0f;
    }
    EXPECT_NEAR(minX, -1.0f, 1e-3f);
    EXPECT_NEAR(maxX, 111.0f, 1e-3f);
    EXPECT_FALSE(nearBridge);
    EXPECT_FALSE(inGap);

    // Drawn again the same: the same ribbon; a copy starts without one; clearing frees it.
    const WideLine* built = poly.StyledLine();
    DrawQueue::Clear();
    poly.DrawStyledOutline(solid, 5.0f, false, 3.0f);
    EXPECT_EQ(poly.StyledLine(), built);
    EXPECT_EQ(DrawQueue::Items().size(), 1u);
    const Poly copy = poly;
    EXPECT_EQ(copy.StyledLine(), nullptr);
    Poly assigned;
    assigned.Assign(poly);
    EXPECT_EQ(assigned.StyledLine(), nullptr);
    poly.SetHeight(8.0f);
    EXPECT_EQ(poly.StyledLine(), nullptr);
    poly.Clear();
    EXPECT_EQ(poly.StyledLine(), nullptr);

    // No line: nothing built, nothing drawn. An open Poly: one line through every vertex, at
    // the vertices' own heights without an elevation.
    DrawQueue::Clear();
    Poly open = TwoSquares();
    open.DrawStyledOutline(LineStyle{0, 2.0f, 1, 0xFF000000}, 5.0f, false, 3.0f);
    EXPECT_EQ(open.StyledLine(), nullptr);
    EXPECT_TRUE(DrawQueue::Items().empty());
    open.closed = false;
    open.SetHeight(2.0f);
    open.DrawStyledOutline(solid, kNone, false, 3.0f);
    ASSERT_EQ(DrawQueue::Items().size(), 1u);
    bool reachesBridge = false;
    for (const Vec3& p : DrawQueue::Items()[0].points) {
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        reachesBridge |= p.z > 45.0f;
    }
    EXPECT_TRUE(reachesBridge);
    ASSERT_EQ(open.StyledLine()->polylines.size(), 1u);
    EXPECT_EQ(open.StyledLine()->polylines[0].size(), 9u);

    DrawQueue::Clear();
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = ShapeViewState();
}
