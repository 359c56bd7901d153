/*
 * Checks the generators of circles, arcs, ellipses and filleted corners, together with the helpers
 * for drag snapping, centroids and point types. The shapes lie in the XZ plane, and circle and arc
 * angles start at +z and turn towards +x, so a point is (r sin a, 0, r cos a). Curve points carry
 * an in and an out handle as absolute positions, which is why the tests subtract the point's
 * position before measuring a handle.
 */
#include "core/Box3.h"
#include "core/CurvePoint.h"
#include "core/CurvePoints.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;

void ExpectVec3Near(const Vec3& a, const Vec3& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

// The expected counts are the whole part of sweep / (pi/4) plus one, with a least count of 3. For
// 200 degrees that is 4.44, so 4 + 1 = 5 points; 90 degrees falls just short of 2 and is raised to
// 3, and the negative and zero sweeps get the least count as well.
TEST(CurvePoints, CircleStepsAndTypes)
{
    struct Case { double sweepDegrees; int maxCount; size_t points; };
    // The divisor is pi/4 rounded to float, a hair above pi/4: a full circle gets 7 steps.
    const Case cases[] = {
        {90, 2147483647, 3}, {100, 2147483647, 3}, {200, 2147483647, 5}, {-300, 2147483647, 3},
        {360, 2147483647, 8}, {0, 2147483647, 3},
    };
    for (const Case& c : cases) {
        std::vector<CurvePoint> pts;
        MakeCirclePoints({0, 0, 0}, 10.0, 0.0, c.sweepDegrees * kDeg, pts, c.maxCount);
        ASSERT_EQ(pts.size(), c.points) << c.sweepDegrees;
        // With no sweep only the count is checked; the checks of types and positions below are for
        // real arcs.
        if (c.sweepDegrees == 0)
            continue;
        EXPECT_EQ(pts.front().type, CurvePoint::BezierCorner);
        EXPECT_EQ(pts.back().type, CurvePoint::BezierCorner);
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            EXPECT_EQ(pts[i].type, CurvePoint::Bezier) << c.sweepDegrees << " point " << i;
        for (const CurvePoint& p : pts)
            EXPECT_NEAR(Length(p.position), 10.0f, 1e-4f);
        // The last point must land on the end angle itself, whatever step the count led to.
        ExpectVec3Near(pts.back().position,
                       {10.0f * static_cast<float>(std::sin(c.sweepDegrees * kDeg)), 0,
                        10.0f * static_cast<float>(std::cos(c.sweepDegrees * kDeg))},
                       1e-4f);
    }
}

TEST(CurvePoints, CircleHandleFractions)
{
    struct Case { double sweepDegrees; double fraction; };
    // Steps of 45 degrees use 0.635...; steps of -150 degrees 0.5522847771644592.
    const Case cases[] = {{90, 0.635127493739128}, {-300, 0.5522847771644592}};
    for (const Case& c : cases) {
        std::vector<CurvePoint> pts;
        MakeCirclePoints({0, 0, 0}, 10.0, 0.0, c.sweepDegrees * kDeg, pts, 2147483647);
        // Both sweeps give three points, hence two steps: 45 degrees for 90, and -150 degrees for
        // -300.
        const double step = c.sweepDegrees * kDeg / 2;
        // The tangent intersection lies r * tan(step / 2) from the point.
        const double toIntersection = 10.0 * std::fabs(std::tan(step / 2));
        // For the 45 degree step the intersection lies 10 · tan(22.5°) = 4.142 away, so the handle
        // is 0.635 · 4.142 = 2.63 long. Both ends of the same segment are measured, as they must
        // mirror each other.
        EXPECT_NEAR(Length(pts[0].outHandle - pts[0].position), c.fraction * toIntersection, 1e-4);
        EXPECT_NEAR(Length(pts[1].inHandle - pts[1].position), c.fraction * toIntersection, 1e-4);
    }
}

// Three points over a full turn make steps of 180 degrees. The tangents at both ends of such a
// step are parallel and never meet, so there is no intersection to derive handles from. The walk
// ends at the second point: the third repeats it instead of returning to the start, and the second
// point's in handle stays on the point.
TEST(CurvePoints, FullCircleOfThreePointsStopsAtParallelTangents)
{
    std::vector<CurvePoint> pts;
    MakeCirclePoints({0, 0, 0}, 10.0, 0.0, 360 * kDeg, pts, 3);
    ASSERT_EQ(pts.size(), 3u);
    ExpectVec3Near(pts[0].position, {0, 0, 10}, 1e-5f);
    ExpectVec3Near(pts[1].position, {0, 0, -10}, 1e-4f);
    EXPECT_EQ(pts[1].position, pts[2].position);
    EXPECT_EQ(pts[1].inHandle, pts[1].position);
}

// With a count of -1 the function picks one point per whole 5 degrees: 1 radian is 57.3 degrees
// and gives 11 points, 0.2 radians is 11.5 degrees and gives 2. A positive count is taken as it
// is.
TEST(CurvePoints, ArcPointCounts)
{
    struct Case { float end; int count; size_t points; };
    const Case cases[] = {{1.0f, -1, 11}, {0.2f, -1, 2}, {1.0f, 4, 4}};
    for (const Case& c : cases) {
        // The point already in the list shows that arcs are appended, so the arc's own first point
        // is pts[1].
        std::vector<Vec3> pts = {{99, 99, 99}};
        MakeArcPoints({0, 0, 0}, pts, 0.0f, c.end, 5.0f, c.count);
        ASSERT_EQ(pts.size(), c.points + 1) << "appends";
        ExpectVec3Near(pts[1], {0, 0, 5}, 1e-6f);
        ExpectVec3Near(pts.back(), {5 * std::sin(c.end), 0, 5 * std::cos(c.end)}, 1e-6f);
    }
    std::vector<Vec3> unit;
    // A radius of 0 is taken as 1, so the quarter turn ends at (1, 0, 0).
    MakeArcPoints({0, 0, 0}, unit, 0.0f, 1.5707964f, 0.0f, 2);
    ExpectVec3Near(unit.back(), {1, 0, 0}, 1e-6f);
}

// A sweep read as 1e6 or 1e30 radians, or angles that are not numbers, count their points as a
// bounded number before it becomes an int: one point per 5 degrees up to kMaxAutoArcPoints, and
// the least count where the sweep is no number (2 arc points, 3 circle points as for a negative
// sweep).
TEST(CurvePoints, CountsOfHugeAndBrokenSweepsAreBounded)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct ArcCase
    {
        float start, end;
        size_t points;
    };
    // 200 radians are 11459.2 degrees, which is 2291 whole steps of 5 and still below the limit.
    // The sweep from -1e30 to 1e30 remains finite as a float, while the one to inf does not.
    const ArcCase arcs[] = {{0, 6.2831855f, 72}, {0, 200.0f, 2291}, {0, 1e6f, kMaxAutoArcPoints},
                            {-1e30f, 1e30f, kMaxAutoArcPoints}, {0, inf, kMaxAutoArcPoints},
                            {nan, 1.0f, 2}, {0, nan, 2}};
    for (const ArcCase& c : arcs) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        std::vector<Vec3> pts;
        MakeArcPoints({0, 0, 0}, pts, c.start, c.end, 5.0f, -1);
        EXPECT_EQ(pts.size(), c.points);
    }
    struct CircleCase
    {
        double sweep;
        int maxCount;
        size_t points;
    };
    // The caller's maximum still applies to a huge sweep: 1e30 with at most 5 gives 5 points.
    const CircleCase circles[] = {{1e6, 2147483647, kMaxAutoArcPoints}, {1e30, 2147483647, kMaxAutoArcPoints},
                                  {1e30, 5, 5}, {double(nan), 2147483647, 3}, {-1e30, 2147483647, 3}};
    for (const CircleCase& c : circles) {
        SCOPED_TRACE(testing::Message() << c.sweep << " at most " << c.maxCount);
        std::vector<CurvePoint> pts;
        MakeCirclePoints({0, 0, 0}, 5.0, 0.0, c.sweep, pts, c.maxCount);
        EXPECT_EQ(pts.size(), c.points);
    }
}

// The box runs from (0, 2, 0) to (20, 5, 20), so the centre is at x = z = 10 and both radii are
// 10. The points lie at the box's lowest y, beginning in the middle of the low x side and going on
// to the high z side.
TEST(CurvePoints, EllipseOfSquareIsCircle)
{
    std::vector<CurvePoint> pts;
    MakeEllipseCurvePoints({0, 2, 0, 20, 5, 20}, pts);
    ASSERT_EQ(pts.size(), 4u);
    ExpectVec3Near(pts[0].position, {0, 2, 10}, 0);
    ExpectVec3Near(pts[1].position, {10, 2, 20}, 0);
    for (const CurvePoint& p : pts) {
        EXPECT_EQ(p.type, CurvePoint::Bezier);
        EXPECT_NEAR(Length(p.inHandle - p.position), 0.5522848f * 10, 1e-4f);
        EXPECT_NEAR(Length(p.outHandle - p.position), 0.5522848f * 10, 1e-4f);
    }
    // The in handle points towards low z, back to where the closed outline arrives from.
    ExpectVec3Near(pts[0].inHandle, {0, 2, 10 - 5.522848f}, 1e-4f);
}

TEST(CurvePoints, FilletCornerCases)
{
    struct Case { Vec3 prev, next; bool chamfer; size_t points; };
    const Case cases[] = {
        {{-10, 0, 0}, {0, 0, 10}, false, 3}, // right angle: a quarter arc
        {{0, 0, 10}, {-10, 0, 0}, false, 3}, // the other turning sense
        {{-10, 0, 0}, {0, 0, 10}, true, 2},  // a straight cut
    };
    for (const Case& c : cases) {
        std::vector<CurvePoint> pts;
        // At a right angle the tangent points lie radius / tan(45°) from the corner, so a radius
        // of 2 puts them 2 away.
        ASSERT_TRUE(FilletCorner(c.prev, {0, 0, 0}, c.next, 2.0f, pts, c.chamfer));
        ASSERT_EQ(pts.size(), c.points);
        // Tangent points 2 inches from the corner, running from prev's side to next's side.
        Vec3 towardsPrev = c.prev, towardsNext = c.next;
        Vec3Normalize(towardsPrev);
        Vec3Normalize(towardsNext);
        ExpectVec3Near(pts.front().position, towardsPrev * 2.0f, 1e-4f);
        ExpectVec3Near(pts.back().position, towardsNext * 2.0f, 1e-4f);
        if (!c.chamfer) {
            // This sum is the arc's centre only because the sides are perpendicular: for the first
            // case it is (-2, 0, 2), which is 2 from both tangent points.
            const Vec3 centre = (towardsPrev + towardsNext) * 2.0f;
            EXPECT_NEAR(Length(pts[1].position - centre), 2.0f, 1e-4f);
            EXPECT_EQ(pts[1].type, CurvePoint::Bezier);
        } else {
            EXPECT_EQ(pts[0].type, CurvePoint::Line);
        }
    }
    // The list starts with three points to show that a refused fillet empties it and leaves no
    // stale points for the caller.
    std::vector<CurvePoint> pts(3);
    EXPECT_FALSE(FilletCorner({-10, 0, 0}, {0, 0, 0}, {0, 0, 10}, 0.005f, pts, false));
    EXPECT_TRUE(pts.empty());
}

// Snapping is decided in the XZ plane and leaves y alone. Modes 0 and 1 keep the drag on x or on
// z, 2 and 3 on the diagonals z = x and z = -x. A drag of (10, 3) is 17 degrees off the x axis and
// snaps to it, while (10, 7) is 35 degrees off and goes to the diagonal.
TEST(CurvePoints, ConstrainToAxisOr45Latches)
{
    struct Case { Vec3 drag; Vec3 snapped; int latched; };
    const Case cases[] = {
        {{10, 1, 3}, {10, 1, 0}, 0},
        {{10, 0, 7}, {10, 0, 10}, 2},
        {{10, 0, -7}, {10, 0, -10}, 3},
        {{3, 0, 20}, {0, 0, 20}, 1},
        {{3, 0, 1}, {3, 0, 0}, -1}, // too short to latch
    };
    const Vec3 anchor{100, 5, 100};
    for (const Case& c : cases) {
        int mode = -1;
        Vec3 p = anchor + c.drag;
        ConstrainToAxisOr45(anchor, p, &mode);
        ExpectVec3Near(p, anchor + c.snapped, 1e-4f);
        EXPECT_EQ(mode, c.latched);
    }
    // A mode latched earlier wins over the direction of the drag: both offsets are positive here,
    // yet mode 3 keeps x = 4 and sets z to -4.
    int fixed = 3;
    Vec3 p = anchor + Vec3{4, 0, 9};
    ConstrainToAxisOr45(anchor, p, &fixed);
    ExpectVec3Near(p, anchor + Vec3{4, 0, -4}, 1e-4f);
}

TEST(CurvePoints, CentroidAndNormalizeType)
{
    const Vec3 square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}, {0, 0, 20}};
    ExpectVec3Near(PolygonCentroidXZ(square, 4), {5, 0, 10}, 1e-5f);
    // Two points enclose no area, and the result is the origin rather than a division by zero.
    ExpectVec3Near(PolygonCentroidXZ(square, 2), {0, 0, 0}, 0);

    CurvePoint collapsed;
    collapsed.type = CurvePoint::BezierCorner;
    collapsed.position = {0, 0, 0};
    // Both handles are only 0.005 from the point, close enough to count as no handles at all.
    collapsed.inHandle = collapsed.outHandle = {0.005f, 0, 0};
    collapsed.NormalizeType();
    EXPECT_EQ(collapsed.type, CurvePoint::Line);

    CurvePoint corner;
    corner.type = CurvePoint::BezierCorner;
    corner.inHandle = {-2, 0, 0};
    // Handles at x = -2 and x = 2.05 point in opposite directions with nearly equal lengths, so
    // the corner counts as smooth in spite of the 0.05 difference. Turned to z below, the out
    // handle makes a real corner and the type stays.
    corner.outHandle = {2.05f, 0, 0};
    corner.NormalizeType();
    EXPECT_EQ(corner.type, CurvePoint::Bezier);
    corner.type = CurvePoint::BezierCorner;
    corner.outHandle = {0, 0, 2};
    corner.NormalizeType();
    EXPECT_EQ(corner.type, CurvePoint::BezierCorner);
}
