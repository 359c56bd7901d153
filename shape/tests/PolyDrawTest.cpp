#include "render/SceneRenderer.h"
#include "shape/Poly.h"

#include <gtest/gtest.h>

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
