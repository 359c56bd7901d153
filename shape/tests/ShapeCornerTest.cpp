/*
 * Checks how a Shape keeps its selected points and what RoundCorners makes of them: arcs, straight
 * cuts or nothing. A test sets the points, selects some by id and then rounds; the selection tells
 * RoundCorners which corners to change and holds the new points afterwards. Results are read back
 * from curves[0], where indices shift as one corner turns into several points. The last test
 * checks the radius limit on plain point lists, without a Shape.
 */
#include "shape/Shape.h"

#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"
#include "shape/tests/ShapeTestUtil.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

float PlanDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A closed Line outline; every point selected when asked.
void MakeOutline(Shape& shape, const std::vector<Vec3>& points, bool closed, bool selectAll)
{
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line),
                        closed);
    if (selectAll) {
        for (size_t i = 0; i < points.size(); ++i)
            shape.ToggleSelected(SubObjectId::Make(int(i), 0, shape.slot), true);
    }
}

// Finds a point by its place in plan, the first match within 1e-4, and gives -1 when none is
// there, which has to be ruled out before an id is made from it.
int IndexAt(const Curve& curve, const Vec3& position)
{
    for (size_t i = 0; i < curve.points.size(); ++i) {
        if (PlanDistance(curve.points[i].position, position) < 1e-4f)
            return int(i);
    }
    return -1;
}

} // namespace

TEST(ShapeCorners, ToggleSelectedKeepsSortedPointIdsOfItsSlot)
{
    Shape shape(1);
    const int32_t a = SubObjectId::Make(5, 0, 1), b = SubObjectId::Make(2, 1, 1);
    const int32_t c = SubObjectId::Make(1, 0, 1);
    // The id a goes in twice and is kept once. The expected order c, a, b shows that ids sort by
    // curve before point: point 5 of curve 0 comes before point 2 of curve 1.
    for (int32_t id : {a, b, c, a})
        shape.ToggleSelected(id, true);
    shape.ToggleSelected(SubObjectId::Make(3, 0, 0), true);                     // another slot
    shape.ToggleSelected(int32_t(uint32_t(c) | SubObjectId::kOutHandle), true); // a handle
    shape.ToggleSelected(-1, true);
    EXPECT_EQ(shape.selection, (std::vector<int32_t>{c, a, b}));
    shape.ToggleSelected(a, false);
    // Clearing an id that is already gone changes nothing: the second argument sets the state, it
    // does not flip it.
    shape.ToggleSelected(a, false);
    EXPECT_EQ(shape.selection, (std::vector<int32_t>{c, b}));
}

TEST(ShapeCorners, RectangleCornersShareTheirEdges)
{
    struct Case
    {
        float radius;
        float expected;
        size_t points;
    };
    const Case cases[] = {
        {10, 10, 12}, // four quarter arcs of three points
        {40, 25, 10}, // limited to half the 50-long edges, whose tangent points then meet
    };
    for (const Case& c : cases) {
        Shape shape;
        MakeOutline(shape, {{0, 3, 0}, {100, 3, 0}, {100, 3, 50}, {0, 3, 50}}, true, true);
        shape.RoundCorners(c.radius, false, false);
        const Curve& curve = *shape.curves[0];
        ASSERT_EQ(curve.points.size(), c.points) << c.radius;
        const float r = c.expected;
        const Vec3 centres[4] = {{r, 0, r}, {100 - r, 0, r}, {100 - r, 0, 50 - r}, {r, 0, 50 - r}};
        for (const CurvePoint& p : curve.points) {
            // Which corner a point belongs to is not known here, so it is measured against all
            // four centres; on its own arc the distance differs from r by almost nothing.
            float nearest = 1e9f;
            for (const Vec3& centre : centres)
                nearest = std::min(nearest, std::fabs(PlanDistance(p.position, centre) - r));
            EXPECT_LT(nearest, 1e-3f) << c.radius;
            EXPECT_EQ(p.position.y, 3.0f);
        }
        EXPECT_EQ(shape.selection.size(), c.points) << "the new points are selected";
    }
}

TEST(ShapeCorners, AlmostStraightCornerIsLeftAlone)
{
    Shape shape;
    MakeOutline(shape, {{0, 0, 0}, {50, 0, 2}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}}, true, false);
    const int bend = IndexAt(*shape.curves[0], {50, 0, 2});
    ASSERT_GE(bend, 0);
    shape.ToggleSelected(SubObjectId::Make(bend, 0, 0), true);
    shape.RoundCorners(5, false, false);
    // The outline turns by only about 4.6 degrees at the bend, twice atan(2 / 50). Had it been
    // rounded, three arc points in place of one would make 7.
    EXPECT_EQ(shape.curves[0]->points.size(), 5u);
}

TEST(ShapeCorners, OpenCurveEndIsOnlyUnselected)
{
    Shape shape;
    MakeOutline(shape, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {100, 0, 50}}, false, false);
    shape.ToggleSelected(SubObjectId::Make(0, 0, 0), true);
    shape.ToggleSelected(SubObjectId::Make(2, 0, 0), true);
    shape.RoundCorners(5, false, true);
    const Curve& curve = *shape.curves[0];
    ASSERT_EQ(curve.points.size(), 5u); // point 2 became a straight cut of two points
    ExpectNear(curve.points[0].position, {0, 0, 0});
    ExpectNear(curve.points[2].position, {50, 0, 45});
    ExpectNear(curve.points[3].position, {55, 0, 50});
    EXPECT_EQ(curve.points[2].type, CurvePoint::Line);
    EXPECT_EQ(curve.points[2].id, 502) << "the first new point keeps the corner's id";
    EXPECT_EQ(curve.points[3].id, 504);
    // Index 0 has left the selection, because the end of an open curve has one edge and so no
    // corner to cut; 2 and 3 are the two ends of the cut.
    EXPECT_EQ(shape.selection, (std::vector<int32_t>{2, 3}));
}

TEST(ShapeCorners, RoundsInTheWorldAndKeepsTheTransform)
{
    Mat4 scaled = kIdentityMatrix;
    Mat4Scale(scaled, 2, 2, 2);
    Mat4Translate(scaled, 1000, 0, 0);
    Shape shape;
    MakeOutline(shape, {{0, 0, 0}, {50, 0, 0}, {50, 0, 25}, {0, 0, 25}}, true, true);
    // Set after the points, so they stay 50 by 25 in the shape's own frame while the outline
    // measures 100 by 50 in the world.
    shape.transform = scaled;
    shape.RoundCorners(10, false, false);
    EXPECT_TRUE(Mat4NearlyEqual(shape.transform, scaled, 1e-6f));
    // 10 in the world is 5 in the shape's own frame.
    const Curve& curve = *shape.curves[0];
    ASSERT_EQ(curve.points.size(), 12u);
    const Vec3 centres[4] = {{5, 0, 5}, {45, 0, 5}, {45, 0, 20}, {5, 0, 20}};
    for (const CurvePoint& p : curve.points) {
        float nearest = 1e9f;
        for (const Vec3& centre : centres)
            nearest = std::min(nearest, std::fabs(PlanDistance(p.position, centre) - 5));
        EXPECT_LT(nearest, 1e-3f);
    }
}

TEST(CurvePoints, RoundedRectLimitsRadius)
{
    std::vector<CurvePoint> pts;
    // A radius of 8 does not fit twice into the width of 10, so it drops to 10 / 2 = 5, and the
    // return value tells the radius really used.
    const float used = RoundedRectPoints({0, 0, 0, 10, 0, 40}, 8.0f, pts);
    EXPECT_EQ(used, 5.0f);
    // Four quarter arcs; on the 10-wide sides the tangent points meet and become one point.
    ASSERT_EQ(pts.size(), 10u);
    for (const CurvePoint& p : pts) {
        EXPECT_GE(p.position.x, -1e-4f);
        EXPECT_LE(p.position.x, 10 + 1e-4f);
        EXPECT_GE(p.position.z, -1e-4f);
        EXPECT_LE(p.position.z, 40 + 1e-4f);
    }
    std::vector<CurvePoint> small;
    EXPECT_EQ(RoundedRectPoints({0, 0, 0, 10, 0, 40}, 2.0f, small), 2.0f);
    EXPECT_EQ(small.size(), 12u);
}
