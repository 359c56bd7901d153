/*
 * Drives a lot boundary from drawn points through measuring, properties, material rows, saving,
 * loading and drawing. Most tests start from one square lot: InitFromDrawing takes the points and
 * the class defaults, Rebuild is run before area or outline is read, and the results are then
 * compared with hand-worked numbers. Material rows and labels are not returned by the boundary;
 * they are picked up from a host installed for the test's scope and from the shared draw queue.
 * The plan view fixture therefore resets the global view state and the queue before and after each
 * test.
 */
#include "plan/dimensions/LotBoundary.h"

#include "core/Measure.h"
#include "core/Polyline.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Coordinates are inches in the x-z plane. Each side is 1200, so the perimeter is 4800 and the
// area 1,440,000 square inches, or 10,000 square feet. The first side runs towards +x.
const std::vector<Vec3> kLotSquare{{0, 0, 0}, {1200, 0, 0}, {1200, 0, 1200}, {0, 0, 1200}};

// Takes a copy, so the shared square stays unchanged. The reversed walk starts at (0, 0, 1200).
std::vector<Vec3> Reversed(std::vector<Vec3> points) { return {points.rbegin(), points.rend()}; }

// The boundary's corners, starting where the drawing started.
std::vector<Vec3> Corners(const LotBoundary& boundary, const Vec3& first)
{
    std::vector<Vec3> out;
    const auto& points = boundary.shape.curves.at(0)->points;
    // Comparing from a known corner makes the check independent of which point the curve stores
    // first, while the direction of the walk still counts. If the corner is not found, start
    // equals the size and the points come back in stored order.
    size_t start = 0;
    while (start < points.size() && !(points[start].position == first))
        ++start;
    for (size_t i = 0; i < points.size(); ++i)
        out.push_back(points[(start + i) % points.size()].position);
    return out;
}

// One entry per point: a closed square needs four, the last for the side back to the first point.
std::vector<int> Lines(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

} // namespace

TEST(LotBoundary, DefaultTableRowsAndWhatANewBoundaryTakesFromThem)
{
    LotBoundary::InitDefaultProps();
    PropList& table = LotBoundary::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : table)
        ids.push_back(row.id);
    // The gaps are deliberate for this check: 13 is the closed state, and 18, 19 and 20 are values
    // measured from the shape, so none of them has a default row.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28}));
    EXPECT_EQ(table.ValueOf(14), L"5,4.0000,1,C4278206592");
    EXPECT_EQ(table.ValueOf(28), L"4278190080");
    EXPECT_EQ(table.ValueOf(26), L"0000");

    LotBoundary boundary;
    // Before InitFromDrawing the boundary has only the table's line colour, with type 1 and width
    // 0.1. The drawing step brings in type 5 and width 4.
    EXPECT_EQ(boundary.lineStyle.Format(), L"1,0.1000,1,C4278206592");
    boundary.InitFromDrawing(kLotSquare, Lines(4), true);
    EXPECT_EQ(boundary.lineStyle.type, 5);
    EXPECT_EQ(boundary.lineStyle.width, 4.0f);
    EXPECT_TRUE(boundary.showText);
    EXPECT_TRUE(boundary.showBearings);
    EXPECT_EQ(boundary.textHeight, 12.0f);
    // The table's "0000" gives mask 0, as "1111" does; only a digit 2 is shown to set a bit.
    EXPECT_EQ(boundary.StyleMask(), 0u);
}

// Bearings read the way the line was drawn: a closed boundary keeps its drawing order whichever
// way round it was walked.
TEST(LotBoundary, ClosedBoundaryKeepsTheDrawingOrder)
{
    for (const std::vector<Vec3>& drawn : {kLotSquare, Reversed(kLotSquare)}) {
        LotBoundary boundary;
        boundary.InitFromDrawing(drawn, Lines(4), true);
        ASSERT_EQ(boundary.shape.curves.size(), 1u);
        EXPECT_EQ(Corners(boundary, drawn[0]), drawn);
    }
}

TEST(LotBoundary, AreaPerimeterRowsAndMaterialListOfClosedAndOpenBoundaries)
{
    MaterialRowsDesignHost design;
    // The guard makes design the current host until the test ends, so AddToMaterialList reports
    // its rows there.
    ScopedHost<DesignHost> guard(design);
    LotBoundary boundary;
    boundary.InitFromDrawing(kLotSquare, Lines(4), true);
    boundary.Rebuild();
    EXPECT_NEAR(boundary.area, 1200.0f * 1200.0f, 1.0f);
    design.rows.clear();
    boundary.AddToMaterialList();
    ASSERT_EQ(design.rows.size(), 2u);
    // A closed lot gives two rows, area first and then perimeter: 1200 x 1200 = 1,440,000 and 4 x
    // 1200 = 4800.
    EXPECT_EQ(design.rows[0].category, 6067);
    EXPECT_EQ(design.rows[0].item, 6088);
    EXPECT_EQ(design.rows[0].kind, 9);
    EXPECT_EQ(design.rows[0].unit, 6072);
    EXPECT_EQ(design.rows[0].description, L"");
    EXPECT_NEAR(design.rows[0].quantity, 1440000.0f, 1.0f);
    EXPECT_EQ(design.rows[1].kind, 1);
    EXPECT_EQ(design.rows[1].unit, 6093);
    EXPECT_NEAR(design.rows[1].quantity, 4800.0f, 0.5f);
    PropList rows;
    boundary.GetProps(rows);
    EXPECT_FALSE(rows.ValueOf(18).empty());
    // 10,000 / 43,560 square feet to the acre is 0.2296, shown with two decimals.
    EXPECT_EQ(rows.ValueOf(19), L"0.23"); // 10,000 square feet

    // Opened: no area, no closing side.
    boundary.SetProperty(13, L"0");
    // Rebuild comes after the change and before the area is read. Three sides remain, 3 x 1200 =
    // 3600, and the perimeter row becomes the only one.
    boundary.Rebuild();
    EXPECT_EQ(boundary.area, 0.0f);
    design.rows.clear();
    boundary.AddToMaterialList();
    ASSERT_EQ(design.rows.size(), 1u);
    EXPECT_EQ(design.rows[0].unit, 6093);
    EXPECT_NEAR(design.rows[0].quantity, 3600.0f, 0.5f);
    // Emptied first, so that a value from the closed pass cannot answer for the open one.
    rows.clear();
    boundary.GetProps(rows);
    EXPECT_EQ(rows.ValueOf(18), L"");
    EXPECT_EQ(rows.ValueOf(19), L"");
}

TEST(LotBoundary, PropertiesInTheirTextForms)
{
    LotBoundary boundary;
    boundary.InitFromDrawing(kLotSquare, Lines(4), true);
    struct Case
    {
        int id;
        std::wstring set, get;
    };
    // Numbers come back in a fixed form: the height with six decimals, the line width with four.
    // The cases share one boundary, so the last values set for 26 and 27 are what the checks after
    // the loop rely on.
    const Case cases[] = {
        {22, L"0", L"0"}, {23, L"0", L"0"}, {24, L"3", L"3"}, {26, L"2121", L"2121"},
        {27, L"48", L"48.000000"}, {28, L"4278255360", L"4278255360"}, {14, L"2,1.5,0,C4278190335", L"2,1.5000,0,C4278190335"},
    };
    for (const Case& c : cases) {
        boundary.SetProperty(c.id, c.set);
        std::wstring value;
        boundary.GetProperty(c.id, value);
        EXPECT_EQ(value, c.get) << c.id;
    }
    // The first digit is bit 0 and a 2 sets its bit: "2121" sets bits 0 and 2, 1 + 4 = 5.
    EXPECT_EQ(boundary.StyleMask(), 0x5u);
    std::wstring closed;
    // No case touches 13, so it still tells that the lot was drawn closed.
    boundary.GetProperty(13, closed);
    EXPECT_EQ(closed, L"1");
    // A size that is no number keeps the size.
    boundary.SetProperty(27, L"nan");
    EXPECT_EQ(boundary.textHeight, 48.0f);
}

TEST(LotBoundary, SavesItsKeysAndReadsWhatAnOlderFileLeftOut)
{
    LotBoundary boundary;
    boundary.InitFromDrawing(kLotSquare, Lines(4), true);
    boundary.style = L"2121";
    // The file stores the text colour with red and blue exchanged: 0xFF112233 is written as
    // 0xFF332211, which is 4281541137, and Load turns it back.
    boundary.textColor = 0xFF112233u;
    boundary.textHeight = 30.0f;
    boundary.units = 4;
    boundary.showBearings = false;
    PersistStream out;
    boundary.Save(out);
    const std::wstring text = out.Text();
    for (const wchar_t* key : {L"Version=101", L"Style=5", L"Color=4281541137", L"Units=4", L"Bearings=0", L"ShowPlan=1"})
        EXPECT_NE(text.find(key), std::wstring::npos) << key;
    EXPECT_LT(text.find(L"LineStyle="), text.find(L"Font="));

    PersistStream in(text);
    LotBoundary loaded;
    loaded.Load(in);
    // Style=5 in the file is expanded again to the digits "2121".
    EXPECT_EQ(loaded.style, L"2121");
    EXPECT_EQ(loaded.textColor, 0xFF112233u);
    EXPECT_EQ(loaded.textHeight, 30.0f);
    EXPECT_EQ(loaded.units, 4);
    EXPECT_FALSE(loaded.showBearings);
    EXPECT_TRUE(loaded.showText);
    EXPECT_EQ(loaded.lineStyle.Format(), boundary.lineStyle.Format());
    ASSERT_EQ(loaded.shape.curves.size(), 1u);
    EXPECT_TRUE(loaded.IsClosed());

    // Without "ShowPlan" the labels are off, without "Bearings" bearings are on; mask 0 reads
    // as "1111".
    PersistStream bare(L"Version=101\n");
    LotBoundary old;
    old.Load(bare);
    EXPECT_FALSE(old.showText);
    EXPECT_TRUE(old.showBearings);
    EXPECT_EQ(old.style, L"1111");
    // "1111" and "0000" share mask 0, so a saved "0000" cannot be told from "1111" when it is
    // read.
    EXPECT_EQ(old.StyleMask(), 0u);
}

// A boundary walked either way round comes back from the file in the order it was drawn, so the
// side drawn towards +x still reads N 90 degrees E.
TEST(LotBoundary, AReopenedBoundaryKeepsItsSavedOrder)
{
    // Both walks are needed: a loader that forced one winding would pass with one of them and fail
    // with the other.
    for (const std::vector<Vec3>& drawn : {kLotSquare, Reversed(kLotSquare)}) {
        LotBoundary boundary;
        boundary.InitFromDrawing(drawn, Lines(4), true);
        PersistStream out;
        boundary.Save(out);
        PersistStream in(out.Text());
        LotBoundary loaded;
        loaded.Load(in);
        ASSERT_EQ(loaded.shape.curves.size(), 1u);
        EXPECT_EQ(Corners(loaded, drawn[0]), drawn);
    }
}

TEST(LotBoundary, AToolMadeBoundarySavesTheClassDefaults)
{
    LotBoundary boundary;
    boundary.InitFromDrawing(kLotSquare, Lines(4), true);
    PersistStream out;
    boundary.Save(out);
    const std::wstring text = out.Text();
    std::vector<size_t> at;
    // The line ends make each key match its whole value, so "Height=12" cannot be satisfied by a
    // longer number. They also keep "Style=0" from matching within the LineStyle line.
    for (const wchar_t* key : {L"Version=101\r\n", L"LineStyle=5,4.0000,1,C4278206592\r\n", L"Style=0\r\n",
                               L"Color=4278190080\r\n", L"Height=12\r\n", L"Units=0\r\n", L"Bearings=1\r\n",
                               L"ShowPlan=1\r\n"}) {
        at.push_back(text.find(key));
        EXPECT_NE(at.back(), std::wstring::npos) << key;
    }
    // The keys are listed in file order, so rising positions prove the order as well as the
    // presence.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The leading line break ties "Font=" to the start of a line.
    EXPECT_LT(text.find(L"NumCurves="), text.find(L"\r\nFont="));
}

// A stored boundary without a curve loads, measures nothing and lists nothing.
TEST(LotBoundary, ABoundaryWithoutACurveMeasuresNothing)
{
    struct Rows : FakeDesignHost
    {
        int rows = 0;
        void AddMaterialListRow(int, int, std::wstring_view, float, int, int) override { ++rows; }
    } design;
    ScopedHost<DesignHost> guard(design);
    struct Case
    {
        const wchar_t* text;
        int units;
    };
    // Units outside the range fall back to 0, as 9 and -2 do, while 6 is kept. The curve count is
    // given as zero once and left out twice.
    for (const Case& c : {Case{L"Version=101\r\nNumCurves=0\r\nUnits=9\r\n", 0},
                          Case{L"Version=101\r\nUnits=-2\r\n", 0}, Case{L"Version=101\r\nUnits=6\r\n", 6}}) {
        PersistStream in{std::wstring(c.text)};
        LotBoundary loaded;
        loaded.Load(in);
        EXPECT_EQ(loaded.units, c.units) << c.text;
        loaded.Rebuild();
        EXPECT_TRUE(loaded.shape.curves.empty());
        EXPECT_EQ(loaded.area, 0.0f);
        EXPECT_TRUE(loaded.shape.poly.points.empty());
        PropList rows;
        loaded.GetProps(rows);
        // With no curve the length in 20 is still shown, as zero, whereas the area in 18 is blank.
        EXPECT_EQ(rows.ValueOf(20), FormatValue(kValueLength, 0.0f, 0)) << c.text;
        EXPECT_EQ(rows.ValueOf(18), L"");
        // Cleared after loading, so any bit seen next could come only from the attempt to close a
        // boundary that has no curve.
        loaded.ClearChangeMask();
        loaded.SetProperty(13, L"1");
        EXPECT_EQ(loaded.GetChangeMask(), 0u);
        EXPECT_TRUE(loaded.shape.curves.empty());
        loaded.AddToMaterialList();
        loaded.Draw();
    }
    // The counter runs across all three cases, so a row from any of them fails here.
    EXPECT_EQ(design.rows, 0);
}

#include "core/tests/TempFolder.h"
#include "render/DrawQueue.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

#include <memory>

namespace {

// A 100 ft square lot in a plan view of 4 inches a pixel: every side 300 pixels long.
class LotBoundaryPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The temporary home is in place before Settings is constructed.
        home.UseAsHome();
        settings = std::make_unique<Settings>();
        view = OnePixelPlanView(4.0f);
        ShapeViewState::Current() = ShapeViewState();
        ActivatePlanView(view);
        DrawQueue::Clear();
        boundary.InitFromDrawing(kLotSquare, Lines(4), true);
        boundary.Rebuild();
    }
    void TearDown() override
    {
        // The view is deactivated while it still exists, since the fixture's members are destroyed
        // only after TearDown.
        RenderContext::Activate(nullptr);
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
    }
    // The pointers refer to items the queue owns. Read them before the queue is cleared or drawn
    // into again.
    std::vector<const DrawQueue::Item*> Labels() const
    {
        std::vector<const DrawQueue::Item*> out;
        for (const DrawQueue::Item& item : DrawQueue::Items())
            if (item.kind == DrawQueue::Kind::Text)
                out.push_back(&item);
        return out;
    }
    FakeDesignHost design;
    // Declared after design because it refers to it; members are destroyed in reverse order, so
    // the guard goes first.
    ScopedHost<DesignHost> guard{design};
    TempFolder home;
    std::unique_ptr<Settings> settings;
    RenderContext view{};
    LotBoundary boundary;
};

} // namespace

TEST_F(LotBoundaryPlan, SideLabelsInTheBoundarysTextAndTheRibbonKeptOnTheOutline)
{
    boundary.textColor = 0xFF0000FFu;
    boundary.textHeight = 12;
    boundary.Draw();
    // A length and a bearing on each of the four sides, in the boundary's colour and height.
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 8u);
    // Two labels on each of four sides make eight. They are queued side by side, length before
    // bearing, so items 0 and 1 belong to the first side.
    for (const DrawQueue::Item* label : labels) {
        EXPECT_EQ(label->colour, 0xFF0000FFu);
        EXPECT_FLOAT_EQ(label->size, 12.0f);
    }
    // The first side runs from (0, 0) towards +x: due east.
    EXPECT_FLOAT_EQ(labels[0]->points[0].x, 600.0f);
    // The length label sits at the side's middle, 1200 / 2 = 600. Due east is 90 degrees from
    // north.
    EXPECT_EQ(labels[1]->text, L"N 90\u00b00'0\" E");
    // The outline's ribbon is built once, on the outline, and kept from draw to draw.
    const WideLine* ribbon = boundary.shape.poly.StyledLine();
    // The same pointer after a second Draw shows that the ribbon was reused.
    ASSERT_NE(ribbon, nullptr);
    boundary.Draw();
    EXPECT_EQ(boundary.shape.poly.StyledLine(), ribbon);

    // Selected without labels of its own: the design's side labels once "AutoDim" is on.
    boundary.showText = false;
    // The design's labels need the selection and AutoDim together with showText off; colour and
    // size then come from the design settings.
    boundary.Select(true);
    settings->AutoDim = true;
    DrawQueue::Clear();
    boundary.Draw();
    const auto defaults = Labels();
    ASSERT_EQ(defaults.size(), 8u);
    EXPECT_EQ(defaults[0]->colour, DesignSettings().PlanAutoDimColor);
    EXPECT_FLOAT_EQ(defaults[0]->size, float(DesignSettings().AutoDimFontHeight));
    // Both kinds of labels are never drawn at once.
    boundary.showText = true;
    DrawQueue::Clear();
    boundary.Draw();
    // All conditions for both kinds now hold, yet the count stays 8, where drawing both would give
    // 16.
    EXPECT_EQ(Labels().size(), 8u);
    settings->AutoDim = false;
    // The boundary is still selected, but with both switches off nothing is labelled.
    boundary.showText = false;
    DrawQueue::Clear();
    boundary.Draw();
    EXPECT_TRUE(Labels().empty());

    // No Line: no ribbon.
    LotBoundary unlined;
    unlined.InitFromDrawing(kLotSquare, Lines(4), true);
    // Set after InitFromDrawing, which would otherwise replace it with the default type 5.
    unlined.lineStyle.type = 0;
    unlined.Rebuild();
    unlined.Draw();
    EXPECT_EQ(unlined.shape.poly.StyledLine(), nullptr);
}
