#include "core/PolyVertexInfo.h"
#include "core/PolylineEdit.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
std::vector<Vec3> Line(int count, float step)
{
    std::vector<Vec3> p;
    for (int i = 0; i < count; ++i)
        p.push_back({i * step, 0, 0});
    return p;
}
} // namespace

TEST(PolylineEdit, SimplifyTolerances)
{
    struct Case { float tolerance; float offset; size_t kept; };
    const Case cases[] = {
        {0.05f, 0.03f, 3}, // 0.05 works as 0.01: the point 0.03 off the line survives
        {0.04f, 0.03f, 2},
        {0.05f, 0.005f, 2},
        {0.1f, 0.2f, 3},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> p = {{0, 0, 0}, {50, 0, c.offset}, {100, 0, 0}};
        std::vector<int32_t> removed;
        SimplifyPolyline(p, false, &removed, c.tolerance);
        EXPECT_EQ(p.size(), c.kept) << c.tolerance << " " << c.offset;
        EXPECT_EQ(removed.size(), 3 - c.kept);
    }
}

TEST(PolylineEdit, SimplifyMaximumSpan)
{
    struct Case { float maxSpan; std::vector<float> kept; };
    const Case cases[] = {{100.0f, {0, 100, 200}}, {kNone, {0, 200}}};
    for (const Case& c : cases) {
        std::vector<Vec3> p = Line(201, 1.0f);
        std::vector<int32_t> removed;
        SimplifyPolyline(p, false, &removed, 0.01f, c.maxSpan);
        ASSERT_EQ(p.size(), c.kept.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(p[i].x, c.kept[i]);
        ASSERT_FALSE(removed.empty());
        EXPECT_EQ(removed.front(), 199) << "indices run from the highest down";
        EXPECT_EQ(removed.back(), 1);
    }
}

TEST(PolylineEdit, SimplifyClosedRemovesPointZeroOnAnEdge)
{
    std::vector<Vec2> square = {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    SimplifyPolyline2D(square, true, nullptr, 0.01f);
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[0], (Vec2{10, 0}));
    std::vector<uint8_t> keep = {1, 0, 0, 0, 0};
    std::vector<Vec2> kept = {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    SimplifyPolyline2D(kept, true, nullptr, 0.01f, kNone, &keep);
    EXPECT_EQ(kept.size(), 5u);
}

TEST(PolylineEdit, RemoveClosePointsCases)
{
    struct Case { std::vector<float> xs; std::vector<uint8_t> keep; bool closed; std::vector<float> expected; std::vector<int32_t> removed; };
    const Case cases[] = {
        // An open polyline keeps its last point and loses the one before it.
        {{0, 10, 20, 20.05f}, {}, false, {0, 10, 20.05f}, {2}},
        // A flagged point survives next to its duplicate; the unflagged one goes.
        {{0, 10, 10.05f, 20}, {0, 0, 1, 0}, false, {0, 10.05f, 20}, {1}},
        {{0, 10, 10.05f, 20}, {0, 1, 0, 0}, false, {0, 10, 20}, {2}},
        // Both flagged: both stay.
        {{0, 10, 10.05f, 20}, {0, 1, 1, 0}, false, {0, 10, 10.05f, 20}, {}},
        // Closed: a last point on top of the first goes.
        {{0, 10, 20, 0.05f}, {}, true, {0, 10, 20}, {3}},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> p;
        for (float x : c.xs)
            p.push_back({x, 0, 0});
        std::vector<int32_t> removed;
        const std::vector<uint8_t> keep = c.keep;
        RemoveClosePoints(p, c.closed, &removed, c.keep.empty() ? nullptr : &keep, 0.1f);
        ASSERT_EQ(p.size(), c.expected.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_FLOAT_EQ(p[i].x, c.expected[i]);
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(keep, c.keep) << "the caller's flags are not changed";
    }
}

TEST(PolylineEdit, SimplifyPairRemovesTogether)
{
    // B bends at point 2, A is straight: only A's and B's shared straight points go.
    std::vector<Vec3> a = Line(5, 10.0f);
    std::vector<Vec3> b = {{0, 0, 5}, {10, 0, 5}, {20, 0, 5}, {30, 0, 8}, {40, 0, 11}};
    std::vector<int32_t> removed;
    SimplifyPolylinePair(a, b, false, &removed, 0.01f);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[1].x, 20.0f);
    EXPECT_EQ(b[1].x, 20.0f);
    EXPECT_EQ(removed, (std::vector<int32_t>{1, 2}));
}

TEST(PolylineEdit, ResampleClosedSquareRestartsAtCorners)
{
    const std::vector<Vec3> square = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    std::vector<Vec3> out;
    ResamplePolyline(square, out, 30.0f, 2147483647, true);
    // L = 400, e = 13, step 400/12: three samples per side, every corner once.
    ASSERT_EQ(out.size(), 12u);
    for (const Vec3& corner : square) {
        int hits = 0;
        for (const Vec3& p : out)
            hits += LengthSq(p - corner) < 0.01f;
        EXPECT_EQ(hits, 1);
    }
    EXPECT_GT(LengthSq(out.back() - out.front()), 1.0f);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(Length(out[(i + 1) % out.size()] - out[i]), 100.0f / 3, 0.01f);
}

TEST(PolylineEdit, ResampleShortLineUsesThirds)
{
    std::vector<Vec2> out;
    ResamplePolyline2D({{0, 0}, {10, 0}}, out, 3.0f, 2147483647, false);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[1].x, 10.0f / 3, 1e-4f);
    EXPECT_EQ(out[3].x, 10.0f);
}

TEST(PolylineEdit, ResampleSkipsGaps)
{
    const std::vector<Vec3> p = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
    const std::vector<PolyVertexInfo> info = {{1000, 0, 0}, {-1, 0, 0}, {1001, 0, 0}};
    std::vector<Vec3> out;
    ResamplePolyline(p, out, 2.0f, 2147483647, false, &info);
    for (const Vec3& q : out)
        EXPECT_TRUE(q.x <= 10.0f || q.x == 20.0f) << q.x;
}

TEST(PolylineEdit, SelfIntersection)
{
    struct Case { std::vector<Vec2> points; bool closed; bool crosses; };
    const Case cases[] = {
        {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, true},             // figure eight
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, false},            // square
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, false},           // open square
        {{{0, 0}, {10, 0}, {10, 10}, {5, -5}}, false, true},            // open, crossing back
        {{{0, 0}, {10, 0}, {5, 0.05f}, {5, 10}}, false, false},         // near-duplicate cleaned
        {{{0, 0}, {10, 0}}, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolylineSelfIntersects(c.points, c.closed), c.crosses) << c.points.size();
}

TEST(PolylineEdit, DistinctPlanPointsAndConversions)
{
    const std::vector<Vec3> p = {{0, 0, 0}, {0, 5, 0.05f}, {10, 0, 0}, {0, 1, 0}};
    std::vector<const Vec3*> open, closed;
    CollectDistinctPlanPoints(p, open, false);
    CollectDistinctPlanPoints(p, closed, true);
    EXPECT_EQ(open, (std::vector<const Vec3*>{&p[0], &p[2], &p[3]}));
    EXPECT_EQ(closed, (std::vector<const Vec3*>{&p[2], &p[3]}));
    const std::vector<Vec2> plan = ToPlanPoints(p);
    EXPECT_EQ(plan[2], (Vec2{10, 0}));
    EXPECT_EQ(FromPlanPoints({{1, 2}})[0], (Vec3{1, 0, 2}));
}

TEST(PolylineEdit, PointNearSegment)
{
    EXPECT_TRUE(PointNearSegment({0, 0, 0}, {5, 0, 0.05}, {10, 0, 0}, 0.1));
    EXPECT_FALSE(PointNearSegment({0, 0, 0}, {5, 0, 0.2}, {10, 0, 0}, 0.1));
    EXPECT_FALSE(PointNearSegment({0, 0, 0}, {10.2, 0, 0}, {10, 0, 0}, 0.1));
    EXPECT_TRUE(PointNearSegment({0, 0, 0}, {0.05, 0.05, 0}, {0, 0, 0}, 0.1));
}

namespace {
// A ring of `count` points `spacing` apart.
std::vector<Vec2> Ring(int count, float spacing)
{
    std::vector<Vec2> p(count);
    const double radius = double(spacing) * count / (2 * kPi);
    for (int i = 0; i < count; ++i) {
        const double t = 2 * kPi * i / count;
        p[i] = {float(radius * std::cos(t)), float(radius * std::sin(t))};
    }
    return p;
}
} // namespace

// Long outlines are tried by the pairs of segments that come near each other; a crossing of two
// segments far apart in the list, a touch at a shared point and a far-off point still count as
// short outlines count them.
TEST(PolylineEdit, SelfIntersectionOfLongOutlines)
{
    const std::vector<Vec2> ring = Ring(20000, 2.0f); // radius about 6366
    std::vector<Vec2> pinched = ring;
    // Point 5000 (at the top, (0, 6366)) pulled across to the bottom: its two segments cross the
    // ring's far side.
    pinched[5000] = {0.0f, -7000.0f};
    std::vector<Vec2> spiked = ring;
    // A spike out and back that stays outside the ring crosses nothing.
    spiked[5000] = {0.0f, 9000.0f};
    std::vector<Vec2> open = ring;
    open.resize(15000); // three quarters of the ring, open: no crossing
    std::vector<Vec2> closedBack = open;
    closedBack.push_back({-7000.0f, 100.0f}); // the last segment back across the ring's inside
    closedBack.push_back({7000.0f, 100.0f});
    std::vector<Vec2> huge = ring;
    huge[100] = {-1e30f, 3.0f}; // a point a long way off: its segments run out across the ring
    std::vector<Vec2> nan = ring;
    nan[100] = {std::nanf(""), 0.0f};
    struct Case
    {
        const char* name;
        const std::vector<Vec2>& points;
        bool closed, crosses;
    } cases[] = {
        {"ring", ring, true, false},
        {"pinched", pinched, true, true},
        {"spiked", spiked, true, false},
        {"open", open, false, false},
        {"back across", closedBack, false, true},
        {"far point", huge, true, true},
        {"not a number", nan, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolylineSelfIntersects(c.points, c.closed), c.crosses) << c.name;
}

// A length beyond floats gives no steps: the vertices alone, and nothing more than the caller's
// count otherwise, whatever the length over the spacing (2.5e29 here, beyond a long long).
TEST(PolylineEdit, ResampleOfHugeLengthsIsBounded)
{
    std::vector<Vec2> out;
    ResamplePolyline2D({{0, 0}, {1e30f, 0}, {1e30f, 50}, {0, 50}}, out, 8.0f, 10000, true);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].x, 1e30f);
    ResamplePolyline2D({{0, 0}, {2e18f, 0}}, out, 8.0f, 10000, false);
    EXPECT_LE(out.size(), 10002u);
    EXPECT_GE(out.size(), 9999u);
    std::vector<Vec3> out3;
    ResamplePolyline({{0, 0, 0}, {10, 1e30f, 0}, {20, 0, 0}}, out3, 8.0f, 10000, false);
    EXPECT_EQ(out3.size(), 3u);
}
