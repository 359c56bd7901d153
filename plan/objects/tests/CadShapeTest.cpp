// The plan shape and its kinds: document keys (old and damaged ones too), class defaults, panel
// rows, the fill, bounds and picks its rebuild gives.
#include "plan/objects/CadArc.h"
#include "plan/objects/CadCircle.h"
#include "plan/objects/CadCurve.h"
#include "plan/objects/CadEllipse.h"
#include "plan/objects/CadLine.h"
#include "plan/objects/CadPie.h"
#include "plan/objects/CadRect.h"
#include "plan/objects/CadRoundRect.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadShapeItems.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/tests/ToolsPlanView.h"
#include "shape/Curve.h"
#include "shape/tests/PlanView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gives plan shapes an outline and checks what saving, loading, property changes, rebuilds and
// picks make of it. SetUp activates a plan view and TearDown puts the former view state back, as
// both are shared beyond one test. Outline sets the points and rebuilds in one go; Saved, Lines
// and Key take a saved section apart, and LoadInto reads an edited one back. The default tables
// belong to the classes and outlive a test, so a test that edits one restores it.
class CadShapes : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        // Kept before the plan view is activated, so TearDown can put back the state from before
        // the test.
        m_saved = ShapeViewState::Current();
        m_view = OnePixelPlanView();
        ActivatePlanView(m_view);
    }
    void TearDown() override
    {
        // The active context is cleared here because m_view goes away with the fixture.
        RenderContext::Activate(nullptr);
        ShapeViewState::Current() = m_saved;
    }
    // The corners run from the origin along x, then along z. The first point is not repeated at
    // the end, so a square counts 4 points, and whether it is closed is told separately.
    static std::vector<Vec3> Square(float side)
    {
        return {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    }
    // Fill, bounds and picks depend on the rebuild at the end, so a test that wants another
    // transparency or material sets it before calling this. Each point gets a 0 in the list of
    // ints that goes with the points.
    static void Outline(CadShape& shape, const std::vector<Vec3>& points, bool closed)
    {
        shape.GetShape()->SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), 0), closed);
        shape.Rebuild();
    }
    static std::wstring Saved(CadShape& shape)
    {
        PersistStream out;
        shape.Save(out);
        return out.Text();
    }
    // A last line without a line end still counts, while a text that ends in one gives no empty
    // line after it: "a=1\r\nb=2" and "a=1\r\nb=2\r\n" both give two lines.
    static std::vector<std::wstring> Lines(const std::wstring& text)
    {
        std::vector<std::wstring> lines;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(L"\r\n", start);
            if (end == std::wstring::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    // A line without an equals sign is returned whole, since substr then takes everything up to
    // the end.
    static std::wstring Key(const std::wstring& line) { return line.substr(0, line.find(L'=')); }
    static void LoadInto(CadShape& shape, const std::wstring& text)
    {
        PersistStream in(text);
        shape.Load(in);
    }

    ShapeViewState m_saved;
    RenderContext m_view{};
};

TEST_F(CadShapes, ANewShapeSavesItsKeysInTheirOrderWithTheDefaultValues)
{
    CadShape shape;
    Outline(shape, Square(100), true);
    const std::vector<std::wstring> lines = Lines(Saved(shape));
    std::vector<std::wstring> keys;
    for (const std::wstring& l : lines)
        keys.push_back(Key(l));
    // A key that is not found gives keys.size(), which the ASSERT_LT checks turn into a failure
    // before the result is used as an index.
    auto at = [&](const std::wstring& key, size_t from = 0) {
        for (size_t i = from; i < keys.size(); ++i)
            if (keys[i] == key)
                return i;
        return keys.size();
    };
    const size_t priority = at(L"RenderPriority");
    const size_t material = at(L"Material");
    // Version occurs twice: the first belongs to the material's keys and stands before Material,
    // the second is the shape's own. The search for the second therefore starts one line behind
    // the first.
    const size_t materialVersion = at(L"Version");
    const size_t ownVersion = at(L"Version", materialVersion + 1);
    ASSERT_LT(priority, keys.size());
    ASSERT_LT(ownVersion, keys.size());
    EXPECT_LT(priority, materialVersion);
    EXPECT_LT(materialVersion, material);
    EXPECT_LT(material, ownVersion);
    EXPECT_EQ(lines[ownVersion], L"Version=100");
    ASSERT_LT(ownVersion + 3, lines.size());
    EXPECT_EQ(lines[ownVersion + 1], L"Transparency=0");
    EXPECT_EQ(lines[ownVersion + 2], L"LineStyle=1,0.1000,1,C4278190080");
    EXPECT_EQ(keys[ownVersion + 3], L"Xform");
    EXPECT_EQ(lines[material], L"Material=data\\washes\\solid49.jpg");
    // "RenderPriority=" is 15 characters long. Just the top byte of the number is checked, 0x13;
    // the lower 24 bits may differ between shapes.
    EXPECT_EQ(std::stoul(lines[priority].substr(15)) & 0xFF000000u, 0x13000000u);
}

TEST_F(CadShapes, TransparencyAndLineStyleComeBackAsSavedAndDamagedOnesAreMended)
{
    // An empty string for one of the two lines means that the key is missing from the loaded text.
    struct Case
    {
        std::wstring transparencyLine;
        std::wstring lineStyleLine;
        float transparency;
        LineStyle style;
    };
    // The same style as the text "3,2.0000,0,C4278190335" in the cases: 4278190335 is 0xFF0000FF
    // in decimal.
    LineStyle wide;
    wide.type = 3;
    wide.width = 2.0f;
    wide.corner = 0;
    wide.color = 0xFF0000FFu;
    const Case cases[] = {
        {L"Transparency=37.5", L"LineStyle=3,2.0000,0,C4278190335", 37.5f, wide},
        {L"Transparency=nan", L"LineStyle=2,1", 0.0f, LineStyle()},   // not a number; two fields
        {L"Transparency=250", L"", 100.0f, LineStyle()},              // none: the default style
        {L"Transparency=-4", L"LineStyle=3,2.0000,0,C4278190335", 0.0f, wide},
        {L"", L"", 0.0f, LineStyle()},
    };
    // A transparency outside the range goes to its nearer end, 250 to 100 and -4 to 0, while one
    // that is no number or is missing gives 0. A style with too few fields is dropped whole: from
    // "2,1" not even the type 2 is kept.
    for (const Case& c : cases) {
        CadShape source;
        Outline(source, Square(10), true);
        std::wstring text = Saved(source);
        // The saved values are replaced by the case's.
        const std::vector<std::wstring> lines = Lines(text);
        std::wstring edited;
        for (const std::wstring& l : lines) {
            if (Key(l) == L"Transparency") {
                if (!c.transparencyLine.empty())
                    edited += c.transparencyLine + L"\r\n";
            } else if (Key(l) == L"LineStyle") {
                if (!c.lineStyleLine.empty())
                    edited += c.lineStyleLine + L"\r\n";
            } else {
                edited += l + L"\r\n";
            }
        }
        CadShape loaded;
        // Set to a value that no case expects, so a Load that left the field alone when the key is
        // missing or damaged would be noticed.
        loaded.Transparency = 55.0f;
        LoadInto(loaded, edited);
        EXPECT_FLOAT_EQ(loaded.Transparency, c.transparency) << c.transparencyLine;
        EXPECT_EQ(loaded.lineStyle.Format(), c.style.Format()) << c.lineStyleLine;
        // A damaged value must not cost the outline: its keys stand behind the two edited lines
        // and still have to give one curve of four points.
        ASSERT_EQ(loaded.GetShape()->curves.size(), 1u) << c.transparencyLine;
        EXPECT_EQ(loaded.GetShape()->curves[0]->points.size(), 4u);
    }
    CadShape half;
    half.Transparency = 37.5f;
    const std::wstring text = Saved(half);
    EXPECT_NE(text.find(L"\r\nTransparency=37.5\r\n"), std::wstring::npos);
}

TEST_F(CadShapes, DesignsOfTheShellKeepBothValuesWrittenAfterTheShape)
{
    // The first releases wrote the shape's keys, then an integer transparency and the style.
    CadShape source;
    Outline(source, Square(10), true);
    PersistStream shapeKeys;
    source.GetShape()->Save(shapeKeys);
    // A shape saved today has both values in front of Xform; here they follow all of the outline's
    // keys, so Load has to find them at the far end and keep the outline as well.
    const std::wstring old = L"RenderPriority=318767105\r\n" + shapeKeys.Text() +
                             L"Transparency=40\r\nLineStyle=2,3.0000,1,C4278190080\r\n";
    CadShape loaded;
    LoadInto(loaded, old);
    EXPECT_FLOAT_EQ(loaded.Transparency, 40.0f);
    EXPECT_EQ(loaded.lineStyle.type, 2);
    EXPECT_FLOAT_EQ(loaded.lineStyle.width, 3.0f);
    ASSERT_EQ(loaded.GetShape()->curves.size(), 1u);
    EXPECT_TRUE(loaded.GetShape()->curves[0]->closed);
}

TEST_F(CadShapes, EveryKindIsAPlanShapeOfItsOwnClass)
{
    struct Kind
    {
        std::unique_ptr<CadShape> object;
        int id;
        const wchar_t* name;
    };
    Kind kinds[] = {
        {std::make_unique<CadLine>(), 20, L"CadLine"},     {std::make_unique<CadCurve>(), 21, L"CadCurve"},
        {std::make_unique<CadArc>(), 22, L"CadArc"},       {std::make_unique<CadPie>(), 23, L"CadPie"},
        {std::make_unique<CadCircle>(), 24, L"CadCircle"}, {std::make_unique<CadEllipse>(), 25, L"CadEllipse"},
        {std::make_unique<CadRect>(), 26, L"CadRect"},     {std::make_unique<CadRoundRect>(), 27, L"CadRoundRect"},
    };
    for (const Kind& k : kinds) {
        EXPECT_EQ(k.object->ClassId(), k.id);
        EXPECT_EQ(std::wstring(k.object->ClassName()), k.name);
        EXPECT_TRUE(k.object->IsKindOf(ClassIds::CadShape)) << k.name;
        EXPECT_TRUE(k.object->IsKindOf(ClassIds::CadObject)) << k.name;
        int nameId = -1;
        k.object->GetDescription(nameId);
        EXPECT_EQ(nameId, 0) << k.name; // no hover text
    }
    // The kinds stand side by side under the plan shape: a pie does not answer to the arc's class
    // id.
    EXPECT_FALSE(CadPie().IsKindOf(ClassIds::CadArc));
    int nameId = -1;
    CadShape().GetDescription(nameId);
    EXPECT_EQ(nameId, 6434);
    // A line's section holds a plain shape's keys.
    CadLine line;
    Outline(line, {{0, 0, 0}, {50, 0, 0}}, false);
    CadShape plain;
    Outline(plain, {{0, 0, 0}, {50, 0, 0}}, false);
    // The priority may differ from one object to the next, so it is made equal before the two
    // sections are compared as whole texts.
    plain.SetRenderPriority(line.GetRenderPriority());
    EXPECT_EQ(Saved(line), Saved(plain));
}

TEST_F(CadShapes, KindDefaultTablesHoldTheirRowsInOrderAndAreBuiltOnce)
{
    CadShape::InitDefaultProps();
    CadLine::InitDefaultProps();
    CadCurve::InitDefaultProps();
    CadArc::InitDefaultProps();
    CadCircle::InitDefaultProps();
    CadRoundRect::InitDefaultProps();
    // Collects the row ids in table order; the order is checked along with the contents, so a row
    // that moved fails as much as one that is missing.
    auto ids = [](const PropList& table) {
        std::vector<int> out;
        for (const Prop& row : table)
            out.push_back(row.id);
        return out;
    };
    EXPECT_EQ(ids(CadShape::DefaultProps()), (std::vector<int>{11, 12, 13, 22, 23, 24, 26, 27, 28}));
    EXPECT_EQ(ids(CadLine::DefaultProps()), (std::vector<int>{11, 12, 23, 24, 26, 27}));
    EXPECT_EQ(ids(CadCurve::DefaultProps()), (std::vector<int>{11, 12, 22, 23, 24, 26, 27, 28}));
    EXPECT_EQ(ids(CadArc::DefaultProps()), (std::vector<int>{11, 33, 34, 35, 12, 23, 24, 26, 27}));
    EXPECT_EQ(ids(CadCircle::DefaultProps()), (std::vector<int>{11, 33, 34, 35, 36, 12, 13, 22, 23, 24, 26, 27}));
    EXPECT_EQ(CadShape::DefaultProps().ValueOf(11), L"Add Shape");
    EXPECT_EQ(CadCircle::DefaultProps().ValueOf(11), L"Add Circle");
    EXPECT_EQ(CadShape::DefaultProps().ValueOf(22), L"0.000000");
    EXPECT_EQ(CadCurve::DefaultProps().ValueOf(22), L"100.000000");
    EXPECT_EQ(CadShape::DefaultProps().ValueOf(23), L"1,0.1000,1,C4278190080");
    EXPECT_EQ(CadLine::DefaultProps().Find(23)->params, L"0");
    EXPECT_EQ(CadCircle::DefaultProps().Find(23)->params, L"1");
    EXPECT_EQ(CadCircle::DefaultProps().Find(12)->extra1, L"CadCircle");
    const Prop* material = CadCircle::DefaultProps().Find(13);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->value, L"data\\washes\\solid49.jpg");
    EXPECT_EQ(material->int1, 24);
    EXPECT_EQ(material->int2, 3);
    EXPECT_EQ(CadCircle::DefaultProps().ValueOf(34), L"1");
    EXPECT_EQ(CadCircle::DefaultProps().ValueOf(36), L"0");
    const Prop* radius = CadRoundRect::DefaultProps().Find(34);
    ASSERT_NE(radius, nullptr);
    const Prop::NumberParams number = radius->ParseNumberParams();
    EXPECT_EQ(number.units, 1);
    EXPECT_FLOAT_EQ(number.min, 1);
    EXPECT_FLOAT_EQ(number.max, 36000);
    EXPECT_FLOAT_EQ(number.softMin, 1);
    EXPECT_FLOAT_EQ(number.softMax, 600);
    EXPECT_EQ(number.label, L"Radius");
    EXPECT_FLOAT_EQ(std::stof(radius->value), 36.0f);
    // A second initialisation leaves an edited table as it is.
    const std::wstring defaultRadius = radius->value;
    // The edit tells the outcomes apart: a table built anew would show 36 again, and one filled a
    // second time would have more rows than before.
    CadRoundRect::DefaultProps().Find(34)->value = L"12.000000";
    const size_t rows = CadRoundRect::DefaultProps().size();
    CadRoundRect::InitDefaultProps();
    EXPECT_EQ(CadRoundRect::DefaultProps().ValueOf(34), L"12.000000");
    EXPECT_EQ(CadRoundRect::DefaultProps().size(), rows);
    // The table is shared with the tests that run after this one, so the default radius goes back
    // in.
    CadRoundRect::DefaultProps().Find(34)->value = defaultRadius;
}

TEST_F(CadShapes, PanelRowsShowAreaAndPerimeterOfTheOutline)
{
    CadShape shape;
    Outline(shape, Square(120), true);
    PropList rows;
    shape.GetProps(rows);
    std::vector<int> ids;
    for (const Prop& row : rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                     31}));
    // The square is 120 on a side: area 120 * 120 = 14400, perimeter 4 * 120 = 480. The rows hold
    // formatted text, so the expected values go through FormatValue too.
    EXPECT_EQ(rows.ValueOf(30), FormatValue(kValueArea, 14400.0f, 1));
    EXPECT_EQ(rows.ValueOf(31), FormatValue(kValueLength, 480.0f, 0));
    EXPECT_EQ(rows.ValueOf(25), L"1");
    EXPECT_EQ(rows.Find(29)->extra1, L"CadShape");
    CadLine line;
    Outline(line, {{0, 0, 0}, {120, 0, 0}}, false);
    PropList lineRows;
    line.GetProps(lineRows);
    // An open line encloses nothing, so its area row is empty rather than zero, and row 25 tells
    // that it is not closed.
    EXPECT_EQ(lineRows.ValueOf(30), L"");
    EXPECT_EQ(lineRows.ValueOf(25), L"0");
    EXPECT_EQ(lineRows.Find(12)->extra1, L"CadShape");
    EXPECT_EQ(lineRows.Find(29)->extra1, L"CadLine");
}

TEST_F(CadShapes, OpeningAShapeOfTwoCurvesDropsTheSecondAndUndoBringsItBack)
{
    CadShape shape;
    Shape two;
    two.SetFromPoints(kIdentityMatrix, Square(100), std::vector<int>(4, 0), true);
    Shape hole;
    hole.SetFromPoints(kIdentityMatrix, {{20, 0, 20}, {20, 0, 40}, {40, 0, 40}, {40, 0, 20}}, std::vector<int>(4, 0),
                       true);
    two.curves.push_back(hole.curves[0]);
    // The curve now belongs to the other shape; clearing the list makes this one let go of it, so
    // that it is not held by both.
    hole.curves.clear();
    shape.InitFromShape(two, 0, nullptr);
    ASSERT_EQ(shape.GetShape()->curves.size(), 2u);
    std::wstring before;
    PropUndoData undo;
    // Besides the value, GetProperty fills the undo data here: the text "1" says that the outline
    // was closed, but nothing of the second curve.
    shape.GetProperty(25, before, &undo);
    EXPECT_EQ(before, L"1");
    ASSERT_FALSE(undo.empty());
    // An open shape keeps its first curve alone, so this step loses the hole as well as the
    // closing edge.
    shape.SetProperty(25, L"0");
    ASSERT_EQ(shape.GetShape()->curves.size(), 1u);
    EXPECT_FALSE(shape.GetShape()->curves[0]->closed);
    // The undo data goes in with the old value; it brings back the second curve with its four
    // points, which closing the first curve alone could not do.
    shape.SetProperty(25, before, &undo);
    ASSERT_EQ(shape.GetShape()->curves.size(), 2u);
    EXPECT_TRUE(shape.GetShape()->curves[0]->closed);
    EXPECT_EQ(shape.GetShape()->curves[1]->points.size(), 4u);
}

// A rubber band asks for the screen rectangle between frames, when the last render activated is
// another (the device's own small perspective one): a plan view the tools work in still shows
// the shape where it is drawn, the perspective none.
TEST_F(CadShapes, TheScreenRectangleIsInTheViewTheToolsWorkIn)
{
    CadShape shape;
    Outline(shape, Square(100), true);
    // The interactive plan view, straight above the square's middle.
    ToolsPlanView tools({50, 0, 50}, 300, 800, 600);
    RenderContext plan;
    tools.view.FillPickContext(plan);
    Vec2 a, b;
    // The expected rectangle comes from two opposite corners, projected with the matrices of the
    // view the tools work in.
    ProjectPoint({0, 0, 0}, a, plan.Viewport, plan.ViewProjection);
    ProjectPoint({100, 0, 100}, b, plan.Viewport, plan.ViewProjection);
    // In a view that showed the square only a pixel or two wide, a wrong rectangle could pass the
    // 1.5 pixel tolerance below.
    ASSERT_GT(std::fabs(b.x - a.x), 40.0f) << "the view shows the square a few pixels across at least";
    Rect2 inPlan, inPerspective;
    {
        ToolsViewBetweenFrames between(plan);
        inPlan = shape.GetViewRect();
        // The camera stays the same and only the kind of view changes, in the context as well as
        // in the shape state, so the empty rectangle comes from the kind and not from where the
        // camera looks.
        plan.viewKind = 2;
        ShapeViewState::Current().viewKind = 2;
        inPerspective = shape.GetViewRect();
    }
    // Either corner may be the left or the upper one on the screen, so the smaller and larger
    // values are picked out here.
    EXPECT_NEAR(inPlan.minX, std::min(a.x, b.x), 1.5f);
    EXPECT_NEAR(inPlan.maxX, std::max(a.x, b.x), 1.5f);
    EXPECT_NEAR(inPlan.minY, std::min(a.y, b.y), 1.5f);
    EXPECT_NEAR(inPlan.maxY, std::max(a.y, b.y), 1.5f);
    EXPECT_TRUE(Rect2IsEmpty(inPerspective));
}

TEST_F(CadShapes, TransparencyDecidesFillShadowAndInsidePicks)
{
    struct Case
    {
        float transparency;
        bool fill, shadow, insideHit;
    };
    const Case cases[] = {
        {100.0f, false, false, false},
        {30.0f, true, false, true},
        {29.9f, true, true, true},
        {0.0f, true, true, true},
    };
    // Three limits are tried: at 100 there is no fill and the inside cannot be picked, from 30 on
    // there is a fill but no shadow, and just below, at 29.9, there are both.
    for (const Case& c : cases) {
        CadShape shape;
        // Set before Outline, since the rebuild in there decides whether a fill is made and with
        // which alpha.
        shape.Transparency = c.transparency;
        Outline(shape, Square(100), true);
        EXPECT_EQ(shape.FillMesh != nullptr, c.fill) << c.transparency;
        EXPECT_EQ(shape.CastsPlanShadow(), c.shadow) << c.transparency;
        if (shape.FillMesh) {
            // Transparency is a percentage and alpha its opposite: 30 gives 1 - 30 / 100 = 0.7.
            EXPECT_NEAR(shape.FillMesh->material.GetColor()[3], 1.0f - c.transparency / 100.0f, 1e-5f);
        }
        PickQuery inside;
        // The ray falls straight down through the middle of the square from y = 500, so it meets
        // the plane at y = 0 after 500 units. The middle is far from the outline, so a hit there
        // can come from the fill alone.
        PickQuery::Init(inside, {50, 500, 50}, {50, -500, 50}, 0);
        inside.Mode = 1;
        shape.IntersectRay(inside);
        EXPECT_EQ(inside.Hit, c.insideHit) << c.transparency;
        if (c.insideHit) {
            EXPECT_EQ(inside.HitItem, -1);
            EXPECT_NEAR(inside.HitDist, 500.0f, 1e-2f);
        }
        PickQuery edge;
        // This ray passes 0.05 inside the edge at x = 100, within reach of the line, so the
        // outline can be picked even where the shape has no fill.
        PickQuery::Init(edge, {99.95f, 500, 50}, {99.95f, -500, 50}, 0);
        edge.Mode = 1;
        shape.IntersectRay(edge);
        EXPECT_TRUE(edge.Hit) << c.transparency;
        // Where the shape is filled, the ray meets both fill and outline, so which item it reports
        // is checked only for the unfilled case.
        if (!c.insideHit) {
            EXPECT_EQ(edge.HitItem, 0);
        }
    }
    // An open outline is never filled.
    CadShape open;
    Outline(open, Square(100), false);
    EXPECT_EQ(open.FillMesh, nullptr);
}

// A plain-colour material fills the shape in that colour (the legends' bands are such shapes);
// a picture's fill stays white over the picture; transparency scales only the alpha.
TEST_F(CadShapes, APlainColourMaterialFillsInItsColour)
{
    struct Case
    {
        const wchar_t* texture;
        float transparency;
        float rgba[4];
    };
    // 0xFFC86400 holds red in its low byte: red 0, green 100, blue 200.
    const Case cases[] = {
        {L"*0*C4291322880", 0.0f, {0.0f, 100 / 255.0f, 200 / 255.0f, 1.0f}},
        {L"*0*C4291322880", 25.0f, {0.0f, 100 / 255.0f, 200 / 255.0f, 0.75f}},
    };
    // Textures by name, as the program's manager gives them; the list owns them.
    static std::vector<std::unique_ptr<Texture>> textures;
    TextureLoadingDesignHost host([](const std::wstring& path, uint32_t flags) {
        // Each texture is allocated on its own, so a pointer handed out earlier stays good when
        // the list grows. The list is static and so outlasts the shapes that use the textures.
        textures.push_back(std::make_unique<Texture>(path, flags));
        return textures.back().get();
    });
    ScopedHost<DesignHost> scope(host);
    for (const Case& c : cases) {
        CadShape shape;
        shape.Transparency = c.transparency;
        // The number behind the C is the colour in decimal: 4291322880 is 0xFFC86400, read from
        // the low byte up as red 0, green 0x64 = 100 and blue 0xC8 = 200.
        shape.Material.texture = c.texture;
        Outline(shape, Square(100), true);
        ASSERT_NE(shape.FillMesh, nullptr) << c.texture;
        const float* colour = shape.FillMesh->material.GetColor();
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(colour[i], c.rgba[i], 2e-3f) << c.texture << " channel " << i;
    }
    CadShape pictured;
    pictured.Material.texture = L"data\\region\\paver140.jpg";
    Outline(pictured, Square(100), true);
    ASSERT_NE(pictured.FillMesh, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(pictured.FillMesh->material.GetColor()[i], 1.0f) << i;
}

TEST_F(CadShapes, TheLineWidthGrowsThePlanBoundsAndOnlyAWidthChangeRebuilds)
{
    CadShape shape;
    Outline(shape, Square(100), true);
    // The bounds grow by the full line width, not by half of it: with the default width of 0.1
    // they run from -0.1 to 100.1.
    EXPECT_FLOAT_EQ(shape.Bounds.minX, -0.1f);
    EXPECT_FLOAT_EQ(shape.Bounds.maxZ, 100.1f);
    // The rebuild state left by the set-up is cleared, so the mask read below shows what the
    // property change alone has set.
    shape.ClearChangeMask();
    LineStyle red = shape.lineStyle;
    red.color = 0xFF0000FFu;
    // The colour has no influence on the bounds or the fill, so it is taken over without asking
    // for a rebuild.
    shape.SetProperty(23, red.Format());
    EXPECT_EQ(shape.GetChangeMask(), 0u);
    EXPECT_EQ(shape.lineStyle.color, 0xFF0000FFu);
    red.width = 2.0f;
    shape.SetProperty(23, red.Format());
    // The new width is in the style at once, but the bounds follow only with the rebuild that this
    // bit asks for.
    EXPECT_NE(shape.GetChangeMask() & 1u, 0u);
    shape.Rebuild();
    EXPECT_FLOAT_EQ(shape.Bounds.minX, -2.0f);
    EXPECT_FLOAT_EQ(shape.Bounds.maxX, 102.0f);
    EXPECT_FLOAT_EQ(shape.Bounds.minZ, -2.0f);
    EXPECT_FLOAT_EQ(shape.Bounds.maxZ, 102.0f);
    // The line lies flat in the plan, so the bounds grow in x and z and keep the outline's own
    // height.
    const Box3 outline = shape.GetShape()->poly.GetBounds();
    EXPECT_FLOAT_EQ(shape.Bounds.minY, outline.minY);
    EXPECT_FLOAT_EQ(shape.Bounds.maxY, outline.maxY);
    // No outline: the bounds are the outline's own.
    red.type = 0;
    shape.SetProperty(23, red.Format());
    shape.Rebuild();
    EXPECT_FLOAT_EQ(shape.Bounds.minX, 0.0f);
}

TEST_F(CadShapes, ToolSetUpTakesTheKindsDefaults)
{
    CadCurve::InitDefaultProps();
    CadShape shape;
    const PropList& curve = CadCurve::DefaultProps();
    // A plain shape is set up from the curve's table here: the values come from the table that is
    // passed, not from the class of the object. Row 22 of that table is "100.000000", which gives
    // the transparency of 100.
    shape.SetupFromPoints(Square(40), std::vector<int>(4, 1), true, CadShape::DefaultTransparency(curve), curve);
    EXPECT_FLOAT_EQ(shape.Transparency, 100.0f);
    // The curve's table has no material: the plain default texture.
    EXPECT_EQ(shape.Material.texture, L"");
    shape.Rebuild();
    // The outline is closed, yet there is no fill, because a transparency of 100 leaves nothing to
    // draw.
    EXPECT_EQ(shape.FillMesh, nullptr);
    CadRect::InitDefaultProps();
    CadShape rect;
    // The same call with the rectangle's table gives an opaque shape with a material, so the
    // difference lies in the table alone.
    rect.SetupFromPoints(Square(40), std::vector<int>(4, 0), true, CadShape::DefaultTransparency(CadRect::DefaultProps()),
                         CadRect::DefaultProps());
    EXPECT_FLOAT_EQ(rect.Transparency, 0.0f);
    EXPECT_EQ(rect.Material.texture, L"data\\washes\\solid49.jpg");
}

} // namespace

TEST_F(CadShapes, ShapeItemsBoundTheHeldShapeAndCastNoShadow)
{
    CadShape shape;
    Outline(shape, Square(48), true);
    CadShapeItems items(&shape);
    // The held shape's own bounds must be passed on exactly, so they are compared without a
    // tolerance. They may reach past 0 and 48, since the line width is added to the outline.
    const Box3 box = items.GetBounds(), own = shape.GetBounds3D();
    EXPECT_EQ(box.minX, own.minX);
    EXPECT_EQ(box.maxX, own.maxX);
    EXPECT_EQ(box.minZ, own.minZ);
    EXPECT_EQ(box.maxZ, own.maxZ);
    EXPECT_LE(box.minX, 0);
    EXPECT_GE(box.maxZ, 48);
    EXPECT_FALSE(items.ownShadowCasters);
    CadShapeItems none(nullptr);
    // Holding no shape is allowed: the items then give an empty box.
    EXPECT_TRUE(Box3IsEmpty(none.GetBounds()));
}
