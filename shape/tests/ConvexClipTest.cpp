/*
 * Checks the clipping and splitting kernels on small figures whose results can be worked out by
 * hand. Planes and lines keep the side where the normal times the point plus the offset is
 * positive, and many cases pin down what happens to a point exactly on the boundary. The polygon
 * functions differ in whether they also clip the edge from the last point back to the first. The
 * tests share only a constant plane, so their order does not matter.
 */
#include "shape/kernels/ConvexClip.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>

namespace {

// The signed distance is 5 - x: x = 0 gives 5 and stays, x = 8 gives -3 and goes.
const Plane kKeepXBelow5{{-1, 0, 0}, 5};  // keeps x <= 5

TEST(ConvexClip, PolygonToPlane)
{
    struct Case { const char* name; std::vector<Vec3> in; std::vector<Vec3> out; };
    const Case cases[] = {
        {"point on the plane adds no crossing", {{0, 0, 0}, {5, 0, 0}, {8, 0, 0}},
         {{0, 0, 0}, {5, 0, 0}}},
        {"square without closing point: closing edge not clipped",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}},
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 10}, {0, 0, 10}}},
        {"square with repeated first point",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}},
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 10}, {0, 0, 10}, {0, 0, 0}}},
        {"all outside", {{6, 0, 0}, {9, 0, 0}}, {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        // Leaves room for each input point plus a crossing, and the extra one keeps the buffer
        // from being empty for the empty case.
        std::vector<Vec3> out(2 * c.in.size() + 1);
        // The points are walked as an open chain. The square is cut at (5,0,0) on its first edge
        // and at (5,0,10) on its third; the start comes back at the end only if the input repeats
        // it.
        const int n = ClipPolygonToPlane(c.in.data(), int(c.in.size()), out.data(), kKeepXBelow5);
        ASSERT_EQ(n, int(c.out.size())) << c.name;
        for (int i = 0; i < n; ++i)
            ExpectNear(out[i], c.out[i]);
    }
}

TEST(ConvexClip, PolygonToPlanesNeedsTwoPoints)
{
    std::vector<Vec3> pts = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const Plane keepAbove5{{1, 0, 0}, -5};
    const Plane planes[2] = {kKeepXBelow5, keepAbove5};
    // The first plane leaves x = 0 and 5, the second only 5. A single point is no line, so the
    // result is false and the vector is emptied.
    EXPECT_FALSE(ClipPolygonToPlanes(pts, planes, 2));  // only x = 5 remains
    EXPECT_TRUE(pts.empty());
    pts = {{0, 0, 0}, {10, 0, 0}};
    // With a count of 0 the plane pointer may be null, and both points stay.
    EXPECT_TRUE(ClipPolygonToPlanes(pts, nullptr, 0));
    EXPECT_EQ(pts.size(), 2u);
}

TEST(ConvexClip, SegmentToPlanes)
{
    struct Case { Vec3 a, b; bool kept; bool moved; Vec3 a2, b2; };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, true, true, {0, 0, 0}, {5, 0, 0}},
        {{5, 0, 0}, {8, 0, 0}, false, false, {5, 0, 0}, {8, 0, 0}},     // on the plane, behind
        {{5, 0, 0}, {5, 0, 3}, true, false, {5, 0, 0}, {5, 0, 3}},      // both on the plane
        {{6, 0, 0}, {9, 0, 0}, false, false, {6, 0, 0}, {9, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 a = c.a, b = c.b;
        // Starts as true so that the cases expecting false prove that the function writes it, even
        // when it drops the segment.
        bool moved = true;
        EXPECT_EQ(ClipSegmentToPlanes(a, b, &kKeepXBelow5, 1, moved), c.kept);
        EXPECT_EQ(moved, c.moved);
        if (c.kept) {
            ExpectNear(a, c.a2);
            ExpectNear(b, c.b2);
        }
    }
}

TEST(ConvexClip, SegmentsByLineAndConvexOutline)
{
    const Line2 keepXBelow5{-1, 0, 5};
    struct Case { Vec2 a, b; size_t front, back; };
    // The sizes count points, two per segment. An end on the line does not choose the side, the
    // other end does: (5,0) to (3,0) is front, (5,0) to (8,0) is back.
    const Case cases[] = {{{0, 0}, {4, 0}, 2, 0}, {{5, 0}, {3, 0}, 2, 0}, {{5, 0}, {8, 0}, 0, 2},
                          {{0, 0}, {10, 0}, 2, 2}};
    for (const Case& c : cases) {
        std::vector<Vec2> front, back;
        SplitSegmentByLine2D(c.a, c.b, keepXBelow5, front, back);
        EXPECT_EQ(front.size(), c.front);
        EXPECT_EQ(back.size(), c.back);
    }
    // Clockwise (x right, y up) square 0..10: the part of the segment inside it goes inside.
    const std::vector<Vec2> square = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    std::vector<Vec2> outside, inside;
    // The segment enters the square at x = 0 and leaves at x = 10, which makes one piece inside
    // and two outside, so 2 and 4 points.
    SplitSegmentsByConvexPolygon2D({{-5, 5}, {15, 5}}, square, outside, inside);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_NEAR(inside[0].x, 0, 1e-5f);
    EXPECT_NEAR(inside[1].x, 10, 1e-5f);
    EXPECT_EQ(outside.size(), 4u);
}

TEST(ConvexClip, AxisAndRectangle)
{
    const std::vector<Vec2> tri = {{0, 0}, {4, 0}, {0, 4}};
    std::vector<Vec2> out;
    // The last three arguments are the axis, the limit and the side: 1 keeps values above the
    // limit, -1 those below. No vertex reaches x = 10.
    ClipPolygonToAxis2D(tri, out, 0, 10, 1);
    EXPECT_TRUE(out.empty());
    ClipPolygonToAxis2D(tri, out, 0, -1, 1);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].x, 4.0f);  // starts with the second vertex
    // Cutting off the corner (4,0) leaves (0,0), (2,0), (2,2) and (0,4).
    ClipPolygonToAxis2D(tri, out, 0, 2, -1);  // keep x <= 2
    EXPECT_EQ(out.size(), 4u);

    std::vector<Vec2> corner = {{-4, -4}, {4, -4}, {-4, 4}};
    ClipPolygonToRect2D(corner, {-2, -2, 5, 5});
    EXPECT_EQ(corner.size(), 3u);  // (-2,-2), (2,-2), (-2,2)
    // This triangle meets the rectangle only in the point (0,0), which does not count as a
    // polygon.
    std::vector<Vec2> touching = {{-4, 0}, {0, 0}, {-4, 4}};
    ClipPolygonToRect2D(touching, {0, 0, 5, 5});
    EXPECT_TRUE(touching.empty());
}

TEST(ConvexClip, ViewVolume)
{
    // Both ends lie beyond x = w, on the same side, so no part can be visible.
    ClipPoint a{2, 0, 0.5f, 1}, b{3, 0, 0.5f, 1};
    EXPECT_FALSE(ClipSegmentToViewVolume(a, b, ClipPointOutcode(a), ClipPointOutcode(b)));
    // The ends lie beyond opposite sides, so the segment is shortened in place to x = -1 and x =
    // 1.
    ClipPoint c{-2, 0, 0.5f, 1}, d{2, 0, 0.5f, 1};
    ASSERT_TRUE(ClipSegmentToViewVolume(c, d, ClipPointOutcode(c), ClipPointOutcode(d)));
    EXPECT_FLOAT_EQ(c.x, -1);
    EXPECT_FLOAT_EQ(d.x, 1);
}

TEST(ConvexClip, SplitPolygonAtAxisKeepsOnVertexOnWalkedSide)
{
    auto v = [](float x, float z) { return MeshVertex{{x, 0, z}, {0, 1, 0}, x, z}; };
    const std::vector<MeshVertex> tri = {v(0, 0), v(10, 0), v(5, 10)};
    std::vector<MeshVertex> above, below;
    // The vertex on the line goes to both halves: one is (5,0), (10,0), (5,10), the other consists
    // of (0,0), (5,0) and (5,10).
    SplitPolygonAtCoordinate(tri, above, below, 0, 5); // vertex (5,10) lies on x = 5
    ASSERT_EQ(above.size(), 3u);
    ASSERT_EQ(below.size(), 3u);
    EXPECT_FLOAT_EQ(above[2].position.z, 10.0f);
    EXPECT_FLOAT_EQ(below[1].position.z, 10.0f);
    EXPECT_FLOAT_EQ(above[0].u, 5.0f);  // crossing vertex interpolates every float
}

TEST(ConvexClip, PolylineAtOutline)
{
    const std::vector<Vec3> box = {{10, 0, -5}, {20, 0, -5}, {20, 0, 5}, {10, 0, 5}};
    std::vector<Vec3> leader = {{0, 0, 0}, {30, 0, 0}};
    // Input and result may be the same vector. The line ends where it first meets the box, at x =
    // 10; the stretch beyond the box is dropped too.
    ClipPolylineAtOutline(leader, box, leader);
    ASSERT_EQ(leader.size(), 2u);
    ExpectNear(leader[1], {10, 0, 0});
    // At z = 20 the line misses the box, which spans z from -5 to 5, and comes back whole.
    std::vector<Vec3> away = {{0, 0, 20}, {30, 0, 20}}, result;
    ClipPolylineAtOutline(away, box, result);
    EXPECT_EQ(result.size(), 2u);
    ExpectNear(result[1], away[1]);
}

TEST(ConvexClip, ClosedPolygonNeedsThreePoints)
{
    std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    EXPECT_TRUE(ClipClosedPolygonToPlanes(square, &kKeepXBelow5, 1));
    EXPECT_EQ(square.size(), 4u);  // the closing edge is clipped too
    std::vector<Vec3> beyond = {{6, 0, 0}, {9, 0, 0}, {9, 0, 5}};
    EXPECT_FALSE(ClipClosedPolygonToPlanes(beyond, &kKeepXBelow5, 1));
    EXPECT_TRUE(beyond.empty());
}

} // namespace

namespace {

TEST(ConvexClip, SplitPolygonAtAxisSidesAndTolerance)
{
    auto v = [](float x, float z) { return MeshVertex{{x, 0, z}, {0, 1, 0}, x, z}; };
    const std::vector<MeshVertex> square = {v(0, 0), v(10, 0), v(10, 10), v(0, 10)};
    struct Case
    {
        const char* name;
        int component;
        float value;
        size_t above, below;
    };
    // In the last case the line lies 5e-6 beyond the corners at x = 10. They count as on it, but
    // an edge alone must not give the other side a polygon.
    const Case cases[] = {
        {"through the middle in x", 0, 5, 4, 4},
        {"through the middle in z", 2, 2.5f, 4, 4},
        {"wholly on the smaller side", 0, 20, 0, 4},
        {"wholly on the greater side", 2, -1, 4, 0},
        {"an edge within 1e-5 of the line is on it", 0, 10 + 5e-6f, 0, 4},
    };
    for (const Case& c : cases) {
        std::vector<MeshVertex> above, below;
        SplitPolygonAtCoordinate(square, above, below, c.component, c.value);
        EXPECT_EQ(above.size(), c.above) << c.name;
        EXPECT_EQ(below.size(), c.below) << c.name;
        const int axis = c.component == 0 ? 0 : 2;
        auto coordinate = [axis](const MeshVertex& m) { return axis == 0 ? m.position.x : m.position.z; };
        for (const MeshVertex& m : above) {
            // The slack equals the tolerance, since a vertex that counts as on the line may lie
            // slightly past it.
            EXPECT_GE(coordinate(m), c.value - 1e-5f) << c.name;
            // Every attribute follows the position at the cut.
            EXPECT_FLOAT_EQ(m.u, m.position.x) << c.name;
            EXPECT_FLOAT_EQ(m.v, m.position.z) << c.name;
        }
        for (const MeshVertex& m : below)
            EXPECT_LE(coordinate(m), c.value + 1e-5f) << c.name;
    }
}

} // namespace
