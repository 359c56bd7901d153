// The drawing reader's layers, units, extents and lines, and the joining of lines that meet.
#include "import/DwgDrawing.h"
#include "import/JoinExtractedCurves.h"
#include "platform/cad/tests/DxfText.h"

#include <gtest/gtest.h>

namespace {

// Hands back the reader's verdict instead of testing it, so that a test can also expect a refusal.
bool LoadText(DwgDrawing& d, const std::string& text)
{
    return d.Load(reinterpret_cast<const uint8_t*>(text.data()), text.size(), L"test.dxf");
}

// The drawing's lines after loading the text into it.
std::vector<DwgCurve> LoadCurves(DwgDrawing& d, const DxfText& dxf)
{
    std::vector<DwgCurve> curves;
    // A failed load is noted but does not end the test: the ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(LoadText(d, dxf.Text()));
    d.CollectCurves(curves, false);
    return curves;
}

// The box is widened by 0.05 along x and z, the same distance the tests pass as joining tolerance,
// but not along y, the height. Both colours are set alike, so a piece has a single colour
// whichever of them is compared.
ExtractedCurve Piece(std::vector<Vec3> points, uint32_t color = 0xFF000000)
{
    ExtractedCurve c;
    c.points = std::move(points);
    c.entityColor = c.color = color;
    ExtendBoundsByPoints(c.bounds, c.points);
    c.bounds.Grow({0.05f, 0, 0.05f});
    return c;
}

} // namespace

TEST(DwgDrawing, UnitsOfTheHeaderGiveTheUnitRowAndItsInches)
{
    // The first number is the header's unit code, the second the program's own row, and the two
    // orders differ: feet are code 2 but row 6. Codes 0, 9 and 14 share row 0 and a scale of 1
    // with inches. The scale is inches per unit, so a millimetre gives 1 / 25.4 = 0.03937.
    const struct
    {
        int insUnits, index;
        double inches;
    } cases[] = {{0, 0, 1.0}, {1, 0, 1.0}, {2, 6, 12.0}, {3, 8, 63360.0}, {4, 2, 0.03937007874015748},
                 {5, 3, 0.3937007874015748}, {6, 1, 39.37007874015748}, {7, 5, 39370.07874015748},
                 {9, 0, 1.0}, {10, 7, 36.0}, {14, 0, 1.0}};
    for (const auto& c : cases) {
        DxfText dxf;
        dxf.units = c.insUnits;
        dxf.Line("0", 0, 0, 0, 10, 0, 0);
        DwgDrawing d(std::wstring{});
        ASSERT_TRUE(LoadText(d, dxf.Text()));
        EXPECT_EQ(d.unitIndex, c.index) << c.insUnits;
        EXPECT_DOUBLE_EQ(d.scale, c.inches) << c.insUnits;
    }
}

TEST(DwgDrawing, LayersAreMatchedWithoutRegardToCaseAndUnlistedOnesEndHidden)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Low", 1}, {"High", 2}};
    dxf.Polyline("Low", 0, {{0, 0}, {100, 0}});
    dxf.Polyline("High", 12, {{0, 50}, {300, 50}});
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    // Three layers are in the table but two remain: "0" has no entity on it and drops out.
    ASSERT_EQ(d.layers.size(), 2u);
    const float pad = 0.08307085931301117f;
    // The longer line sets the width, 300, and the margin is added on both sides.
    EXPECT_NEAR(d.widthInches, 300 + 2 * pad, 1e-4);
    EXPECT_NEAR(d.centre[2], 0.0, 1e-9);

    DwgLayerArray list;
    // The name differs from the drawing's "Low" in case alone, and "High" is left out of the list
    // on purpose: the first has to stay visible, the second has to end hidden.
    list.push_back({L"LOW", true, 0});
    d.SetLayers(list, true);
    // Only the low line is measured now.
    EXPECT_NEAR(d.widthInches, 100 + 2 * pad, 1e-4);
    std::vector<DwgCurve> curves;
    d.CollectCurves(curves, false);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_DOUBLE_EQ(curves[0].points[1].x, 100);

    // Entities are counted under their layer's exact name.
    list[0].name = L"Low";
    list.push_back({L"High", false, 0});
    d.SetLayers(list, true);
    // The total takes in the hidden layer's line, 1 + 1 = 2, while the visible count has just the
    // one on "Low".
    EXPECT_EQ(d.totalEntities, 2);
    EXPECT_EQ(d.visibleEntities, 1);
}

TEST(DwgDrawing, PointsAndThreeDimensionalVerticesBecomeMarkersWhenAsked)
{
    DxfText dxf;
    dxf.Group(0, "POINT").Group(8, "0").Group(10, 5.0).Group(20, 6.0).Group(30, 7.0);
    // Flag 8 makes this a three-dimensional polyline, and its vertices carry the matching flag 32.
    dxf.Group(0, "POLYLINE").Group(8, "0").Group(66, 1.0).Group(70, 8.0).Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    for (int i = 0; i < 3; ++i)
        dxf.Group(0, "VERTEX").Group(8, "0").Group(10, 10.0 * i).Group(20, 0.0).Group(30, 3.0).Group(70, 32.0);
    dxf.Group(0, "SEQEND");
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    std::vector<DwgCurve> curves;
    d.CollectCurves(curves, false);
    // With the default settings the point is already a marker, while the polyline stays one line
    // through its three vertices.
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_TRUE(curves[0].marker);
    EXPECT_FALSE(curves[1].marker);
    EXPECT_EQ(curves[1].points.size(), 3u);

    // Now the polyline comes apart into its vertices: one marker for the point and three for them
    // make four, each with a single position.
    d.pointMarkers = 1;
    d.keepPolylines = 0;
    curves.clear();
    d.CollectCurves(curves, false);
    ASSERT_EQ(curves.size(), 4u);
    for (const DwgCurve& c : curves)
        EXPECT_TRUE(c.marker && c.points.size() == 1);
}

TEST(DwgDrawing, BulgesArcsAndCirclesBecomeLinesAndTiltedCirclesNothing)
{
    DxfText dxf;
    // A half circle of radius 5 from (0,0) to (10,0), below the chord (clockwise).
    dxf.Group(0, "LWPOLYLINE").Group(8, "0").Group(90, 2.0).Group(70, 0.0);
    // A bulge is the tangent of a quarter of the arc's angle. Here 1 is the tangent of 45 degrees,
    // so the arc is a half turn, and over a chord of 10 its radius is 5.
    dxf.Group(10, 0.0).Group(20, 0.0).Group(42, 1.0).Group(10, 10.0).Group(20, 0.0);
    dxf.Group(0, "CIRCLE").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40, 2.0);
    dxf.Group(0, "CIRCLE").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0).Group(40, 2.0);
    // The extrusion direction points along x, which stands this second circle on edge when seen
    // from above. It gives no curve, so three entities make two.
    dxf.Group(210, 1.0).Group(220, 0.0).Group(230, 0.0);
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    std::vector<DwgCurve> curves;
    d.CollectCurves(curves, false);
    ASSERT_EQ(curves.size(), 2u);
    double lowest = 0;
    for (const Vec3d& p : curves[0].points)
        lowest = std::min(lowest, p.y);
    // The tolerance leaves room for samples that fall on either side of the arc's lowest point.
    EXPECT_NEAR(lowest, -5, 0.05);
    // The arc's last point has to be the vertex itself, not a sample near it.
    EXPECT_DOUBLE_EQ(curves[0].points.back().x, 10);
    EXPECT_TRUE(curves[1].closed);
    for (const Vec3d& p : curves[1].points)
        EXPECT_NEAR(std::hypot(p.x, p.y), 2, 1e-9);
}

TEST(JoinExtractedCurves, LinesOfOneColourMeetingEndToEndJoinAndClose)
{
    // The second piece runs against the others and has to be turned round to fit. The fourth
    // misses its neighbours by 0.02 and 0.01, both within the tolerance of 0.05.
    std::vector<ExtractedCurve> square = {Piece({{0, 0, 0}, {10, 0, 0}}), Piece({{10, 0, 10}, {10, 0, 0}}),
                                          Piece({{10, 0, 10}, {0, 0, 10}}), Piece({{0, 0, 10.02f}, {0, 0, 0.01f}})};
    JoinExtractedCurves(square, 0.05f);
    ASSERT_EQ(square.size(), 1u);
    EXPECT_TRUE(square[0].closed);
    // Eight end points become four: each meeting keeps one point, and the closing corner is not
    // repeated at the end.
    EXPECT_EQ(square[0].points.size(), 4u);

    // These meet exactly at (10, 0, 0), so the colour alone keeps them apart.
    std::vector<ExtractedCurve> colours = {Piece({{0, 0, 0}, {10, 0, 0}}, 0xFF0000FF),
                                           Piece({{10, 0, 0}, {20, 0, 0}}, 0xFF00FF00)};
    JoinExtractedCurves(colours, 0.05f);
    EXPECT_EQ(colours.size(), 2u);
    // Lines at other heights are other contours.
    std::vector<ExtractedCurve> heights = {Piece({{0, 0, 0}, {10, 0, 0}}), Piece({{10, 0, 0}, {20, 1, 0}})};
    // The pieces touch at (10, 0, 0), but the second climbs to height 1, and that is enough to
    // leave both as they are.
    JoinExtractedCurves(heights, 0.05f);
    EXPECT_EQ(heights.size(), 2u);
}

TEST(JoinExtractedCurves, LinesThatJoinNothingKeepTheirPlaceAmongTheOthers)
{
    // The second and the fourth piece meet at (10, 0, 0); the other three touch nothing.
    std::vector<ExtractedCurve> curves = {Piece({{100, 0, 0}, {110, 0, 0}}), Piece({{0, 0, 0}, {10, 0, 0}}),
                                          Piece({{200, 0, 0}, {210, 0, 0}}), Piece({{10, 0, 0}, {20, 0, 5}}),
                                          Piece({{300, 0, 0}, {310, 0, 0}})};
    JoinExtractedCurves(curves, 0.05f);
    ASSERT_EQ(curves.size(), 4u);
    // The lone lines leave in the first pass, the joined one after it.
    EXPECT_FLOAT_EQ(curves[0].points[0].x, 100);
    EXPECT_FLOAT_EQ(curves[1].points[0].x, 200);
    EXPECT_FLOAT_EQ(curves[2].points[0].x, 300);
    // Two pieces of two points share one, which leaves three.
    EXPECT_EQ(curves[3].points.size(), 3u);
}

TEST(DwgDrawing, BlockReferencesPastTheNumberRangeAddNothing)
{
    DxfText dxf;
    dxf.blocks = {{"Big", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1e300"}, {21, "0"}, {31, "0"}}}};
    dxf.Group(0, "INSERT").Group(8, "0").Group(2, "Big").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    // The block's line already ends at 1e300; scaled by another 1e300 it would be 1e600, past the
    // largest double of about 1.8e308, and so infinite.
    dxf.Group(41, 1e300).Group(42, 1.0).Group(43, 1.0);
    dxf.Line("0", 0, 0, 0, 10, 0, 0);
    DwgDrawing d(std::wstring{});
    EXPECT_EQ(LoadCurves(d, dxf).size(), 1u);
    EXPECT_TRUE(std::isfinite(d.widthInches));
    // The plain line alone sets the width. An infinite end point let into the extents would spoil
    // them for the whole drawing.
    EXPECT_NEAR(d.widthInches, 10 + 2 * 0.08307085931301117f, 1e-4);
}

TEST(DwgDrawing, SplinesAndEllipsesAreSampledSixTimesAnInch)
{
    DxfText dxf;
    // A clamped cubic from (0,0) to (40,0) bulging up, and a full ellipse of axes 10 and 5.
    dxf.Group(0, "SPLINE").Group(8, "0").Group(70, 8.0).Group(71, 3.0).Group(72, 8.0).Group(73, 4.0).Group(74, 0.0);
    // Eight knots are the four control points plus the degree plus one. With four equal knots at
    // each end the curve starts and ends on its outer control points.
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1})
        dxf.Group(40, k);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 20.0}, {30.0, 20.0}, {40.0, 0.0}})
        dxf.Group(10, x).Group(20, y).Group(30, 2.0);
    dxf.Group(0, "ELLIPSE").Group(8, "0").Group(10, 100.0).Group(20, 0.0).Group(30, 0.0);
    // The major axis is given from the centre, (10, 0), and the ratio 0.5 makes the minor one 5.
    // The end parameter falls a hair short of a full turn and still has to count as closed.
    dxf.Group(11, 10.0).Group(21, 0.0).Group(31, 0.0).Group(40, 0.5).Group(41, 0.0).Group(42, 6.283185307);
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    std::vector<DwgCurve> curves;
    d.CollectCurves(curves, false);
    ASSERT_EQ(curves.size(), 2u);
    const DwgCurve& spline = curves[0];
    EXPECT_TRUE(spline.sampled);
    EXPECT_FALSE(spline.closed);
    // Its length is a little over 50 inches: about 300 samples.
    EXPECT_GT(spline.points.size(), 290u);
    EXPECT_LT(spline.points.size(), 340u);
    EXPECT_NEAR(spline.points.front().x, 0, 1e-9);
    EXPECT_NEAR(spline.points.back().x, 40, 1e-3);
    double top = 0;
    for (const Vec3d& p : spline.points) {
        top = std::max(top, p.y);
        EXPECT_DOUBLE_EQ(p.z, 2);
    }
    // Halfway along, the height is 3/8 of 20 from each of the two inner control points: 7.5 + 7.5
    // = 15.
    EXPECT_NEAR(top, 15, 0.01);
    const DwgCurve& ellipse = curves[1];
    EXPECT_TRUE(ellipse.closed);
    for (const Vec3d& p : ellipse.points)
        EXPECT_NEAR(std::pow((p.x - 100) / 10, 2) + std::pow(p.y / 5, 2), 1, 1e-9);

    // Parameters past any turn give no curve, and no endless search for one.
    DxfText far;
    far.Group(0, "ELLIPSE").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    // At 1e300 adding a full turn does not change a double, so a loop that steps the end past the
    // start turn by turn would never finish.
    far.Group(11, 10.0).Group(21, 0.0).Group(31, 0.0).Group(40, 0.5).Group(41, 1e300).Group(42, -1e300);
    DwgDrawing f(std::wstring{});
    ASSERT_TRUE(LoadText(f, far.Text()));
    curves.clear();
    f.CollectCurves(curves, false);
    EXPECT_TRUE(curves.empty());
}

TEST(DwgDrawing, ADrawingWithoutEntitiesKeepsItsLastLayer)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"A", 1}, {"B", 2}};
    // Group 67 puts the point in paper space, so it does not count as an entity of the drawing,
    // and its layer "A" is not kept for it either.
    dxf.Group(0, "POINT").Group(8, "A").Group(67, 1.0).Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, L"B");
    // An empty drawing measures 12 x 12, with no margin for line weights added.
    EXPECT_FLOAT_EQ(d.widthInches, 12.0f);
    EXPECT_DOUBLE_EQ(d.extentsMax[1], 12.0);
}

TEST(DwgDrawing, ADrawingWithoutALayerTableHasLayerZeroAndTheLayersItsEntitiesName)
{
    const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nRoad\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n"
                             "0\nENDSEC\n0\nEOF\n";
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, text));
    // Layer "0" is not listed beside "Road", because nothing lies on it. In the empty drawing
    // below it stays, so that there is still one layer.
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, L"Road");
    EXPECT_EQ(d.totalEntities, 1);

    DwgDrawing empty(std::wstring{});
    ASSERT_TRUE(LoadText(empty, "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"));
    ASSERT_EQ(empty.layers.size(), 1u);
    EXPECT_EQ(empty.layers[0].name, L"0");
}

TEST(DwgDrawing, ExtentsOfASiteFarFromTheOrigin)
{
    // Survey coordinates in millimetres lie billions of units out.
    DxfText dxf;
    // Floats near 2e10 lie 2,048 apart and could not hold the 500 added here, so the extents have
    // to be kept in doubles.
    dxf.Line("0", 5e9, 2e10, 100, 5e9 + 1000, 2e10 + 500, 100);
    DwgDrawing d(std::wstring{});
    ASSERT_TRUE(LoadText(d, dxf.Text()));
    EXPECT_NEAR(d.extentsMin[0], 5e9 - 0.08307085931301117f, 1e-3);
    EXPECT_NEAR(d.extentsMax[1], 2e10 + 500 + 0.08307085931301117f, 1e-3);
    EXPECT_NEAR(d.centre[2], 100, 1e-9);
    EXPECT_NEAR(d.widthInches, 1000 + 2 * 0.08307085931301117f, 1e-3);
}

// A few kilobytes of nested references can stand for billions of lines: such a drawing is
// refused before any walk of it, and one that stands for a sane number still loads in full.
TEST(DwgDrawing, BlocksStandingForTooManyEntitiesAreRefusedBeforeAnyWalk)
{
    // B0 holds one line, and every later block holds the given number of references to the block
    // before it. The lines therefore number the references to the power of levels - 1.
    const auto nested = [](int levels, int references) {
        DxfText dxf;
        dxf.blocks.push_back({"B0", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "1"}, {21, "0"}, {31, "0"}}});
        for (int level = 1; level < levels; ++level) {
            std::vector<std::pair<int, std::string>> groups;
            for (int k = 0; k < references; ++k)
                for (const auto& group : std::vector<std::pair<int, std::string>>{
                         {0, "INSERT"}, {8, "0"}, {2, "B" + std::to_string(level - 1)}, {10, std::to_string(k)}, {20, "0"}, {30, "0"}})
                    groups.push_back(group);
            dxf.blocks.push_back({"B" + std::to_string(level), groups});
        }
        dxf.Group(0, "INSERT").Group(8, "0").Group(2, "B" + std::to_string(levels - 1)).Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
        return dxf.Text();
    };
    DwgDrawing bomb(std::wstring{});
    // 16^8 is 4,294,967,296, exactly 2^32, so a count kept in 32 bits would wrap to zero and let
    // the drawing through.
    EXPECT_FALSE(LoadText(bomb, nested(9, 16)));  // 16^8 lines
    EXPECT_FALSE(bomb.IsLoaded());
    DwgDrawing sane(std::wstring{});
    // Four levels of ten references: 10^3 = 1,000, and each of these lines has to come out as a
    // curve of its own.
    ASSERT_TRUE(LoadText(sane, nested(4, 10)));  // 1,000 lines
    std::vector<DwgCurve> curves;
    sane.CollectCurves(curves, false);
    EXPECT_EQ(curves.size(), 1000u);
}

// A line that takes its layer's colour does so down to nine levels of block references; from
// ten down its own colour stands, and a colour by layer has no components of its own.
TEST(DwgDrawing, ColoursByLayerHoldDownToNineLevelsOfBlocks)
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Red", 1}};
    const std::vector<std::pair<int, std::string>> line = {{0, "LINE"}, {8, "Red"}, {10, "0"}, {20, "0"},
                                                           {30, "0"},   {11, "1"},   {21, "0"}, {31, "0"}};
    // Bk holds a reference to B(k-1) and model space one to B10, so what Bk holds lies 11 - k
    // references down; B2, B1 and B0 hold a line each, nine, ten and eleven down.
    for (int k = 0; k <= 10; ++k) {
        std::vector<std::pair<int, std::string>> body;
        if (k <= 2)
            body = line;
        // The reference follows the block's own line, so a walk in order meets the line of B2
        // first, then those of B1 and B0.
        if (k > 0)
            body.insert(body.end(), {{0, "INSERT"}, {8, "0"}, {2, "B" + std::to_string(k - 1)}, {10, "0"}, {20, "0"},
                                     {30, "0"}});
        dxf.blocks.push_back({"B" + std::to_string(k), body});
    }
    dxf.Group(0, "INSERT").Group(8, "0").Group(2, "B10").Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    // The same layer with no block around it, to show that the layer's colour itself is read
    // correctly.
    dxf.Line("Red", 0, 0, 0, 1, 0, 0);
    DwgDrawing d(std::wstring{});
    const std::vector<DwgCurve> curves = LoadCurves(d, dxf);
    ASSERT_EQ(curves.size(), 4u);
    // Red sits in the lowest byte and the opaque alpha in the highest.
    constexpr uint32_t kRed = 0xFF0000FF, kBlack = 0xFF000000;
    // In walk order: the lines of B2, B1 and B0, then model space's.
    EXPECT_EQ(curves[0].color, kRed);
    // B1 lies 11 - 1 = 10 references down, the first depth at which the layer's red no longer
    // arrives; B2 at nine still has it.
    EXPECT_EQ(curves[1].color, kBlack);
    EXPECT_EQ(curves[2].color, kBlack);
    EXPECT_EQ(curves[3].color, kRed);
}
