/*
 * Follows a dimension from its outline to its geometry, visibility, dragging, properties, stored
 * text and picking. Setup takes the vertices, and Rebuild then samples the ground host and derives
 * the ground points, the tops of the extension lines, the measured line and the bounds. Tests that
 * check this geometry therefore install a host and set the elevation before they call Rebuild. The
 * arrow head measures are static functions of plain numbers and need no dimension object.
 */
#include "plan/dimensions/Dimension.h"

#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Ground of 0, 10 and 30 inches under the vertices at x = 0, 100 and 200.
struct SteppedGround : FakeDesignHost
{
    float GroundHeight(float x, float) override { return x < 50 ? 0.0f : x < 150 ? 10.0f : 30.0f; }
};

const std::vector<Vec3> kThreeVertices{{0, 0, 0}, {100, 0, 0}, {200, 0, 50}};

// Splits at each CR LF pair. Blank lines inside the text are kept, a final line break adds no
// empty entry, and a last line without one is still returned.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        // For an unterminated last line this lands two past the end of the text, which ends the
        // loop.
        start = end + 2;
    }
    return out;
}

// Finds the first line that matches as a whole. A missing line gives lines.size(), so callers must
// compare the result with the size before they index with it.
size_t IndexOf(const std::vector<std::wstring>& lines, const std::wstring& line)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line)
            return i;
    return lines.size();
}

} // namespace

TEST(Dimension, StandsItsElevationAboveTheHighestGroundWithExtensionLinesFromEachVertex)
{
    SteppedGround ground;
    ScopedHost<DesignHost> guard(ground);
    Dimension dimension;
    dimension.Setup(kThreeVertices);
    dimension.elevation = 48.0f;
    dimension.Rebuild();
    ASSERT_EQ(dimension.groundPoints.size(), 3u);
    ASSERT_EQ(dimension.topPoints.size(), 3u);
    const float grounds[3] = {0, 10, 30};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(dimension.groundPoints[i].y, grounds[i]) << i;
        // The tops share one height, taken from the highest ground: 30 + 48 of elevation + 6 = 84.
        // The measured line checked below runs 6 lower, at 78.
        EXPECT_FLOAT_EQ(dimension.topPoints[i].y, 84.0f) << i;
        EXPECT_FLOAT_EQ(dimension.topPoints[i].x, kThreeVertices[i].x) << i;
    }
    // Without this an empty line would pass, because the loop after it would check nothing.
    ASSERT_FALSE(dimension.shape.poly.points.empty());
    for (const Vec3& p : dimension.shape.poly.points)
        EXPECT_FLOAT_EQ(p.y, 78.0f);
    // The box reaches down to the lowest ground point, not just to the measured line, so it takes
    // in the extension lines.
    EXPECT_FLOAT_EQ(dimension.bounds.minY, 0.0f);
    EXPECT_FLOAT_EQ(dimension.bounds.maxY, 84.0f);
}

TEST(Dimension, ArrowHeadsOnlyOnSegmentsLongerThanTwiceTheInset)
{
    // The plan at 1 inch per pixel: the inset is 16 pixels, so 16 inches.
    const Dimension::DrawMeasures plan = Dimension::MeasuresFor(false, false, 96, 0.01f, 1.0f);
    EXPECT_FLOAT_EQ(plan.inset, 16.0f);
    EXPECT_FLOAT_EQ(plan.width, 0.25f);
    struct Case
    {
        float length;
        size_t heads;
    };
    // The comparison is strict: 32 is exactly twice the inset of 16 and gets no heads, while 40
    // gets one at either end.
    for (const Case& c : {Case{20, 0}, Case{32, 0}, Case{40, 2}}) {
        const std::vector<Vec3> points{{0, 5, 0}, {c.length, 5, 0}};
        const std::vector<Dimension::ArrowHeadPlace> heads = Dimension::ArrowHeadsOf(points, plan.inset);
        ASSERT_EQ(heads.size(), c.heads) << c.length;
        if (c.heads == 2) {
            // The tips sit on the vertices and the bases lie one inset inwards, at 16 and 40 - 16
            // = 24, so the two heads point away from each other.
            EXPECT_EQ(heads[0].tip, points[0]);
            EXPECT_EQ(heads[0].base, (Vec3{16, 5, 0}));
            EXPECT_EQ(heads[1].tip, points[1]);
            EXPECT_EQ(heads[1].base, (Vec3{c.length - 16, 5, 0}));
        }
    }
    // Printing at 600 dpi with 0.01 paper inches and 0.2 world inches a pixel.
    const Dimension::DrawMeasures printed = Dimension::MeasuresFor(false, true, 600, 0.01f, 0.2f);
    // The width comes to 600 * 0.01 * 0.2 = 1.2, and the inset to ten times that.
    EXPECT_NEAR(printed.width, 1.2f, 1e-5f);
    EXPECT_NEAR(printed.inset, 12.0f, 1e-4f);
    // In perspective the plan's 16 pixels do not apply: at 3 inches a pixel they would give 48,
    // not 6.
    EXPECT_FLOAT_EQ(Dimension::MeasuresFor(true, false, 96, 0.01f, 3.0f).inset, 6.0f);
}

TEST(Dimension, ShownInThePlanAlwaysInTheWalkthroughOnlyWhenAsked)
{
    struct Case
    {
        bool perspective;
        uint32_t purpose;
        bool printing, walkthrough, option, shown;
    };
    // The fourth and fifth rows differ in the option alone, which is what brings the dimension
    // into the walkthrough. The sixth shows that the option does not bring it into a perspective
    // print, and the last that purpose 4 hides it even in the plan.
    const Case cases[] = {
        {false, 1, false, false, false, true}, {false, 2, true, false, false, true},
        {true, 1, false, false, false, true},  {true, 1, false, true, false, false},
        {true, 1, false, true, true, true},    {true, 2, true, false, true, false},
        {true, 2, false, false, false, true},  {false, 4, false, false, false, false},
    };
    for (const Case& c : cases) {
        Dimension dimension;
        dimension.showInWalkthrough = c.option;
        EXPECT_EQ(dimension.ShownIn(c.perspective, c.purpose, c.printing, c.walkthrough), c.shown)
            << c.perspective << c.purpose << c.printing << c.walkthrough << c.option;
    }
}

TEST(Dimension, CtrlDragChangesTheElevationWithinItsRange)
{
    struct Case
    {
        float offset, elevation;
    };
    // From an elevation of 10, a drag of -30 would give -20 and stops at 0, one of 2000 stops at
    // 1200, and one of 15 gives 25.
    for (const Case& c : {Case{-30, 0}, Case{2000, 1200}, Case{15, 25}}) {
        Dimension dimension;
        dimension.Setup(kThreeVertices);
        dimension.elevation = 10.0f;
        dimension.Rebuild();
        const Mat4 start = dimension.GetTransform();
        dimension.Translate(start, dimension.GetMovePivot(), Vec3{40, c.offset, 7}, true);
        EXPECT_FLOAT_EQ(dimension.elevation, c.elevation) << c.offset;
        const Mat4 after = dimension.GetTransform();
        // The x and z parts of the drag, 40 and 7, must leave no trace, so all 16 matrix elements
        // are compared. Copying them into vectors compares the values rather than the array
        // addresses.
        EXPECT_EQ(std::vector<float>(after.m, after.m + 16), std::vector<float>(start.m, start.m + 16));
    }
    // A plain drag moves the outline in the plan only.
    Dimension dimension;
    dimension.Setup(kThreeVertices);
    dimension.Translate(dimension.GetTransform(), dimension.GetMovePivot(), Vec3{40, 99, 7});
    std::vector<Vec3> world;
    dimension.shape.GetWorldPoints(world);
    // The height of 99 is dropped and the elevation keeps its default of 48. The move is read
    // through the world points, which include the transform.
    EXPECT_EQ(world[0], (Vec3{40, 0, 7}));
    EXPECT_FLOAT_EQ(dimension.elevation, 48.0f);
}

TEST(Dimension, PropertiesInTheirTextFormsAndWhichMarkItChanged)
{
    Dimension dimension;
    // Cleared first, so that a mark found later comes from the properties set below. The colours
    // leave the mask at 0, while the elevation sets bit 0.
    dimension.ClearChangeMask();
    // Colours travel as unsigned decimal text: 4279304243 is 0xFF110033.
    dimension.SetProperty(13, L"4279304243");
    dimension.SetProperty(14, L"255");
    EXPECT_EQ(dimension.GetChangeMask(), 0u);
    EXPECT_EQ(dimension.lineColor, 0xFF110033u);
    EXPECT_EQ(dimension.textColor, 255u);
    dimension.SetProperty(15, L"60");
    EXPECT_NE(dimension.GetChangeMask() & 1u, 0u);
    EXPECT_FLOAT_EQ(dimension.elevation, 60.0f);
    dimension.SetProperty(16, L"1");
    EXPECT_TRUE(dimension.showInWalkthrough);
    std::wstring text;
    dimension.GetProperty(15, text);
    EXPECT_EQ(text, L"60.000000");
    dimension.GetProperty(16, text);
    EXPECT_EQ(text, L"1");
    dimension.SetProperty(16, L"0");
    EXPECT_FALSE(dimension.showInWalkthrough);

    PropList rows;
    dimension.GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
    EXPECT_EQ(rows.ValueOf(13), L"4279304243");

    Dimension::InitDefaultProps();
    const PropList& table = Dimension::DefaultProps();
    EXPECT_EQ(table.ValueOf(13), std::to_wstring(0xFF00FFFFu));
    EXPECT_EQ(table.ValueOf(14), std::to_wstring(0xFFFFFFFFu));
    // Row 19 is among the rows of an object but has no entry in the class defaults.
    EXPECT_EQ(table.Find(19), nullptr);
}

TEST(Dimension, SavesItsKeysInOrderAndReadsThemBack)
{
    Dimension dimension;
    dimension.Setup(kThreeVertices);
    dimension.lineColor = 0xFF110033u;
    PersistStream out;
    dimension.Save(out);
    const std::vector<std::wstring> lines = Lines(out.Text());
    // The keys are located from the version line, so whatever is written before it does not matter
    // here.
    const size_t version = IndexOf(lines, L"#101#Version=101");
    ASSERT_LT(version, lines.size());
    ASSERT_LT(version + 5, lines.size());
    // Red and blue change places on the way out: 0xFF110033 is written as 0xFF330011, which is
    // 4281532433. Loading swaps them back.
    EXPECT_EQ(lines[version + 1], L"LineColor=4281532433");
    EXPECT_EQ(lines[version + 2], L"TextColor=4294967295");
    EXPECT_EQ(lines[version + 3], L"Elevation=48");
    EXPECT_EQ(lines[version + 4], L"#101#Roamview=0");

    dimension.showInWalkthrough = true;
    dimension.elevation = 75.5f;
    PersistStream again;
    dimension.Save(again);
    PersistStream in(again.Text());
    Dimension loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.lineColor, 0xFF110033u);
    EXPECT_EQ(loaded.textColor, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(loaded.elevation, 75.5f);
    EXPECT_TRUE(loaded.showInWalkthrough);
    ASSERT_EQ(loaded.shape.curves.size(), 1u);
    ASSERT_EQ(loaded.shape.curves[0]->points.size(), 3u);
    EXPECT_EQ(loaded.shape.curves[0]->points[2].position, kThreeVertices[2]);
    // Loading sets the same bit as a typed elevation.
    EXPECT_NE(loaded.GetChangeMask() & 1u, 0u);

    // The class default colour is yellow, stored with red and blue exchanged.
    Dimension fresh;
    PersistStream plain;
    fresh.Save(plain);
    EXPECT_LT(IndexOf(Lines(plain.Text()), L"LineColor=4294967040"), Lines(plain.Text()).size());
}

TEST(Dimension, MissingAndDamagedKeysKeepAVisibleDimension)
{
    struct Case
    {
        const wchar_t* text;
        uint32_t lineColor;
        float elevation;
        bool walk;
    };
    // A missing elevation loads as 0, not as the 48 of a new dimension, while an unreadable one
    // falls back to 48. Numbers outside the range stop at 0 or 1200. The stored colour 255 has its
    // low byte moved to become 0xFF0000, and a walkthrough value of 2 counts as true.
    const Case cases[] = {
        {L"#101#Version=101\r\n", 0xFF00FFFFu, 0.0f, false},
        {L"#101#Version=101\r\nElevation=nan\r\n", 0xFF00FFFFu, 48.0f, false},
        {L"#101#Version=101\r\nElevation=5000\r\n", 0xFF00FFFFu, 1200.0f, false},
        {L"#101#Version=101\r\nLineColor=255\r\nElevation=-3\r\n#101#Roamview=2\r\n", 0xFF0000u, 0.0f, true},
    };
    for (const Case& c : cases) {
        PersistStream in{std::wstring(c.text)};
        Dimension loaded;
        loaded.Load(in);
        EXPECT_EQ(loaded.lineColor, c.lineColor) << c.text;
        EXPECT_EQ(loaded.textColor, 0xFFFFFFFFu) << c.text;
        EXPECT_FLOAT_EQ(loaded.elevation, c.elevation) << c.text;
        EXPECT_EQ(loaded.showInWalkthrough, c.walk) << c.text;
    }
    EXPECT_EQ(Dimension().ClassId(), 42);
    EXPECT_STREQ(Dimension().ClassName(), L"Dimension");
}

TEST(Dimension, ALoadedOutlineBecomesOneOpenLineOfLinePoints)
{
    Shape source;
    // The source is closed and mixes both point types, so the checks below fail if TakeShape
    // merely copies it.
    source.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}},
                         {CurvePoint::Spline, CurvePoint::Line, CurvePoint::Spline, CurvePoint::Line}, true);
    Dimension dimension;
    dimension.TakeShape(source, 0);
    ASSERT_EQ(dimension.shape.curves.size(), 1u);
    EXPECT_FALSE(dimension.shape.curves[0]->closed);
    for (const CurvePoint& p : dimension.shape.curves[0]->points)
        EXPECT_EQ(p.type, CurvePoint::Line);
}

#include "core/PickQuery.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

// Seen from the front at an inch a pixel (screen x from x, screen y from the height), a click
// picks the measured line within 14 pixels and an extension line within 7.
TEST(Dimension, AClickPicksTheLineOrAnExtensionLine)
{
    SteppedGround ground;
    ScopedHost<DesignHost> guard(ground);
    RenderContext front{};
    // With a viewport of 800 pixels, a scale of 1 / 400 makes one inch one pixel. Depth is fixed
    // at 0.5 and w at 1, so the z of a vertex has no influence on the picture.
    Mat4 m{};
    m.m[0] = 1.0f / 400.0f;
    m.m[5] = 1.0f / 400.0f;
    m.m[14] = 0.5f;
    m.m[15] = 1.0f;
    front.ViewProjection = m;
    front.Viewport = {0, 0, 800, 800};
    ShapeViewState::Current() = ShapeViewState();
    ShapeViewState::Current().view = &front;
    Dimension dimension;
    dimension.Setup(kThreeVertices);
    dimension.elevation = 48;
    dimension.Rebuild();
    // The line stands at 30 + 48 = 78; the first extension line rises at x 0 from 0 to 84.
    struct Case
    {
        float x, y;
        bool hit;
        float gap; // the distance a hit on an extension line records, -1 for the line
    };
    // The first click is 10 from the line at 78, the second 20. The other two are 5 and 9 from the
    // extension line at x 0, on either side of its limit of 7, and far below the measured line.
    for (const Case& c : {Case{50, 88, true, -1}, Case{50, 98, false, 0}, Case{-5, 20, true, 5},
                          Case{-9, 20, false, 0}}) {
        PickQuery query;
        PickQuery::Init(query, {c.x, c.y, -1000}, {c.x, c.y, 1000}, 0, nullptr, nullptr, nullptr, 1);
        ASSERT_TRUE(dimension.IsPickable(query));
        dimension.IntersectRay(query);
        EXPECT_EQ(query.HitObject == &dimension, c.hit) << c.x << " " << c.y;
        if (c.hit && c.gap >= 0) {
            EXPECT_NEAR(query.HitDist, c.gap, 1e-3f);
        }
    }
    PickQuery other;
    PickQuery::Init(other, {50, 88, -1000}, {50, 88, 1000}, 0, nullptr, nullptr, nullptr, 2);
    EXPECT_FALSE(dimension.IsPickable(other)) << "only the selection's picks";
    // The view state is shared and still points at the local view, so it must be reset before that
    // view goes out of scope.
    ShapeViewState::Current() = ShapeViewState();
}
