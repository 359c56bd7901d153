// The plan dimensions: class defaults, document keys (older and damaged ones too), the label,
// arrows and line pieces their rebuilds work out, point editing and the tools' point rules.
#include "plan/dimensions/AddCadDimTool.h"
#include "plan/dimensions/AddDimensionTool.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadRadialDim.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/WideLine.h"
#include "platform/window/WindowHandle.h"
#include "render/RText.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Entries: 0 "None", 1 "Arrow - Filled" (closed, tip at the origin, body along +x).
class PlanDimensions : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartWindowSystem());
        StringTable::LoadProgram("designer");
    }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        settings->SnapEnabled = false;
        Shape arrow;
        // Arrow files have their tip at x = 20; the set makes them one unit long from the origin.
        arrow.SetFromPoints(kIdentityMatrix, {{20, 0, 0}, {40, 0, 6}, {40, 0, -6}},
                            std::vector<int>(3, CurvePoint::Line), true);
        const std::string path = (home / "Arrow - Filled.shp").string();
        ASSERT_TRUE(arrow.SaveToFile(path, 0, false));
        ArrowShapeSet::Get().LoadFromPaths({Utf8ToWide(path)});
        ShapeViewState::Current() = ShapeViewState();
        CadDim::InitDefaultProps();
        CadRadialDim::InitDefaultProps();
    }
    void TearDown() override
    {
        ShapeViewState::Current() = ShapeViewState();
        ArrowShapeSet::Get().FreeArrowGeomCache();
        ArrowShapeSet::Get().FreeArrowShapes();
    }
    template <class T> static std::wstring Saved(T& object)
    {
        PersistStream out;
        object.Save(out);
        return out.Text();
    }
    template <class T> static void LoadInto(T& object, const std::wstring& text)
    {
        PersistStream in(text);
        object.Load(in);
    }
    static std::wstring Plain(const RText& text)
    {
        std::wstring plain;
        text.GetPlainText(plain);
        return plain;
    }
    // A dimension from the class defaults, label text given, rebuilt.
    static void Place(CadDim& dim, const std::vector<Vec3>& points, const std::wstring& text = L"<>")
    {
        dim.Setup(points);
        dim.Text->SetText(text, 0, 0, 0, 0xFF000000u, false);
        dim.Rebuild();
    }
    static std::vector<Vec3> Piece(const CadDim& dim, size_t k)
    {
        return k < dim.Lines.size() && !dim.Lines[k]->polylines.empty() ? dim.Lines[k]->polylines[0]
                                                                          : std::vector<Vec3>();
    }
    static void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, tolerance) << what;
        EXPECT_NEAR(a.y, b.y, tolerance) << what;
        EXPECT_NEAR(a.z, b.z, tolerance) << what;
    }

    TempFolder home;
    std::unique_ptr<Settings> settings;
};

TEST_F(PlanDimensions, LinearDefaultsAndTheKeysOfANewDimension)
{
    const PropList& t = CadDim::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 22, 19, 24, 23}));
    EXPECT_EQ(t.ValueOf(11), L"Add Linear Dimension");
    EXPECT_EQ(t.ValueOf(18), L"<>");
    EXPECT_EQ(t.ValueOf(15), L"1,0.1000,1,C4278190080");
    EXPECT_EQ(t.Find(22)->params, L"Alignment,Inline,Above,Below,Horizontal");
    EXPECT_EQ(t.Find(19)->params, L"Units,Default,Decimal Feet,Decimal Inches,Feet & Inches,Meters,Millimeters,"
                                  L"Millimeters (no units)");
    EXPECT_EQ(t.Find(12)->extra1, L"CadDim");

    CadDim dim;
    dim.ClearChangeMask();
    dim.Setup({{0, 0, 0}, {0, 0, 30}, {100, 0, 30}, {100, 0, 0}});
    EXPECT_EQ(dim.GetChangeMask() & 1u, 1u);
    EXPECT_EQ(Plain(*dim.Text), L"<>");
    EXPECT_EQ(dim.TextAlign, 0);
    EXPECT_EQ(dim.Units, 0);
    EXPECT_EQ(dim.ArrowIndex, 1);
    EXPECT_FLOAT_EQ(dim.ArrowSize, 24);
    EXPECT_FLOAT_EQ(dim.TextHeight, 36);
    EXPECT_EQ(dim.Text->GetColor(), 0xFF000000u);
    // The measured points lie on the far side of the line from n = (0, 0, 1): -30 both.
    EXPECT_FLOAT_EQ(dim.Len0, -30);
    EXPECT_FLOAT_EQ(dim.Len1, -30);
    const std::wstring saved = Saved(dim);
    size_t last = 0;
    for (const wchar_t* key : {L"Version=100", L"ArrowName=Arrow - Filled", L"ArrowSize=24",
                               L"LineStyle=1,0.1000,1,C4278190080", L"TextAlign=0", L"TextOffset=0", L"TextHeight=36",
                               L"NumBytes=", L"Len0=-30", L"Len1=-30", L"Units=0"}) {
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }
    CadDim back;
    LoadInto(back, saved);
    EXPECT_EQ(Saved(back), saved);

    // An arrow name no entry has: entry 0, saved as "None".
    std::wstring unknown = saved;
    unknown.replace(unknown.find(L"ArrowName=Arrow - Filled"), 24, L"ArrowName=Missing Arrow");
    LoadInto(back, unknown);
    EXPECT_EQ(back.ArrowIndex, 0);
    EXPECT_NE(Saved(back).find(L"ArrowName=None"), std::wstring::npos);
}

TEST_F(PlanDimensions, OlderAndDamagedKeys)
{
    // Before rich text: plain keys, a backspace for a line break; no colour at all draws black.
    CadDim old;
    LoadInto(old, L"Version=0\r\nArrowName=Arrow - Filled\r\nArrowSize=12\r\nLineStyle=1,0.5000,1,C4278190080\r\n"
                  L"Text=Length\b<>\r\nFont=Arial\r\nTextAlign=1\r\nTextOffset=10\r\nTextHeight=20\r\n");
    EXPECT_EQ(Plain(*old.Text), L"Length\n<>");
    EXPECT_EQ(old.Text->GetColor(), 0xFF000000u);
    EXPECT_EQ(old.TextAlign, 1);
    EXPECT_FLOAT_EQ(old.TextOffset, 10);
    EXPECT_FLOAT_EQ(old.TextHeight, 20);
    // A stored colour has red and blue exchanged; one without alpha is made opaque.
    LoadInto(old, L"Version=0\r\nText=x\r\nTextColor=255\r\n");
    EXPECT_EQ(old.Text->GetColor(), 0xFFFF0000u);

    // Not finite numbers keep the defaults; a shape of fewer than four points builds nothing.
    CadDim damaged;
    LoadInto(damaged, L"Version=100\r\nArrowSize=nan\r\nTextOffset=inf\r\nTextHeight=nan\r\nUnits=99\r\n");
    EXPECT_TRUE(std::isfinite(damaged.ArrowSize));
    EXPECT_TRUE(std::isfinite(damaged.TextOffset));
    EXPECT_TRUE(std::isfinite(damaged.TextHeight));
    damaged.shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}}, {0, 0}, false);
    damaged.Rebuild();
    EXPECT_TRUE(damaged.Lines.empty());

    CadRadialDim radial;
    LoadInto(radial, L"Version=99\r\nText=R\b<>\r\nTextColor=4278190335\r\n");
    EXPECT_EQ(Plain(*radial.Text), L"R\n<>");
    EXPECT_EQ(radial.Text->GetColor(), 0xFFFF0000u);
    EXPECT_FALSE(radial.ShowCenterMark);
    EXPECT_FALSE(radial.ShowRadiusLine);
    radial.shape.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}}, {0, 0}, false);
    radial.Rebuild();
    EXPECT_TRUE(radial.Lines.empty());
}

TEST_F(PlanDimensions, ShortLinesFlipTheArrowsOutsideOnStubs)
{
    // A 24, lw 0.1: 48 < 2A + lw = 48.1.
    CadDim dim;
    Place(dim, {{0, 0, 0}, {0, 0, 0}, {48, 0, 0}, {48, 0, 0}}, L"");
    EXPECT_TRUE(dim.ArrowsFlipped);
    ASSERT_EQ(dim.Lines.size(), 4u);
    const std::vector<Vec3> first = Piece(dim, 2), second = Piece(dim, 3);
    ASSERT_EQ(first.size(), 2u);
    ExpectNear(first[0], {0, 0, 0}, 1e-3f, "stub at P1");
    ExpectNear(first[1], {-36, 0, 0}, 1e-3f, "P1 - 36 d");
    ExpectNear(second[0], {48, 0, 0}, 1e-3f, "stub at P2");
    ExpectNear(second[1], {84, 0, 0}, 1e-3f, "P2 + 36 d");
    // A flipped head points back at the segment: its body runs outside it.
    Vec3 body{1, 0, 0};
    Mat4TransformPoints(dim.ArrowTransforms[0], &body, 1);
    EXPECT_NEAR(body.x, -24, 1e-3f);

    Place(dim, {{0, 0, 0}, {0, 0, 0}, {48.2f, 0, 0}, {48.2f, 0, 0}}, L"");
    EXPECT_FALSE(dim.ArrowsFlipped);
}

TEST_F(PlanDimensions, TheLabelIsPlacedCutOutOfTheLineOrLiftedWhenTight)
{
    // 200 long, Inline, room enough: the line is cut round the text box.
    CadDim dim;
    Place(dim, {{0, 0, 0}, {0, 0, 0}, {200, 0, 0}, {200, 0, 0}}, L"8");
    dim.TextHeight = 10;
    dim.Rebuild();
    const float T = 10, w = T * dim.DisplayText->boxWidth, h = T * dim.DisplayText->boxHeight, S = 0.2f * T;
    const float W = w + 2 * S;
    ASSERT_LT(2.5f * 24 + W + 0.2f, 200.0f);
    EXPECT_EQ(dim.PlacedAlign, CadDim::AlignInline);
    ExpectNear(dim.TextAnchor, {100 - w / 2, 0, h / 2}, 1e-3f, "inline anchor");
    ASSERT_EQ(dim.Lines.size(), 4u);
    // The halves end at the box (within the clip's 0.1), short of the middle.
    EXPECT_NEAR(Piece(dim, 2).front().x, 100 - W / 2, 0.2f);
    EXPECT_NEAR(Piece(dim, 3).front().x, 100 + W / 2, 0.2f);
    // and at the heads' bases, A from the ends.
    EXPECT_NEAR(Piece(dim, 2).back().x, 24, 0.2f);
    EXPECT_NEAR(Piece(dim, 3).back().x, 176, 0.2f);

    // Slide: TextOffset 100 moves it by max(0, L/2 - W/2 - 1.75 A).
    dim.TextOffset = 100;
    dim.Rebuild();
    EXPECT_NEAR(dim.TextAnchor.x, 100 - w / 2 + (100 - W / 2 - 42), 1e-3f);

    // Too tight: above the line by h + S + A/2, the line split at its middle and not cut.
    Place(dim, {{0, 0, 0}, {0, 0, 0}, {70, 0, 0}, {70, 0, 0}}, L"888");
    const float h2 = 36 * dim.DisplayText->boxHeight, W2 = 36 * dim.DisplayText->boxWidth + 2 * 7.2f;
    ASSERT_GT(2.5f * 24 + W2 + 0.2f, 70.0f);
    EXPECT_EQ(dim.PlacedAlign, CadDim::AlignAbove);
    EXPECT_NEAR(dim.TextAnchor.z, h2 + 7.2f + 12, 1e-3f);
    // Each half runs from the middle to its closed head.
    EXPECT_NEAR(Piece(dim, 2).front().x, 35, 0.2f);
    EXPECT_NEAR(Piece(dim, 3).front().x, 35, 0.2f);

    // An empty label: no box, split at the middle, both halves kept.
    Place(dim, {{0, 0, 0}, {0, 0, 0}, {200, 0, 0}, {200, 0, 0}}, L"");
    EXPECT_TRUE(dim.TextBox.points.empty());
    ASSERT_EQ(dim.Lines.size(), 4u);
    EXPECT_NEAR(Piece(dim, 2).front().x, 100, 0.2f);
}

TEST_F(PlanDimensions, TextTurnsReadablePast91DegreesAndUnitsChooseTheFormat)
{
    CadDim dim;
    // Drawn from right to left: the heading is pi, past 91 degrees.
    Place(dim, {{200, 0, 0}, {200, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    EXPECT_NEAR(std::cos(dim.TextAngle), 1.0f, 1e-4f);
    EXPECT_NEAR(std::sin(dim.TextAngle), 0.0f, 1e-4f);
    // Straight along z: 90 degrees from +x one way or the other; never more than 91.
    const float headings[] = {HeadingAngle({0, 0, 1}), HeadingAngle({0, 0, -1})};
    for (size_t k = 0; k < 2; ++k) {
        const Vec3 end{0, 0, k == 0 ? 200.0f : -200.0f};
        Place(dim, {{0, 0, 0}, {0, 0, 0}, end, end});
        EXPECT_NEAR(dim.TextAngle, headings[k], 1e-4f) << k;
    }

    Place(dim, {{0, 0, 0}, {0, 0, 0}, {200, 0, 0}, {200, 0, 0}});
    EXPECT_EQ(Plain(*dim.DisplayText), FormatValue(1, 200, 0));
    dim.Units = 6;
    dim.Rebuild();
    EXPECT_EQ(Plain(*dim.DisplayText), FormatValue(17, 200, 0));
    EXPECT_EQ(Plain(*dim.DisplayText).find(L"mm"), std::wstring::npos);
    dim.Units = 42; // not a choice: the Default format
    dim.Rebuild();
    EXPECT_EQ(Plain(*dim.DisplayText), FormatValue(1, 200, 0));
    dim.Text->SetText(L"Wall <>", 0, 0, 0, 0xFF000000u, false);
    dim.Rebuild();
    EXPECT_EQ(Plain(*dim.DisplayText), L"Wall " + FormatValue(1, 200, 0));
    dim.ClearChangeMask();
    dim.Notify(3);
    EXPECT_EQ(dim.GetChangeMask() & 1u, 0u);
    dim.Notify(2);
    EXPECT_EQ(dim.GetChangeMask() & 1u, 1u);
}

TEST_F(PlanDimensions, PointEditingKeepsTheExtensionLinesAlongTheSide)
{
    CadDim dim;
    Place(dim, {{0, 0, 0}, {0, 0, 30}, {100, 0, 30}, {100, 0, 0}});
    ShapeViewState::Current().editPoints = true;
    auto pointsOf = [&] {
        std::vector<Vec3> p;
        dim.shape.GetWorldPoints(p);
        return p;
    };
    auto select = [&](std::vector<int> indices) {
        dim.shape.selection.clear();
        for (int i : indices)
            dim.shape.selection.push_back(SubObjectId::Make(i, 0, 0));
        std::sort(dim.shape.selection.begin(), dim.shape.selection.end());
    };
    auto moveTo = [&](int i, const Vec3& p) {
        dim.shape.curves[0]->points[size_t(i)].position = p;
        dim.Rebuild();
    };

    // P0 dragged off its line: back onto it, only Len0 changes.
    select({0});
    moveTo(0, {10, 0, -20});
    std::vector<Vec3> p = pointsOf();
    ExpectNear(p[0], {0, 0, -20}, 1e-3f, "P0 on its extension line");
    ExpectNear(p[1], {0, 0, 30}, 1e-3f, "P1 kept");
    EXPECT_FLOAT_EQ(dim.Len0, -50);
    EXPECT_FLOAT_EQ(dim.Len1, -30);

    // P1 alone: P0 and P3 follow along the new perpendicular, keeping their lengths.
    select({1});
    moveTo(1, {0, 0, 130});
    p = pointsOf();
    const Vec3 d = Vec3{100, 0, -100} * (1.0f / std::sqrt(20000.0f));
    const Vec3 n{-d.z, d.y, d.x};
    ExpectNear(p[0], Vec3{0, 0, 130} + n * -50.0f, 1e-2f, "P0 follows");
    ExpectNear(p[3], Vec3{100, 0, 30} + n * -30.0f, 1e-2f, "P3 follows");

    // P1 and P2 together: both back on their extension lines, the lengths measured again.
    Place(dim, {{0, 0, 0}, {0, 0, 30}, {100, 0, 30}, {100, 0, 0}});
    select({1, 2});
    dim.shape.curves[0]->points[1].position = {5, 0, 60};
    moveTo(2, {95, 0, 60});
    p = pointsOf();
    EXPECT_NEAR(p[1].x, 0, 1e-3f);
    EXPECT_NEAR(p[2].x, 100, 1e-3f);
    EXPECT_NEAR(dim.Len0, -60, 1e-3f);
    EXPECT_NEAR(dim.Len1, -60, 1e-3f);
}

TEST_F(PlanDimensions, RadialDimensionMeasuresInThePlanAndFlipsOnTheCirclePoint)
{
    const PropList& t = CadRadialDim::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : t)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 16, 15, 17, 18, 19, 20, 24, 21, 25}));
    EXPECT_EQ(t.ValueOf(11), L"Add Radial Dimension");
    EXPECT_EQ(t.ValueOf(20), L"R <>");
    EXPECT_EQ(t.Find(24)->params, L"Alignment,Inline, Horizontal");

    CadRadialDim dim;
    dim.Setup({0, 5, 0}, {10, 0, 0}, {60, 0, 60});
    dim.Rebuild();
    EXPECT_EQ(Plain(*dim.DisplayText), L"R " + FormatValue(1, 10, 0));
    EXPECT_TRUE(dim.ShowCenterMark);
    EXPECT_TRUE(dim.ShowRadiusLine);
    EXPECT_FALSE(dim.ArrowFlipped);
    // Leader, cross (two) and radius line.
    EXPECT_EQ(dim.Lines.size(), 4u);

    // The text point on the circle point: direction +x, the head flipped, the tail along -x.
    dim.Setup({0, 5, 0}, {10, 0, 0}, {10, 0, 0});
    dim.Rebuild();
    EXPECT_TRUE(dim.ArrowFlipped);
    ASSERT_GE(dim.Leader.size(), 2u);
    // Taken from its far end, the tail stops at the closed head's base, 24 behind the point.
    ExpectNear(dim.Leader[0], {-26, 0, 0}, 1e-3f, "P - 36 (1,0,0)");
    ExpectNear(dim.Leader[1], {-14, 0, 0}, 0.2f, "the head's base");

    // Keys in order; absent flags read false.
    const std::wstring saved = Saved(dim);
    size_t last = 0;
    for (const wchar_t* key : {L"Version=100", L"ArrowName=", L"ArrowSize=24", L"LineStyle=", L"TextAlign=0",
                               L"TextHeight=36", L"NumBytes=", L"ShowCenterMark=1", L"ShowRadiusLine=1", L"Units=0"}) {
        const size_t at = saved.find(key);
        ASSERT_NE(at, std::wstring::npos) << WideToUtf8(key);
        EXPECT_GT(at, last) << WideToUtf8(key);
        last = at;
    }
    CadRadialDim back;
    LoadInto(back, saved);
    EXPECT_EQ(Saved(back), saved);
    std::wstring without = saved;
    const size_t mark = without.find(L"ShowCenterMark=1");
    without.erase(mark, without.find(L'\n', mark) + 1 - mark);
    LoadInto(back, without);
    EXPECT_FALSE(back.ShowCenterMark);
    EXPECT_TRUE(back.ShowRadiusLine);
}

TEST_F(PlanDimensions, LinearToolPlacesTheLineOnTheCursorsSide)
{
    const Vec3 a{0, 0, 0}, b{100, 0, 0};
    std::vector<Vec3> p = AddCadDimTool::DimensionPoints({a, b}, {50, 0, 30});
    ASSERT_EQ(p.size(), 4u);
    ExpectNear(p[0], a, 1e-4f, "P0");
    ExpectNear(p[1], {0, 0, 30}, 1e-4f, "P1");
    ExpectNear(p[2], {100, 0, 30}, 1e-4f, "P2");
    ExpectNear(p[3], b, 1e-4f, "P3");
    p = AddCadDimTool::DimensionPoints({a, b}, {50, 0, -30});
    EXPECT_NEAR(p[1].z, -30, 1e-4f);
    EXPECT_NEAR(p[2].z, -30, 1e-4f);
    // One point: from it to the cursor, no offset.
    p = AddCadDimTool::DimensionPoints({a}, {40, 0, 10});
    ExpectNear(p[1], a, 1e-4f, "P1 at A");
    ExpectNear(p[2], {40, 0, 10}, 1e-4f, "P2 at the cursor");
}

TEST_F(PlanDimensions, ACentreTakenFromAnArcDuringTheDragIsUndoneWithIt)
{
    CadRadialDim dim;
    dim.Setup({0, 0, 0}, {10, 0, 0}, {60, 0, 60});
    dim.Rebuild();
    const int32_t circle = SubObjectId::Make(1, 0, 0);
    dim.shape.selection = {circle};
    std::unique_ptr<ShapeSubObjectInfo> before = dim.NewSubObjectInfo(circle);
    std::unique_ptr<ShapeSubObjectInfo> after = dim.NewSubObjectInfo(circle);
    auto* record = dynamic_cast<CRDSubObjectInfo*>(after.get());
    ASSERT_NE(record, nullptr);
    // The record starts with the centre as it is.
    ExpectNear(record->CenterPoint.position, {0, 0, 0}, 1e-5f, "centre copied");
    // An arc snapped during the drag gave its centre: a pure move takes it.
    record->CenterPoint = CurvePoint();
    record->CenterPoint.type = CurvePoint::Line;
    record->CenterPoint.position = record->CenterPoint.inHandle = record->CenterPoint.outHandle = {100, 0, 40};
    Mat4 move = kIdentityMatrix;
    Mat4Translate(move, 90, 0, 45);
    dim.MoveSubObject(move, *before, *after, false);
    Vec3 c, p;
    dim.GetPoints(&c, &p, nullptr);
    ExpectNear(c, {100, 0, 40}, 1e-4f, "the arc's centre");
    ExpectNear(p, {100, 0, 45}, 1e-4f, "the circle point moved");
    // A turn is no move: the centre stays.
    dim.SetSubObjectInfo(*before);
    dim.GetPoints(&c, &p, nullptr);
    ExpectNear(c, {0, 0, 0}, 1e-4f, "undo restores the centre");
    ExpectNear(p, {10, 0, 0}, 1e-4f, "undo restores the circle point");
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, 0.5f);
    dim.MoveSubObject(turn, *before, *after, false);
    dim.GetPoints(&c, nullptr, nullptr);
    ExpectNear(c, {0, 0, 0}, 1e-4f, "a turn keeps the centre");
    // With two parts selected the centre rule does not apply.
    dim.SetSubObjectInfo(*before);
    dim.shape.selection = {SubObjectId::Make(0, 0, 0), circle};
    dim.MoveSubObject(move, *before, *after, false);
    dim.GetPoints(&c, nullptr, nullptr);
    ExpectNear(c, {0, 0, 0}, 1e-4f, "two parts: the centre kept");
}

TEST_F(PlanDimensions, TheDimensionToolClosesOnTheFirstPointAgain)
{
    const std::vector<Vec3> drawn{{0, 0, 0}, {100, 0, 0}, {100, 0, 50}};
    std::vector<Vec3> closed = AddDimensionTool::DimensionPoints(drawn, true);
    ASSERT_EQ(closed.size(), 4u);
    ExpectNear(closed.back(), {0, 0, 0}, 1e-6f, "the first point again");
    EXPECT_EQ(AddDimensionTool::DimensionPoints(drawn, false).size(), 3u);
    // Already ending on the first point: nothing added.
    std::vector<Vec3> ring = drawn;
    ring.push_back({0, 0, 0});
    EXPECT_EQ(AddDimensionTool::DimensionPoints(ring, true).size(), 4u);
}

} // namespace
