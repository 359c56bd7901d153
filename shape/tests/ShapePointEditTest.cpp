// Moving points and handles, point types and per-point data channels of shapes.
#include "core/Mat4.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "shape/tests/ShapeTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// The flag is joined to the id in unsigned arithmetic and the result cast back, as sub-object ids
// are signed. Without a flag, the same id names the point itself.
int32_t InHandle(int point) { return int32_t(uint32_t(Id(point)) | SubObjectId::kInHandle); }
int32_t OutHandle(int point) { return int32_t(uint32_t(Id(point)) | SubObjectId::kOutHandle); }

Mat4 Translation(float x, float y, float z)
{
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, x, y, z);
    return m;
}

// Three points along x; point 1 has handles 2 either side in x.
void MakeLine(Shape& shape, int type)
{
    shape.curves.push_back(new Curve);
    Curve& c = *shape.curves[0];
    // The end points use the short MakePoint, which lays both handles on the point, so only point
    // 1 has handles with a length to drag, turn or mirror.
    c.points = {MakePoint({0, 0, 0}, type, 1000), MakePoint({10, 0, 0}, type, {8, 0, 0}, {12, 0, 0}, 1001),
                MakePoint({20, 0, 0}, type, 1002)};
    // Ids 1000 to 1002 are taken above, so 1003 is the first free one.
    c.nextId = 1003;
}

// Drags the part the id names by the matrix, from the point as it is now.
CurvePoint Drag(Shape& shape, int32_t id, const Mat4& m, bool rotateHandles = false)
{
    // The snapshot is taken on each call, so a second Drag on the same shape would start from the
    // result of the first. MoveSubObject gets the snapshot as its starting state and reports the
    // moved point through out.
    std::unique_ptr<ShapeSubObjectInfo> original = shape.NewSubObjectInfo(id);
    original->id = id;
    ShapeSubObjectInfo out;
    out.id = id;
    shape.MoveSubObject(m, *original, out, rotateHandles);
    // The move must fill in the point without changing which sub-object the record names.
    EXPECT_EQ(out.id, id);
    return out.point;
}

// One vertical drag of point 1 or of one of its handles. The height channel holds the point's
// height, the next channel the in handle's and the one after it the out handle's; channel picks
// which of the three is compared.
struct HeightDragCase
{
    int32_t id;
    float dy;
    bool heightsDown;
    int channel;       // offset from the height channel that must change
    float expected;
};

class ShapeHeightDrag : public ::testing::TestWithParam<HeightDragCase>
{
};

// Point 1 starts with height 2 and handle heights 1 and -1, under limits of 0 to 4. A point drag
// up by 5 gives 7 and is held to 4; down by 5 gives -3 and is held to 0. With heightsDown a drag
// up by 1 lowers the height from 2 to 1. Handle heights are held to -4..4 instead: 1 - 9 = -8
// becomes -4. The last case shows that heightsDown does not flip a handle drag: -1 + 9 = 8 becomes
// 4.
TEST_P(ShapeHeightDrag, StoresTheHeightWithinTheLimits)
{
    const HeightDragCase& c = GetParam();
    Shape shape;
    MakeLine(shape, CurvePoint::BezierCorner);
    // A channel other than 0 shows that the handle heights are found relative to the height
    // channel, here in 5 and 6.
    shape.heightChannel = 4;
    shape.heightsDown = c.heightsDown;
    shape.minHeight = 0;
    shape.maxHeight = 4;
    CurvePoint& p = shape.curves[0]->points[1];
    p.data[4] = 2;
    p.data[5] = 1;
    p.data[6] = -1;
    const CurvePoint moved = Drag(shape, c.id, Translation(0, c.dy, 0));
    EXPECT_FLOAT_EQ(moved.data[4 + c.channel], c.expected);
    ExpectNear(moved.position, {10, 0, 0});  // only the stored height changes
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeHeightDrag,
    ::testing::Values(HeightDragCase{Id(1), 5, false, 0, 4}, HeightDragCase{Id(1), 1, false, 0, 3},
                      HeightDragCase{Id(1), 1, true, 0, 1}, HeightDragCase{Id(1), -5, false, 0, 0},
                      HeightDragCase{InHandle(1), 2, false, 1, 3}, HeightDragCase{InHandle(1), -9, false, 1, -4},
                      HeightDragCase{OutHandle(1), 9, true, 2, 4}));

// Both handle heights start at 0, so raising the in handle by 3 must lower the out handle to -3.
// The limit of 10 keeps clamping out of the result.
TEST(ShapePointEdit, HeightDragOfABezierHandleMirrorsTheOtherHeight)
{
    Shape shape;
    MakeLine(shape, CurvePoint::Bezier);
    shape.heightChannel = 0;
    shape.maxHeight = 10;
    const CurvePoint moved = Drag(shape, InHandle(1), Translation(0, 3, 0));
    EXPECT_FLOAT_EQ(moved.data[1], 3);
    EXPECT_FLOAT_EQ(moved.data[2], -3);
}

// The in handle is dragged in each case; outHandle is where the opposite handle must end up for
// the given point type.
struct HandleDragCase
{
    int type;
    Vec3 outHandle;
};

class ShapeHandleDrag : public ::testing::TestWithParam<HandleDragCase>
{
};

// Moving the in handle by 3 in z makes its offset from the point (-2, 0, 3). A Bezier point
// mirrors that to (2, 0, -3), which puts the out handle at (12, 0, -3); a BezierCorner point
// leaves it at (12, 0, 0).
TEST_P(ShapeHandleDrag, MirrorsTheOppositeHandleOfBezierPointsOnly)
{
    Shape shape;
    MakeLine(shape, GetParam().type);
    const CurvePoint moved = Drag(shape, InHandle(1), Translation(0, 0, 3));
    ExpectNear(moved.position, {10, 0, 0});
    ExpectNear(moved.inHandle, {8, 0, 3});
    ExpectNear(moved.outHandle, GetParam().outHandle);
    // The move writes to the shape's own point as well as to the returned record.
    ExpectNear(shape.curves[0]->points[1].outHandle, GetParam().outHandle);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeHandleDrag,
                         ::testing::Values(HandleDragCase{CurvePoint::Bezier, {12, 0, -3}},
                                           HandleDragCase{CurvePoint::BezierCorner, {12, 0, 0}}));

TEST(ShapePointEdit, MovesInTheWorldAndNeverAccumulates)
{
    Shape shape;
    MakeLine(shape, CurvePoint::BezierCorner);
    // The shape's frame is turned a quarter about y and shifted: a world move along x is a
    // local move along z.
    Mat4Translate(shape.transform, 100, 0, 0);
    Mat4RotateY(shape.transform, kPi / 2);
    std::unique_ptr<ShapeSubObjectInfo> original = shape.NewSubObjectInfo(Id(1));
    ShapeSubObjectInfo out;
    out.id = Id(1);
    // Mat4TransformPoints works in place, so copies are transformed and the local positions stay
    // usable for the handle comparison at the end.
    Vec3 worldBefore = original->point.position;
    Mat4TransformPoints(shape.transform, &worldBefore, 1);
    // Every step starts from the same original, as during a mouse drag that passes its total
    // movement each time. Three moves of 5 must therefore end 5 away, not 15.
    for (int step = 0; step < 3; ++step)
        shape.MoveSubObject(Translation(5, 0, 0), *original, out, false);
    Vec3 worldAfter = out.point.position;
    Mat4TransformPoints(shape.transform, &worldAfter, 1);
    ExpectNear(worldAfter, worldBefore + Vec3{5, 0, 0});
    // The handles moved with the point.
    ExpectNear(out.point.outHandle - out.point.position, original->point.outHandle - original->point.position);
}

// Applied to the position, a quarter turn about y would swing (10, 0, 0) round the origin onto the
// z axis. With rotateHandles set the point stays and only its handles turn about it.
TEST(ShapePointEdit, RotatingHandlesKeepsThePoint)
{
    Shape shape;
    MakeLine(shape, CurvePoint::BezierCorner);
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, kPi / 2);
    const CurvePoint moved = Drag(shape, Id(1), turn, true);
    ExpectNear(moved.position, {10, 0, 0});
    EXPECT_NEAR(Length(moved.outHandle - moved.position), 2, 1e-4);
    EXPECT_NEAR(std::fabs(moved.outHandle.z), 2, 1e-4);  // turned off the x axis
    // The handles began opposite each other and turn by the same matrix, so they stay opposite
    // although a BezierCorner point does not mirror them.
    ExpectNear(moved.inHandle - moved.position, -(moved.outHandle - moved.position));
}

// In both calls out names an existing point of this shape, so the refusal has to come from the id
// in original. A refused move changes neither the curve nor out.id.
TEST(ShapePointEdit, MoveIgnoresOtherSlotsAndMissingPoints)
{
    Shape shape(1);
    MakeLine(shape, CurvePoint::Line);
    ShapeSubObjectInfo original, out;
    original.id = Id(1, 0, 0);  // slot 0, not this shape's
    out.id = Id(1, 0, 1);
    shape.MoveSubObject(Translation(5, 0, 0), original, out, false);
    original.id = Id(7, 0, 1);  // no such point
    shape.MoveSubObject(Translation(5, 0, 0), original, out, false);
    ExpectNear(shape.curves[0]->points[1].position, {10, 0, 0});
    EXPECT_EQ(out.id, Id(1, 0, 1));
}

// The handle offsets are (0, 0, -2) and (3, 0, 0), of lengths 2 and 3. The new line runs along the
// out direction minus the in direction, both as unit vectors, which is (1, 0, 1) before scaling.
// Both handles get the mean length 2.5, so each component is 2.5 / sqrt 2, about 1.77.
TEST(ShapePointEdit, ABezierTypeMakesTheHandlesCollinear)
{
    Shape shape;
    CurvePoint p = MakePoint({1, 0, 1}, CurvePoint::Line, {1, 0, -1}, {4, 0, 1});
    shape.ApplyPointType(CurvePoint::Bezier, p);
    const float s = 2.5f / std::sqrt(2.0f);
    EXPECT_EQ(p.type, CurvePoint::Bezier);
    ExpectNear(p.outHandle, {1 + s, 0, 1 + s});
    ExpectNear(p.inHandle, {1 - s, 0, 1 - s});
}

TEST(ShapePointEdit, PointTypeBringsHandleHeightsToThePoint)
{
    Shape shape;
    CurvePoint p = MakePoint({0, 5, 0}, CurvePoint::Line, {-1, 9, 0}, {1, 2, 0});
    shape.ApplyPointType(CurvePoint::BezierCorner, p);
    EXPECT_FLOAT_EQ(p.inHandle.y, 5);
    EXPECT_FLOAT_EQ(p.outHandle.y, 5);

    // The data holds heights relative to the point at y = 5: the in handle gives 9 - 5 = 4 in
    // channel 1 and the out handle 2 - 5 = -3 in channel 2.
    shape.heightChannel = 0;  // with a height channel the heights go into the data instead
    p = MakePoint({0, 5, 0}, CurvePoint::Line, {-1, 9, 0}, {1, 2, 0});
    shape.ApplyPointType(CurvePoint::BezierCorner, p);
    EXPECT_FLOAT_EQ(p.data[1], 4);
    EXPECT_FLOAT_EQ(p.data[2], -3);
}

// One SetPointType call on three points that start as {0, 0, 3}, where 0 is Line and 3 is
// BezierCorner, the type being set.
struct PointTypeCase
{
    const char* name;
    std::vector<int32_t> selection;
    bool force;
    bool result;
    std::vector<int> types;  // of the three points afterwards
};

class ShapeSetPointType : public ::testing::TestWithParam<PointTypeCase>
{
};

// The result is true in the cases that change a type and false where all stay as they were. Force
// reaches every point even with an empty selection, while an id on a curve the shape does not have
// ends the call with nothing changed.
TEST_P(ShapeSetPointType, ActsOnTheSelectionInEditPointsMode)
{
    const PointTypeCase& c = GetParam();
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    shape.curves[0]->points[2].type = CurvePoint::BezierCorner;
    shape.selection = c.selection;
    EXPECT_EQ(shape.SetPointType(CurvePoint::BezierCorner, c.force, true), c.result);
    std::vector<int> types;
    for (const CurvePoint& p : shape.curves[0]->points)
        types.push_back(p.type);
    EXPECT_EQ(types, c.types);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeSetPointType,
    ::testing::Values(PointTypeCase{"NothingSelected", {}, false, false, {0, 0, 3}},
                      PointTypeCase{"AlreadyOfTheType", {Id(2)}, false, false, {0, 0, 3}},
                      PointTypeCase{"OneDiffers", {Id(1), Id(2)}, false, true, {0, 3, 3}},
                      PointTypeCase{"MissingCurveStops", {Id(0, 3)}, false, false, {0, 0, 3}},
                      PointTypeCase{"Forced", {}, true, true, {3, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapePointEdit, CommonPointType)
{
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    EXPECT_EQ(shape.GetCommonPointType(false), CurvePoint::Line);
    EXPECT_EQ(shape.GetCommonPointType(true), Shape::kNoCommonType);  // nothing selected
    shape.curves[0]->points[2].type = CurvePoint::Bezier;
    EXPECT_EQ(shape.GetCommonPointType(false), Shape::kMixedType);
    shape.selection = {Id(0), Id(1)};
    EXPECT_EQ(shape.GetCommonPointType(true), CurvePoint::Line);
    // Point 0 alone would give Line; the id on the missing curve 5 turns the answer into mixed.
    shape.selection = {Id(0), Id(0, 5)};
    EXPECT_EQ(shape.GetCommonPointType(true), Shape::kMixedType);
}

// The getter gives the common type as a number in text, plus one record per point. The setter
// takes either form: text sets one type for all points, records put back each point's own.
TEST(ShapePointEdit, TypePropertyRecordsRestoreEveryPoint)
{
    Shape shape;
    MakeLine(shape, CurvePoint::BezierCorner);
    std::wstring text;
    std::vector<PointTypeRecord> records;
    shape.GetCurveTypeProperty(false, text, records);
    EXPECT_EQ(text, L"3");
    ASSERT_EQ(records.size(), 3u);
    // A copy by value, so it keeps the state that the change to Line points is about to replace.
    const std::vector<CurvePoint> before = shape.curves[0]->points;

    EXPECT_TRUE(shape.SetCurveTypeProperty(L"0", nullptr, false));
    EXPECT_EQ(shape.GetCommonPointType(false), CurvePoint::Line);
    EXPECT_TRUE(shape.SetCurveTypeProperty(L"", &records, false));
    for (size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(shape.curves[0]->points[k].type, before[k].type);
        ExpectNear(shape.curves[0]->points[k].outHandle, before[k].outHandle);
    }

    records[0].slot = 2;  // another shape's records are refused
    EXPECT_FALSE(shape.SetCurveTypeProperty(L"", &records, false));
    shape.curves[0]->points[2].type = CurvePoint::Bezier;
    // The points now differ in type, which the getter reports as an empty text.
    shape.GetCurveTypeProperty(false, text, records);
    EXPECT_EQ(text, L"");
}

// One SetPointData call that writes 1 into a channel of three points that start at 0. With
// edgeData, channel 0 belongs to edges, and an edge's value is stored at its start point.
struct PointDataCase
{
    const char* name;
    bool edgeData;
    int channel;
    std::vector<int32_t> selection;
    bool result;
    std::vector<float> values;  // of the channel afterwards
};

class ShapeSetPointData : public ::testing::TestWithParam<PointDataCase>
{
};

// An edge counts as selected only when both its ends are: points 0 and 1 set the value at point 0
// alone. Points 1 and 2 set it at point 1, since point 2 ends the open curve and starts no edge.
// Other channels follow the plain point selection even with edgeData on.
TEST_P(ShapeSetPointData, SetsSelectedPointsAndWholeEdges)
{
    const PointDataCase& c = GetParam();
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    shape.edgeData = c.edgeData;
    shape.selection = c.selection;
    EXPECT_EQ(shape.SetPointData(c.channel, 1, false, true), c.result);
    std::vector<float> values;
    for (const CurvePoint& p : shape.curves[0]->points)
        values.push_back(p.data[c.channel]);
    EXPECT_EQ(values, c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeSetPointData,
    ::testing::Values(PointDataCase{"NothingSelected", false, 0, {}, false, {0, 0, 0}},
                      PointDataCase{"SelectedPoint", false, 0, {Id(1)}, true, {0, 1, 0}},
                      PointDataCase{"EdgeWithOneEndSelected", true, 0, {Id(0)}, false, {0, 0, 0}},
                      PointDataCase{"EdgeWithBothEndsSelected", true, 0, {Id(0), Id(1)}, true, {1, 0, 0}},
                      PointDataCase{"LastPointOfAnOpenCurveStartsNoEdge", true, 0, {Id(1), Id(2)}, true, {0, 1, 0}},
                      PointDataCase{"EdgeRuleOnlyForChannel0", true, 3, {Id(0)}, true, {1, 0, 0}},
                      PointDataCase{"MissingCurveStops", false, 0, {Id(0, 4)}, false, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is selected here, so a write limited to the selection would change no point and return
// false.
TEST(ShapePointEdit, SetPointDataOutsideEditPointsModeSetsEveryPoint)
{
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    EXPECT_TRUE(shape.SetPointData(2, 7, false, false));
    EXPECT_FLOAT_EQ(shape.GetCommonPointData(2, false), 7);
    EXPECT_FALSE(shape.SetPointData(16, 7, true, false));  // no such channel
}

TEST(ShapePointEdit, DataPropertyTextOrRecords)
{
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    // Two points remain, with the values 1 and 2, so there is no common value. The text must then
    // be empty and the records must carry the values in point order.
    shape.curves[0]->points.pop_back();
    shape.curves[0]->points[0].data[1] = 1;
    shape.curves[0]->points[1].data[1] = 2;
    std::wstring text;
    std::vector<float> records;
    shape.GetDataProperty(1, false, text, records);
    EXPECT_EQ(text, L"");
    EXPECT_EQ(records, (std::vector<float>{1, 2}));
    EXPECT_FLOAT_EQ(shape.GetCommonPointData(1, true), Shape::kNoCommonData);

    shape.SetDataProperty(1, L"2.5", nullptr, false);
    // The same records vector is passed again and still holds {1, 2}, so the getter has to empty
    // it when a common value goes into the text.
    shape.GetDataProperty(1, false, text, records);
    EXPECT_EQ(text, L"2.500000");
    EXPECT_TRUE(records.empty());

    const std::vector<float> back = {1, 2};
    shape.SetDataProperty(1, L"", &back, false);
    EXPECT_FLOAT_EQ(shape.curves[0]->points[1].data[1], 2);
}

// A list of two values for three points is refused as a whole: had its first values been written,
// the common value would no longer be 0.
TEST(ShapePointEdit, DataFromListNeedsOneValuePerPoint)
{
    Shape shape;
    MakeLine(shape, CurvePoint::Line);
    shape.SetPointDataFromList(0, {1, 2});
    EXPECT_FLOAT_EQ(shape.GetCommonPointData(0, false), 0);
    shape.SetPointDataFromList(0, {1, 2, 3});
    EXPECT_FLOAT_EQ(shape.curves[0]->points[2].data[0], 3);
}

} // namespace
