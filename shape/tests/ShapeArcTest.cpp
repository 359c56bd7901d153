// Arc and circle recognition, and rounding corners that are rounded already.
#include "shape/ArcRecord.h"
#include "shape/Shape.h"

#include "core/Box3.h"
#include "core/CurvePoints.h"
#include "core/Mat4.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kQuarter = 1.5707963267948966;

// Builds a closed outline of straight edges, w along x and d along z, with all four corners
// selected, because RoundCorners works on the selected points. The ids carry shape.slot, since
// ToggleSelected ignores an id made for another slot.
void MakeRectangle(Shape& shape, float w, float d)
{
    const std::vector<Vec3> points = {{0, 0, 0}, {w, 0, 0}, {w, 0, d}, {0, 0, d}};
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(4, CurvePoint::Line), true);
    for (int i = 0; i < 4; ++i)
        shape.ToggleSelected(SubObjectId::Make(i, 0, shape.slot), true);
}

// Ids are made from point indices, so the selection is emptied and rebuilt from the present point
// count; after rounding a rectangle that is 12 points, no longer 4. Only curve 0 is covered.
void SelectAll(Shape& shape)
{
    shape.selection.clear();
    for (size_t i = 0; i < shape.curves[0]->points.size(); ++i)
        shape.ToggleSelected(SubObjectId::Make(int(i), 0, shape.slot), true);
}

std::vector<ArcRecord> Arcs(const Shape& shape)
{
    std::vector<ArcRecord> arcs;
    shape.CollectArcs(nullptr, arcs);
    return arcs;
}

TEST(ShapeArcs, ArcTestAcceptsOnlyTheCirclePattern)
{
    std::vector<CurvePoint> arc;
    MakeCirclePoints({10, 3, -4}, 20.0, 0.0, kQuarter, arc, 3);
    ASSERT_EQ(arc.size(), 3u);
    Vec3 centre;
    float radius = 0, start = 0, end = 0;
    ASSERT_TRUE(Shape::IsArcAt(arc[0], arc[1], arc[2], &centre, &radius, &start, &end));
    EXPECT_NEAR(centre.x, 10, 1e-3);
    EXPECT_NEAR(centre.z, -4, 1e-3);
    EXPECT_NEAR(radius, 20, 1e-3);
    // The start lies in 0..2 pi (here just below 2 pi), the end one quarter further.
    EXPECT_NEAR(std::cos(start), 1, 1e-6);
    EXPECT_GE(start, 0);
    // The end is not wrapped back into 0..2 pi: a start near 6.283 gives an end near 7.854, so the
    // difference stays the sweep.
    EXPECT_NEAR(end - start, kQuarter, 1e-4);

    // Reversed, the same arc.
    std::vector<CurvePoint> back = {arc[2], arc[1], arc[0]};
    // Walking the points backwards turns each arriving handle into a leaving one, so the handles
    // have to change places too; reversing the order alone would describe another curve.
    for (CurvePoint& p : back)
        std::swap(p.inHandle, p.outHandle);
    EXPECT_TRUE(Shape::IsArcAt(back[0], back[1], back[2]));

    // Moved by 2% of the radius: no arc.
    std::vector<CurvePoint> moved = arc;
    moved[1].position.x += 0.4f;
    moved[1].inHandle.x += 0.4f;
    moved[1].outHandle.x += 0.4f;
    EXPECT_FALSE(Shape::IsArcAt(moved[0], moved[1], moved[2]));
    // A Line middle point, or straight points, are never arcs.
    std::vector<CurvePoint> line = arc;
    // Position and handles still fit the circle here, so the point type alone has to refuse the
    // arc.
    line[1].type = CurvePoint::Line;
    EXPECT_FALSE(Shape::IsArcAt(line[0], line[1], line[2]));
}

TEST(ShapeArcs, CircleCurves)
{
    Curve circle;
    MakeRectCurvePoints({-20, 0, -20, 20, 0, 20}, circle.points);
    circle.closed = true;
    Vec3 centre;
    float radius = 0;
    ASSERT_TRUE(IsCircleCurve(circle, true, &centre, &radius));
    EXPECT_NEAR(radius, 20, 0.05);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    // The curve's own closed member is still true, so the refusal comes from the second argument.
    EXPECT_FALSE(IsCircleCurve(circle, false));
    Curve ellipse;
    MakeRectCurvePoints({-20, 0, -10, 20, 0, 10}, ellipse.points);
    EXPECT_FALSE(IsCircleCurve(ellipse, true));

    Shape shape;
    shape.SetFromCurvePoints(circle.points, true, 1);
    const std::vector<ArcRecord> arcs = Arcs(shape);
    ASSERT_EQ(arcs.size(), 1u);
    // A full circle comes back as one record holding all four points and ending at 2 pi, not as an
    // overlapping arc for each three neighbouring points.
    EXPECT_EQ(arcs[0].pointIds.size(), 4u);
    EXPECT_FLOAT_EQ(arcs[0].endAngle, 6.2831855f);
}

TEST(ShapeArcs, RoundedRectangleHasFourArcs)
{
    struct Case
    {
        float asked;
        float found;
        size_t arcs;
    };
    // At 40 the two arcs on each 50-long side share it and meet in a half circle, whose middle
    // point is the middle of a third arc.
    for (const Case c : {Case{10, 10, 4}, Case{40, 25, 6}}) {
        Shape shape;
        MakeRectangle(shape, 100, 50);
        shape.RoundCorners(c.asked, false, false);
        const std::vector<ArcRecord> arcs = Arcs(shape);
        ASSERT_EQ(arcs.size(), c.arcs) << c.asked;
        for (const ArcRecord& a : arcs) {
            EXPECT_NEAR(a.radius, c.found, 0.01) << c.asked;
            // The extra arcs at radius 25 sweep a quarter turn too: they run from the middle of
            // one corner arc over the shared tangent point to the middle of the next, 45 + 45
            // degrees.
            EXPECT_NEAR(a.endAngle - a.startAngle, kQuarter, 1e-3);
        }
    }
}

TEST(ShapeArcs, RoundingAnArcAgainReplacesIt)
{
    Shape shape;
    MakeRectangle(shape, 100, 50);
    shape.RoundCorners(10, false, false);
    ASSERT_EQ(shape.curves[0]->points.size(), 12u);
    SelectAll(shape);
    // With the second argument true the amount is added to the radius each arc already has: 10 + 5
    // = 15, still under the limit of 25 set by the 50-long sides.
    shape.RoundCorners(5, true, false);
    std::vector<ArcRecord> arcs = Arcs(shape);
    ASSERT_EQ(arcs.size(), 4u);
    for (const ArcRecord& a : arcs)
        EXPECT_NEAR(a.radius, 15, 0.01);
    // The three points of each old arc give way to three new ones, so the count stays at 4 × 3 =
    // 12.
    EXPECT_EQ(shape.curves[0]->points.size(), 12u);

    // Without adding: the asked radius replaces the old one.
    SelectAll(shape);
    shape.RoundCorners(4, false, false);
    arcs = Arcs(shape);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_NEAR(arcs[0].radius, 4, 0.01);

    // A bevel leaves arcs alone and cuts only plain corners.
    Shape bevelled;
    MakeRectangle(bevelled, 100, 50);
    bevelled.RoundCorners(10, false, true);
    EXPECT_EQ(bevelled.curves[0]->points.size(), 8u);
    EXPECT_TRUE(Arcs(bevelled).empty());
}

TEST(ShapeArcs, ACircleStaysACircleOfTheNewRadius)
{
    Shape shape;
    std::vector<CurvePoint> points;
    MakeRectCurvePoints({30, 0, 40, 70, 0, 80}, points); // radius 20 about (50, 60)
    shape.SetFromCurvePoints(points, true, 1);
    SelectAll(shape);
    // The four points are recognised as one circle, so the radius goes from 20 to 30 about the
    // same centre instead of each point being rounded.
    shape.RoundCorners(30, false, false);
    std::vector<ArcRecord> arcs = Arcs(shape);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, 30, 0.1);
    EXPECT_NEAR(arcs[0].centre.x, 50, 0.01);
    EXPECT_NEAR(arcs[0].centre.z, 60, 0.01);
    EXPECT_EQ(shape.selection.size(), 4u);

    SelectAll(shape);
    shape.RoundCorners(5, true, false);
    arcs = Arcs(shape);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0].radius, 35, 0.1);
}

} // namespace
