/*
 * Checks polyline and polygon functions against small shapes whose answers can be worked out by
 * hand. Shapes in space mostly lie in the x/z plane with y as height, so a sloped or upright one
 * shows whether a function counts height. The tests share no data, but within a test the output
 * variables and the walk state carry over from call to call, so the order of calls matters there.
 */
#include "core/MathConst.h"
#include "core/Polyline.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Polyline, LengthsAndAreas)
{
    const Vec3 one[1] = {{1, 2, 3}};
    EXPECT_EQ(PolylineLength(one, 1, true), 0.0f);
    const Vec3 two[2] = {{0, 0, 0}, {3, 0, 4}};
    EXPECT_FLOAT_EQ(PolylineLength(two, 2, false), 5);
    // Closing two points adds the way back: 5 + 5 = 10.
    EXPECT_FLOAT_EQ(PolylineLength(two, 2, true), 10);
    const Vec3 slope[2] = {{0, 0, 0}, {3, 10, 4}};
    // The climb of 10 is left out: sqrt(9 + 16) = 5.
    EXPECT_FLOAT_EQ(PolylineLengthXZ(slope, 2, false), 5);
    const std::vector<Vec3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    EXPECT_FLOAT_EQ(PolygonAreaXZ(square), 100);
    // An upright wall has no area in plan, so its 10 x 5 = 50 must be measured in its own plane.
    const std::vector<Vec3> wall{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}};
    EXPECT_NEAR(PolygonArea3D(wall), 50, 1e-3f);
    EXPECT_EQ(PolygonArea3D({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), 0.0f);
    EXPECT_TRUE(PolygonIsClockwise({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_FALSE(PolygonIsClockwise({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(Polyline, PointInPolygon)
{
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case { Vec2 p; bool inside; };
    for (const Case& c : {Case{{0.5f, 0.5f}, true}, Case{{1.5f, 0.5f}, false},
                          Case{{0.5f, -0.5f}, false}, Case{{-0.1f, 0.5f}, false}})
        EXPECT_EQ(PointInPolygon(square, c.p), c.inside) << c.p.x << "," << c.p.y;
    const std::vector<Vec3> plan{{0, 5, 0}, {1, 5, 0}, {1, 5, 1}, {0, 5, 1}};
    EXPECT_TRUE(PointInPolygonXZ(plan, {0.5f, 0.5f}));
    // Two points enclose nothing, even for a point midway between them.
    EXPECT_FALSE(PointInPolygon({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

TEST(Polyline, WalkOnlyMovesForward)
{
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    struct Step { float s; bool reset; Vec3 expected; PolylineWalkState state; };
    // The path is 20 long with its corner at 10, so 15 lands 5 into segment 1, which starts at 10.
    // Asking for 5 from that state is behind its start, and the walk runs to the end instead.
    const Step steps[] = {
        {15, true, {10, 0, 5}, {1, 10}},
        {5, false, {10, 0, 10}, {2, 20}}, // does not go back
        {5, true, {5, 0, 0}, {0, 0}},
        {25, true, {10, 0, 10}, {2, 20}},
    };
    PolylineWalkState state{0, 0};
    for (const Step& st : steps) {
        if (st.reset)
            state = {0, 0};
        Vec3 out;
        PolylineWalk(pts, st.s, out, state, false);
        ExpectVecNear(out, st.expected);
        EXPECT_EQ(state.Segment, st.state.Segment) << st.s;
        EXPECT_FLOAT_EQ(state.Start, st.state.Start) << st.s;
    }
    // A closed walk goes round again from the start by itself.
    Vec3 out;
    // Starting from the end state, a distance of 5 lies behind, and closed is what lets the walk
    // start over.
    state = {2, 20};
    PolylineWalk(pts, 5, out, state, true);
    ExpectVecNear(out, {5, 0, 0});
    // A stop flag holds the walk at its point.
    const uint8_t stops[3] = {0, 1, 0};
    // Without the stop at point 1, 15 would give (10, 0, 5) as above.
    state = {0, 0};
    PolylineWalk(pts, 15, out, state, false, stops);
    ExpectVecNear(out, {10, 0, 0});
    EXPECT_EQ(state.Segment, 1);
}

TEST(Polyline, NearestPointAndFraction)
{
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 0}, {10, 4, 10}};
    Vec3 out;
    float dist, param;
    int seg;
    // The query lies past the end of the last segment. The point is held at that end, but the
    // parameter is not clamped and stays above 1.
    ClosestPointOnPolyline(out, {10, 4, 20}, pts, false, &dist, &seg, &param);
    ExpectVecNear(out, {10, 4, 10});
    EXPECT_GT(param, 1.0f);
    EXPECT_EQ(seg, 1);
    EXPECT_NEAR(dist, 10, 1e-4f);
    // Plan mode measures without heights but keeps the polyline's height.
    ClosestPointOnPolyline(out, {10, 100, 5}, pts, false, &dist, nullptr, nullptr, true);
    ExpectVecNear(out, {10, 2, 5});
    EXPECT_NEAR(dist, 0, 1e-5f);
    // With no points there is no distance to give, so it comes back as kNone.
    ClosestPointOnPolyline(out, {1, 1, 1}, {}, false, &dist);
    EXPECT_EQ(dist, kNone);

    // Measured in plan, the rise of 4 adds no length: (10 + 5) / 20 = 0.75.
    EXPECT_NEAR(FractionAlongPolylineXZ({10, 0, 5}, pts, false), 0.75f, 1e-5f);
    EXPECT_NEAR(FractionAlongPolylineXZ({50, 0, 50}, pts, false), 1.0f, 1e-5f);
    EXPECT_EQ(FractionAlongPolylineXZ({1, 0, 1}, {}, false), 0.0f);
}

TEST(Polyline, SegmentCrossings)
{
    EXPECT_TRUE(SegmentsCross2D({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_FALSE(SegmentsCross2D({0, 0}, {10, 0}, {0, 1}, {10, 1}));
    EXPECT_FALSE(SegmentsCross2D({0, 0}, {10, 10}, {20, 0}, {30, 10}));

    // Closest points with each parameter clamped to its segment; parallel lines have none.
    Vec2 onA, onB;
    float tA = -1, tB = -1;
    ASSERT_TRUE(IntersectSegments2D({0, 0}, {10, 10}, {0, 10}, {10, 0}, onA, onB, tA, tB));
    EXPECT_NEAR(onA.x, 5, 1e-5f);
    EXPECT_NEAR(onB.y, 5, 1e-5f);
    EXPECT_NEAR(tA, 0.5f, 1e-6f);
    // The second segment meets the first one's line at x = 20, parameter 2, which is clamped to 1
    // and so gives x = 10.
    ASSERT_TRUE(IntersectSegments2D({0, 0}, {10, 0}, {20, -5}, {20, 5}, onA, onB, tA, tB));
    EXPECT_FLOAT_EQ(tA, 1.0f);
    EXPECT_NEAR(onA.x, 10, 1e-5f);
    EXPECT_NEAR(onB.y, 0, 1e-5f);
    EXPECT_FALSE(IntersectSegments2D({0, 0}, {10, 0}, {0, 1}, {10, 1}, onA, onB, tA, tB));

    const std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The leftover point must be gone after the call: a size of 2 shows that the output is
    // replaced, not added to.
    std::vector<Vec2> out{{99, 99}};
    SegmentPolygonIntersections({-5, 5}, {15, 5}, square, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].x, 0, 1e-5f);
    EXPECT_NEAR(out[1].x, 10, 1e-5f);
    // Hits are ordered from the segment's start, so swapping its ends puts x = 10 first.
    SegmentPolygonIntersections({15, 5}, {-5, 5}, square, out);
    EXPECT_NEAR(out[0].x, 10, 1e-5f);
    // Flag 1 leaves out the edge from point 1 to point 2, at x = 10.
    const uint8_t skip[4] = {0, 1, 0, 0};
    SegmentPolygonIntersections({-5, 5}, {15, 5}, square, out, skip);
    EXPECT_EQ(out.size(), 1u);
    SegmentPolygonIntersections({1, 1}, {1, 1.000001f}, square, out);
    EXPECT_TRUE(out.empty());

    const std::vector<Vec3> plan{{0, 3, 0}, {10, 3, 0}, {10, 3, 10}, {0, 3, 10}};
    Vec3 hit;
    float d2;
    // Entering from x = 15, the segment meets edge 1 after 5 units, and the distance is returned
    // squared. The hit has height 0 although the polygon lies at 3.
    EXPECT_EQ(SegmentPolygonFirstHitXZ({15, 0, 5}, {-5, 0, 5}, plan, hit, d2), 1);
    ExpectVecNear(hit, {10, 0, 5});
    EXPECT_NEAR(d2, 25, 1e-3f);
    EXPECT_EQ(SegmentPolygonFirstHitXZ({2, 0, 2}, {3, 0, 3}, plan, hit, d2), -1);
}

TEST(Polyline, SplinesAndArcs)
{
    const std::vector<Vec3> ctrl{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    std::vector<Vec3> out;
    SplinePoints(ctrl, nullptr, out, true, nullptr, SplineKeepHeight, 1);
    EXPECT_EQ(out, ctrl);
    // One point per segment is the segment's start, so an open curve loses its last control point.
    SplinePoints(ctrl, nullptr, out, false, nullptr, SplineKeepHeight, 1);
    EXPECT_EQ(out, (std::vector<Vec3>{ctrl[0], ctrl[1]}));
    SplinePoints({{0, 2, 0}, {10, 2, 0}}, nullptr, out, false, nullptr, SplineKeepHeight, 3);
    ASSERT_EQ(out.size(), 3u);
    ExpectVecNear(out[1], {5, 2, 0});
    SplinePoints({{0, 2, 0}, {10, 2, 0}}, nullptr, out, false, nullptr, SplineFlat, 3);
    EXPECT_EQ(out[1].y, 0.0f);
    // Shared points of neighbouring segments come out once.
    SplinePoints(ctrl, nullptr, out, false, nullptr, SplineKeepHeight, 5);
    // Two segments of 5 points share one: 2 * 5 - 1 = 9.
    EXPECT_EQ(out.size(), 9u);
    // Corner flags make straight lines between corners.
    const int corners[3] = {0, 0, 0};
    SplinePoints(ctrl, corners, out, false, nullptr, SplineKeepHeight, 5);
    ExpectVecNear(out[2], {5, 0, 0});

    // Angle 0 points along +z, and a full turn stops at 15/16 so that the first point is not
    // repeated.
    MakeArcPoints16({1, 0, 1}, out, 0, kTwoPi, 10, 1, false);
    ASSERT_EQ(out.size(), 16u);
    ExpectVecNear(out.front(), {1, 0, 11});
    ExpectVecNear(out.back(), {1 + 10 * std::sin(kTwoPi * 15 / 16), 0, 1 + 10 * std::cos(kTwoPi * 15 / 16)});
    // Here the last of the points falls on the end angle itself: 10 * sin(pi / 2) = 10 along x.
    MakeArcPoints16({0, 0, 0}, out, 0, kHalfPi, 10, 2, false);
    ExpectVecNear(out.back(), {10, 0, 0});
}
