// Point insertion, deletion and reinsertion, joining and splitting of shapes.
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A shape of Line points in the plan, sampled.
void SetLinePoints(Shape& shape, const std::vector<Vec3>& points, bool closed)
{
    // One type per point, so the type list always has the length of the point list.
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line), closed);
    // Insertion finds its span through the sampled outline in shape.poly, so the shape has to be
    // sampled before a test clicks on it.
    shape.Rebuild(0, 0.0f);
}

// The results are compared exactly, without a tolerance; the whole numbers used as coordinates are
// exact as floats.
std::vector<float> Xs(const Shape& shape, int curve = 0)
{
    std::vector<float> xs;
    for (const CurvePoint& p : shape.curves[curve]->points)
        xs.push_back(p.position.x);
    return xs;
}

TEST(ShapeEdit, InsertOnTheClosingSpanAndUndo)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
    // A copy, because inserting changes the vector; the undo is compared with it below.
    const std::vector<CurvePoint> before = shape.curves[0]->points;
    PointInsertRecord record;
    // The closing span runs from the last point back to point 0.
    const int32_t start = shape.InsertPoint({0, 0, 50}, Id(0), record);
    ASSERT_NE(start, -1);
    // InsertPoint returns the start of the span it divided, here point 3 of 0 to 3, so the new
    // point gets index 4. The id passed in was point 0, so the click and not that id decides the
    // span.
    const int last = SubObjectId::Point(start);
    EXPECT_EQ(shape.curves[0]->points.size(), 5u);
    EXPECT_EQ(record.id, Id(last + 1));
    EXPECT_EQ(record.end.id, before[0].id);  // the span's end wraps to point 0
    EXPECT_EQ(shape.selection, std::vector<int32_t>{record.id});
    ExpectNear(shape.curves[0]->points[last + 1].position, {0, 0, 50});

    shape.UndoInsertPoint(record);
    // Asserted, not just expected, because the loop below indexes four points.
    ASSERT_EQ(shape.curves[0]->points.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
        ExpectNear(shape.curves[0]->points[k].position, before[k].position);
    EXPECT_TRUE(shape.selection.empty());
}

TEST(ShapeEdit, InsertAfterTheLastPointOfAnOpenCurveDoesNothing)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, false);
    // Selected beforehand to show that a refused insertion leaves the selection alone, where a
    // successful one replaces it with the new point.
    shape.selection = {Id(0)};
    // Point the sampled outline's last segment at the last point, as a sampling that ends
    // there would: the curve has no span to take the point.
    for (PolyVertexInfo& r : shape.poly.records)
        if (SubObjectId::Point(r.source) == 1)
            r.source = SubObjectId::Make(2, 0, 0);
    PointInsertRecord record;
    // The click falls on the segment from x 100 to 200, now credited to point 2. An open curve of
    // three points has no point 3 to end that span, so nothing is inserted and the record keeps id
    // -1.
    EXPECT_EQ(shape.InsertPoint({150, 0, 1}, Id(1), record), -1);
    EXPECT_EQ(record.id, -1);
    EXPECT_EQ(shape.curves[0]->points.size(), 3u);
    EXPECT_EQ(shape.selection, std::vector<int32_t>{Id(0)});
    shape.UndoInsertPoint(record);  // an empty record undoes nothing
    EXPECT_EQ(shape.curves[0]->points.size(), 3u);
}

TEST(ShapeEdit, InsertAtAnEndOfASpanAddsNoPoint)
{
    // Clicks at or beyond an end point would add a span of zero length there.
    const Vec3 clicks[] = {{200, 0, 1}, {260, 0, 3}, {0, 0, 2}, {-40, 0, 0}};
    // The clicks at x 200 and 260 both come down to the last point, those at 0 and -40 to the
    // first. Each gets a fresh shape, so one failure can't disturb the next click.
    for (const Vec3& click : clicks) {
        Shape shape;
        SetLinePoints(shape, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, false);
        PointInsertRecord record;
        EXPECT_EQ(shape.InsertPoint(click, Id(1), record), -1) << click.x;
        EXPECT_EQ(record.id, -1);
        EXPECT_EQ(shape.curves[0]->points.size(), 3u);
        EXPECT_TRUE(shape.selection.empty());
    }
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, false);
    PointInsertRecord record;
    // One unit short of the end is enough: the span from point 1 to point 2 is divided and its
    // start returned.
    EXPECT_EQ(shape.InsertPoint({199, 0, 1}, Id(1), record), Id(1));
    EXPECT_EQ(shape.curves[0]->points.size(), 4u);
}

TEST(ShapeEdit, DeletingDescendingIdsAndReinsertingAscending)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, false);
    std::vector<PointDeleteRecord> records;
    // Ids hold positions, so the highest goes first: removing 3 leaves point 1 where it was. In
    // ascending order, removing 1 would shift the rest down and Id(3) would then mean x 4.
    shape.DeletePoints({Id(3), Id(1)}, &records);
    EXPECT_EQ(Xs(shape), (std::vector<float>{0, 2, 4}));
    ASSERT_EQ(records.size(), 2u);
    // The records come in order of deletion, so they are swapped here. Point 1 goes back first,
    // giving 0, 1, 2, 4, and index 3 is then right for x 3. The other way round, x 3 would land
    // after 4.
    shape.ReinsertPoints({records[1], records[0]});
    EXPECT_EQ(Xs(shape), (std::vector<float>{0, 1, 2, 3, 4}));
}

TEST(ShapeEdit, DeletingTheLastPointsOfACurveKeepsTheWholeCurveForUndo)
{
    Shape shape;
    // With a minimum of three, taking one point from the triangle leaves too few, and the whole
    // curve goes.
    shape.minPoints = 3;
    SetLinePoints(shape, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, true);
    Curve hole = MakeCurve({{2, 0, 2}, {3, 0, 2}, {3, 0, 3}, {2, 0, 3}}, CurvePoint::Line, true);
    shape.curves.push_back(new Curve(hole));
    // A value that counting three points would not give, so finding it again shows that nextId
    // came back from the record.
    shape.curves[0]->nextId = 777;
    const std::vector<CurvePoint> outline = shape.curves[0]->points;

    PointDeleteRecord record;
    shape.DeletePoint(Id(1), &record);
    ASSERT_EQ(shape.curves.size(), 1u);  // the hole moved down to curve 0
    EXPECT_EQ(record.kind, 2);
    // The curve returns to index 0, ahead of the hole that had moved there.
    shape.ReinsertPoint(record);
    ASSERT_EQ(shape.curves.size(), 2u);
    const Curve& back = *shape.curves[0];
    ASSERT_EQ(back.points.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        ExpectNear(back.points[k].position, outline[k].position);
        EXPECT_EQ(back.points[k].id, outline[k].id);
    }
    EXPECT_TRUE(back.closed);
    EXPECT_EQ(back.nextId, 777);
}

TEST(ShapeEdit, DeletingThroughAWholeCurveSkipsItsOtherIds)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {10, 0, 0}}, false);
    shape.curves.push_back(new Curve(MakeCurve({{0, 0, 5}, {5, 0, 5}, {9, 0, 5}}, CurvePoint::Line, false)));
    std::vector<PointDeleteRecord> records;
    // Deleting point 1 of the two-point curve removes that curve. Id(0) would then name a point of
    // the curve that moved into its place, so it must be skipped; it still gets a record, which
    // keeps records in step with the ids.
    shape.DeletePoints({Id(1), Id(0), Id(2, 1)}, &records);
    ASSERT_EQ(shape.curves.size(), 1u);
    EXPECT_EQ(records[1].kind, 0);  // skipped: the curve was already gone
    // The third id was written for the old curve 1, which is curve 0 now: it is not touched.
    EXPECT_EQ(shape.curves[0]->points.size(), 3u);
}

struct JoinCase
{
    // Point indices of the ends to join: 0 or 1 in the own curve, 0 or 2 in the other.
    int ownEnd;
    int otherEnd;
    std::vector<float> xs;
};

class ShapeJoin : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(ShapeJoin, JoinsAtTheEndsWithUniqueIds)
{
    const JoinCase& c = GetParam();
    Shape own, other;
    SetLinePoints(own, {{0, 0, 0}, {10, 0, 0}}, false);
    SetLinePoints(other, {{12, 0, 0}, {20, 0, 0}, {30, 0, 0}}, false);
    own.JoinCurves(Id(c.ownEnd), other, Id(c.otherEnd));
    EXPECT_EQ(Xs(own), c.xs);
    // A set drops repeats, so equal sizes mean that no id occurs twice after the join.
    std::set<int32_t> ids;
    for (const CurvePoint& p : own.curves[0]->points)
        ids.insert(p.id);
    EXPECT_EQ(ids.size(), own.curves[0]->points.size());
    // The next id to hand out must lie above those in use, or a point added later could repeat
    // one.
    for (const CurvePoint& p : own.curves[0]->points)
        EXPECT_LT(p.id, own.curves[0]->nextId);
}

// The own curve is 0, 10 and the other 12, 20, 30. Joining last to last reverses the other, and
// the gap from 10 to 30 is too wide to merge, so all five points stay.
INSTANTIATE_TEST_SUITE_P(
    Ends, ShapeJoin,
    ::testing::Values(
        // Ends 2 apart merge into their mean.
        JoinCase{1, 0, {0, 11, 20, 30}},
        JoinCase{1, 2, {0, 10, 30, 20, 12}},
        JoinCase{0, 2, {12, 20, 30, 0, 10}},
        // First to first: the other curve is reversed and put in front.
        JoinCase{0, 0, {30, 20, 12, 0, 10}}));

TEST(ShapeEdit, SplitIdsOfAnOpenCurve)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, false);
    std::vector<int32_t> after, before;
    shape.SplitIds(Id(1), after, before);
    EXPECT_EQ(after, (std::vector<int32_t>{Id(2), Id(3)}));
    EXPECT_EQ(before, (std::vector<int32_t>{Id(0)}));
    shape.curves[0]->closed = true;
    // The lists still hold the ids of the first call, so finding them empty shows that SplitIds
    // clears them even when a closed curve gives it nothing to list.
    shape.SplitIds(Id(1), after, before);
    EXPECT_TRUE(after.empty() && before.empty());
}

TEST(ShapeEdit, SubObjectRecordsReportChanges)
{
    Shape shape;
    SetLinePoints(shape, {{0, 0, 0}, {10, 0, 0}}, false);
    // The handle bit in the id does not prevent the lookup of point 1.
    std::unique_ptr<ShapeSubObjectInfo> record = shape.NewSubObjectInfo(Id(1) | int32_t(SubObjectId::kOutHandle));
    ASSERT_TRUE(record);
    // The result tells whether anything changed; writing back an untouched record reports false.
    EXPECT_FALSE(shape.SetSubObjectInfo(*record));
    record->point.data[3] = 1;
    EXPECT_TRUE(shape.SetSubObjectInfo(*record));
    // No record for a point past the end, nor below for an id with another slot number.
    EXPECT_FALSE(shape.NewSubObjectInfo(Id(2)));
    EXPECT_FALSE(shape.NewSubObjectInfo(SubObjectId::Make(0, 0, 1)));
    // The value stands at 1, the top of the range 0 to 1, so the first step wraps to 0 and the
    // second returns to 1.
    shape.CyclePointData(3, Id(1), 0, 1);
    EXPECT_EQ(shape.curves[0]->points[1].data[3], 0.0f);
    shape.CyclePointData(3, Id(1), 0, 1);
    EXPECT_EQ(shape.curves[0]->points[1].data[3], 1.0f);
}

} // namespace
