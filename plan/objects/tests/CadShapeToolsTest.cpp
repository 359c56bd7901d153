// How the plan shape tools turn clicks into outlines: rectangles and squares, rounded corners,
// arcs, pies, circles and ellipses in each of their modes.
#include "plan/objects/AddCadArcTool.h"
#include "plan/objects/AddCadCircleTool.h"
#include "plan/objects/AddCadEllipseTool.h"
#include "plan/objects/AddCadPieTool.h"
#include "plan/objects/AddCadRectTool.h"
#include "plan/objects/AddCadRoundRectTool.h"
#include "plan/objects/CadCircle.h"
#include "plan/objects/CadEllipse.h"
#include "plan/objects/CadRoundRect.h"

#include "core/CurvePoints.h"
#include "core/StringTable.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// The tolerance applies to each axis separately, not to the distance between the points. The
// checks are non-fatal, so a failure on x still reports y and z.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Whether the sampled outline of the points comes within a tenth of an inch of p.
bool PassesThrough(const std::vector<CurvePoint>& points, const Vec3& p)
{
    // The points become a shape that has to be rebuilt before its poly can be measured. The
    // distance is taken to the sampled outline, whose chords cut slightly inside a true arc, so
    // the 0.1 limit is looser than ExpectNear's.
    Shape shape;
    shape.SetFromCurvePoints(points, false, 1);
    shape.Rebuild(0, 0.0f);
    return shape.poly.NearestPoint(p) < 0.1f;
}

class CadShapeTools : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
};

TEST_F(CadShapeTools, RectanglesTakeTheirCornersAndShiftMakesASquareOfTheWidth)
{
    struct Case
    {
        Vec3 second;
        bool shift;
        Box3 box;
    };
    // With shift, the x extent sets the size and z gives only its direction: (10, 3) becomes 10 by
    // 10 towards +z, and (10, -3) reaches z = -10. A z of exactly 0 has no direction, so the box
    // stays flat. The last row shows that the second click's height of 7 is ignored and that
    // negative extents still come out as ordered minimum and maximum.
    const Case cases[] = {
        {{10, 0, 3}, false, {0, 0, 0, 10, 0, 3}},
        {{10, 0, 3}, true, {0, 0, 0, 10, 0, 10}},
        {{10, 0, -3}, true, {0, 0, -10, 10, 0, 0}},
        {{10, 0, 0}, true, {0, 0, 0, 10, 0, 0}},
        {{-4, 7, 2}, false, {-4, 0, 0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        const Box3 box = AddCadRectTool::CornerBox({0, 0, 0}, c.second, c.shift);
        ExpectNear(Box3Min(box), Box3Min(c.box));
        ExpectNear(Box3Max(box), Box3Max(c.box));
    }
    // The corners start at the minimum and go along z before x, so this order fixes the winding as
    // well as the positions.
    const std::vector<Vec3> corners = AddCadRectTool::Corners(AddCadRectTool::CornerBox({0, 0, 0}, {10, 0, 3}, true));
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0], {0, 0, 0});
    ExpectNear(corners[1], {0, 0, 10});
    ExpectNear(corners[2], {10, 0, 10});
    ExpectNear(corners[3], {10, 0, 0});
}

TEST_F(CadShapeTools, RoundedCornersNeverExceedHalfTheShorterSide)
{
    AddCadRoundRectTool tool;
    const std::vector<CurvePoint> outline = tool.MakeOutline({0, 0, 0}, {100, 0, 40});
    // The shorter side is 40, so the radius is held to 20.
    EXPECT_FLOAT_EQ(tool.usedRadius, 20.0f);
    EXPECT_FALSE(outline.empty());
    tool.MakeOutline({0, 0, 0}, {200, 0, 100});
    // Half the shorter side is now 50, which is above the radius in effect, so 36 is used
    // unreduced.
    EXPECT_FLOAT_EQ(tool.usedRadius, 36.0f);
    // A radius of 0 or not a number: square corners.
    CadRoundRect::InitDefaultProps();
    Prop* radius = CadRoundRect::DefaultProps().Find(34);
    // The default properties are shared by the class, so the value is kept here and put back after
    // the loop. The loop uses only non-fatal checks, so a failed one cannot skip the restoring.
    const std::wstring kept = radius->value;
    for (const wchar_t* bad : {L"nan", L"0", L"-5"}) {
        radius->value = bad;
        const std::vector<CurvePoint> square = tool.MakeOutline({0, 0, 0}, {100, 0, 40});
        EXPECT_FLOAT_EQ(tool.usedRadius, 0.0f) << bad;
        Shape shape;
        shape.SetFromCurvePoints(square, true, 1);
        shape.Rebuild(0, 0.0f);
        const Box3 box = shape.poly.GetBounds();
        EXPECT_NEAR(box.maxX - box.minX, 100.0f, 1e-3f) << bad;
        // A radius that is not a number could spread into the coordinates, which the width check
        // on x alone would not show for z.
        EXPECT_TRUE(std::isfinite(box.minZ)) << bad;
        // A corner point itself is on the outline.
        EXPECT_LT(shape.poly.NearestPoint({100, 0, 40}), 0.01f) << bad;
    }
    radius->value = kept;
}

TEST_F(CadShapeTools, ThreePointArcsRunFromTheFirstClickToTheSecondThroughTheThird)
{
    AddCadArcTool tool;
    tool.centreMode = false;
    struct Case
    {
        Vec3 third;
        Vec3 through;
        Vec3 notThrough;
    };
    // Both third clicks lie on the same circle, centre (10, 0, 0) and radius 10. They differ only
    // in which half the arc must take, so centre, radius and sweep match and only the through
    // points tell the cases apart.
    const Case cases[] = {
        {{10, 0, 10}, {10, 0, 10}, {10, 0, -10}},
        {{10, 0, -10}, {10, 0, -10}, {10, 0, 10}},
    };
    for (const Case& c : cases) {
        Vec3 centre;
        float r = 0, s = 0, e = 0;
        ASSERT_TRUE(tool.ArcAngles({0, 0, 0}, {20, 0, 0}, c.third, false, nullptr, centre, r, s, e));
        ExpectNear(centre, {10, 0, 0});
        EXPECT_NEAR(r, 10.0f, 1e-4f);
        EXPECT_NEAR(e - s, 3.1415927f, 1e-4f);
        std::vector<CurvePoint> arc;
        MakeCirclePoints(centre, r, s, e, arc, INT_MAX);
        // The ends are the first two clicks.
        EXPECT_NEAR(arc.front().position.x + arc.back().position.x, 20.0f, 1e-3f);
        // A sum of 20 and a difference of 20 in x mean the ends are at 0 and 20 in either order,
        // so the sampling may run from either click.
        EXPECT_NEAR(std::fabs(arc.front().position.x - arc.back().position.x), 20.0f, 1e-3f);
        EXPECT_TRUE(PassesThrough(arc, c.through)) << c.third.z << " " << s << " " << e << " " << arc.size();
        EXPECT_FALSE(PassesThrough(arc, c.notThrough));
    }
    // Collinear and coincident clicks give no arc.
    Vec3 centre;
    float r = 0, s = 0, e = 0;
    EXPECT_FALSE(tool.ArcAngles({0, 0, 0}, {20, 0, 0}, {40, 0, 0}, false, nullptr, centre, r, s, e));
    EXPECT_FALSE(tool.ArcAngles({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false, nullptr, centre, r, s, e));
    tool.centreMode = true;
    // In centre mode the first click is the centre and the second sets the radius, so coinciding
    // clicks leave a radius of 0 wherever the third lies.
    EXPECT_FALSE(tool.ArcAngles({5, 0, 5}, {5, 0, 5}, {9, 0, 9}, false, nullptr, centre, r, s, e));
}

TEST_F(CadShapeTools, ACentreModeArcTurnsWhereTheCursorCrossesTheStartDirection)
{
    AddCadArcTool tool;
    tool.centreMode = true;
    const Vec3 c{0, 0, 0};
    const float start = 1.5707964f; // the second click along +x
    // Angles start at +z and grow towards +x, hence sin for x and cos for z; a quarter turn gives
    // (10, 0, 0).
    auto at = [&](float t) { return Vec3{10 * std::sin(t), 0, 10 * std::cos(t)}; };
    // The same tool serves every call because the direction depends on how the cursor moved since
    // the previous preview. Reordering the calls below would change their results.
    auto preview = [&](float t) {
        Vec3 centre, cursor = at(t);
        float r = 0, s = 0, e = 0;
        EXPECT_TRUE(tool.ArcAngles(c, at(start), at(t), true, &cursor, centre, r, s, e));
        return tool.reversed;
    };
    preview(start + 0.3f);
    preview(start + 0.1f);
    EXPECT_FALSE(tool.reversed);
    // Across the start direction with the angle decreasing: the arc runs the other way.
    EXPECT_TRUE(preview(start - 0.1f));
    // Moving further on the same side crosses nothing, so the arc stays reversed.
    EXPECT_TRUE(preview(start - 0.5f));
    // Back across with the angle increasing: as before.
    EXPECT_FALSE(preview(start + 0.1f));
    // Across the opposite ray nothing changes.
    preview(start + 3.0f);
    // Going from 3.0 to 3.3 past the start crosses the opposite ray at about 3.14, where the
    // direction must hold.
    EXPECT_FALSE(preview(start + 3.3f));
}

TEST_F(CadShapeTools, ThreePointPiesAreClosedByTheirCentre)
{
    AddCadPieTool tool;
    tool.centreMode = false;
    // Here the middle point is the one passed through and the last is the end, unlike ArcAngles,
    // which takes the end second.
    const std::vector<CurvePoint> pie = tool.MakeThreePointPie({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}});
    ASSERT_GE(pie.size(), 4u);
    ExpectNear(pie.front().position, {0, 0, 0});
    // The centre is appended after the arc, so the arc's own end is the last point but one.
    ExpectNear(pie[pie.size() - 2].position, {20, 0, 0});
    ExpectNear(pie.back().position, {10, 0, 0});
    EXPECT_EQ(pie.back().type, CurvePoint::Line);
    EXPECT_TRUE(PassesThrough(pie, {10, 0, 10}));
    // An incoming handle lying on its point keeps the closing edge from the centre straight.
    ExpectNear(pie.front().inHandle, pie.front().position);
    EXPECT_TRUE(tool.MakeThreePointPie({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}).empty());
}

TEST_F(CadShapeTools, CirclesFollowTheChosenCreationOption)
{
    CadCircle::InitDefaultProps();
    PropList& rows = CadCircle::DefaultProps();
    // Exactly one of the three rows is set to 1. The tool follows these shared defaults, so the
    // choice must be made before each call.
    auto choose = [&](int row) {
        for (int id = 34; id <= 36; ++id)
            rows.Find(id)->value = id == row ? L"1" : L"0";
    };
    AddCadCircleTool tool;
    struct Case
    {
        int row;
        std::vector<Vec3> points;
        bool made;
        Vec3 centre;
        float radius;
    };
    // The same two clicks give different circles: row 35 takes them as a diameter, so centre 5 and
    // radius 5, while row 34 takes centre and rim, so radius 10. Row 36 needs three points that
    // are not in line.
    const Case cases[] = {
        {35, {{0, 0, 0}, {10, 0, 0}}, true, {5, 0, 0}, 5},
        {34, {{0, 0, 0}, {10, 0, 0}}, true, {0, 0, 0}, 10},
        {34, {{0, 0, 0}, {0, 0, 0}}, false, {}, 0},
        {36, {{0, 0, 0}, {20, 0, 0}, {10, 0, 10}}, true, {10, 0, 0}, 10},
        {36, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, {}, 0},
        {36, {{0, 0, 0}, {10, 0, 0}}, false, {}, 0},
    };
    for (const Case& c : cases) {
        choose(c.row);
        Box3 box;
        ASSERT_EQ(tool.CircleBox(c.points, box), c.made) << c.row;
        EXPECT_EQ(tool.MakeOutline(c.points).empty(), !c.made);
        // A refused circle has no box to compare.
        if (!c.made)
            continue;
        EXPECT_NEAR((box.minX + box.maxX) / 2, c.centre.x, 1e-3f);
        EXPECT_NEAR((box.minZ + box.maxZ) / 2, c.centre.z, 1e-3f);
        EXPECT_NEAR((box.maxX - box.minX) / 2, c.radius, 1e-3f);
        EXPECT_NEAR((box.maxZ - box.minZ) / 2, c.radius, 1e-3f);
        // The sampled outline is closed by its first point again.
        const std::vector<Vec3> outline = tool.MakeOutline(c.points);
        ExpectNear(outline.front(), outline.back());
    }
    // Leaves the shared defaults on row 34 for whatever runs next.
    choose(34);
}

TEST_F(CadShapeTools, EllipsesSpanTheirBoxAndShiftMakesACircleOrASquare)
{
    CadEllipse::InitDefaultProps();
    PropList& rows = CadEllipse::DefaultProps();
    AddCadEllipseTool tool;
    struct Case
    {
        bool corner, shift;
        Vec3 second;
        Box3 box;
    };
    // In centre mode the second click gives half extents, so (10, 4) spans -10 to 10 by -4 to 4.
    // In corner mode it is the opposite corner. Shift uses the x extent for both axes and keeps
    // the sign of z, so -4 becomes -10.
    const Case cases[] = {
        {false, false, {10, 0, 4}, {-10, 0, -4, 10, 0, 4}},
        {false, true, {10, 0, 4}, {-10, 0, -10, 10, 0, 10}},
        {true, true, {10, 0, -4}, {0, 0, -10, 10, 0, 0}},
        {true, false, {10, 0, -4}, {0, 0, -4, 10, 0, 0}},
    };
    for (const Case& c : cases) {
        rows.Find(34)->value = c.corner ? L"0" : L"1";
        rows.Find(35)->value = c.corner ? L"1" : L"0";
        Box3 box;
        ASSERT_TRUE(tool.EllipseBox({{0, 0, 0}, c.second}, c.shift, box));
        // EllipseBox itself refreshes centreMode from the rows, so the flag is checked only after
        // the call.
        EXPECT_EQ(tool.centreMode, !c.corner);
        ExpectNear(Box3Min(box), Box3Min(c.box));
        ExpectNear(Box3Max(box), Box3Max(c.box));
    }
    // A centre-mode ellipse lies at its first click's height.
    rows.Find(34)->value = L"1";
    rows.Find(35)->value = L"0";
    Box3 raised;
    // The clicks differ in height, 7 and 0, so the result shows which one counts.
    ASSERT_TRUE(tool.EllipseBox({{0, 7, 0}, {10, 0, 4}}, false, raised));
    EXPECT_FLOAT_EQ(raised.minY, 7.0f);
}

} // namespace
