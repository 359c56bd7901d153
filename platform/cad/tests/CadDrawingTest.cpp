#include "platform/cad/CadDrawing.h"
#include "platform/cad/tests/DxfText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

bool ReadText(CadDrawing& d, const std::string& text) { return d.Read(text.data(), text.size()); }

DxfText TwoContours()
{
    DxfText dxf;
    dxf.layers = {{"0", 7}, {"Low", 1}, {"High", -3}};
    dxf.units = 2;
    dxf.Polyline("Low", 10, {{0, 0}, {100, 0}, {100, 50}});
    dxf.Polyline("High", 20, {{0, 10}, {100, 10}}, true);
    return dxf;
}

} // namespace

TEST(CadDrawing, ReadsLayersUnitsAndPolylinesAtTheirElevations)
{
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, TwoContours().Text())) << d.Error();
    EXPECT_EQ(d.insUnits, 2);
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[1].name, "Low");
    EXPECT_EQ(d.layers[1].color, 1);
    EXPECT_FALSE(d.layers[1].off);
    EXPECT_TRUE(d.layers[2].off);
    EXPECT_EQ(d.layers[2].color, 3);
    ASSERT_EQ(d.entities.size(), 2u);
    const CadEntity& low = d.entities[0];
    EXPECT_EQ(low.kind, CadEntity::Polyline);
    EXPECT_EQ(low.layer, "Low");
    ASSERT_EQ(low.points.size(), 3u);
    EXPECT_DOUBLE_EQ(low.points[2].x, 100);
    EXPECT_DOUBLE_EQ(low.points[2].y, 50);
    EXPECT_DOUBLE_EQ(low.points[2].z, 10);
    EXPECT_FALSE(low.closed);
    EXPECT_TRUE(d.entities[1].closed);
    EXPECT_DOUBLE_EQ(d.entities[1].points[0].z, 20);
}

TEST(CadDrawing, OldStylePolylinesKeepTheirElevationOrTheirVertexHeights)
{
    DxfText dxf;
    // A 2D polyline at elevation 7, then a 3D one with a height per vertex.
    dxf.Group(0, "POLYLINE").Group(8, "0").Group(66, 1.0).Group(70, 0.0).Group(10, 0.0).Group(20, 0.0).Group(30, 7.0);
    dxf.Group(0, "VERTEX").Group(8, "0").Group(10, 1.0).Group(20, 2.0).Group(30, 0.0);
    dxf.Group(0, "VERTEX").Group(8, "0").Group(10, 3.0).Group(20, 4.0).Group(30, 0.0);
    dxf.Group(0, "SEQEND");
    dxf.Group(0, "POLYLINE").Group(8, "0").Group(66, 1.0).Group(70, 8.0).Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    dxf.Group(0, "VERTEX").Group(8, "0").Group(10, 1.0).Group(20, 2.0).Group(30, 5.0);
    dxf.Group(0, "VERTEX").Group(8, "0").Group(10, 3.0).Group(20, 4.0).Group(30, 6.0);
    dxf.Group(0, "SEQEND");
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, dxf.Text())) << d.Error();
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_FALSE(d.entities[0].is3d);
    EXPECT_DOUBLE_EQ(d.entities[0].points[1].z, 7);
    EXPECT_TRUE(d.entities[1].is3d);
    EXPECT_DOUBLE_EQ(d.entities[1].points[0].z, 5);
    EXPECT_DOUBLE_EQ(d.entities[1].points[1].z, 6);
}

TEST(CadDrawing, BlocksAndInsertsAndOtherEntities)
{
    DxfText dxf;
    dxf.blocks = {{"Tree", {{0, "POINT"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "3"}}}};
    dxf.Group(0, "INSERT").Group(8, "0").Group(2, "tree").Group(10, 5.0).Group(20, 6.0).Group(30, 0.0);
    dxf.Group(0, "TEXT").Group(8, "Notes").Group(10, 0.0).Group(20, 0.0).Group(40, 1.0).Group(1, "hello");
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, dxf.Text())) << d.Error();
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[0].kind, CadEntity::Insert);
    EXPECT_EQ(d.entities[1].kind, CadEntity::Other);
    EXPECT_EQ(d.entities[1].layer, "Notes");
    const CadBlock* tree = d.FindBlock(d.entities[0].block);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->entities.size(), 1u);
    EXPECT_EQ(tree->entities[0].kind, CadEntity::Point);
}

TEST(CadDrawing, RefusesHatchesThatRepeatABoundaryPastTheLimit)
{
    // One hatch with a boundary of many edges, then hatches without boundaries of their own, to
    // which dxflib hands the same edges again.
    DxfText dxf;
    dxf.Group(0, "HATCH").Group(8, "0").Group(2, "SOLID").Group(91, 1.0).Group(92, 1.0).Group(93, 20000.0);
    for (int i = 0; i < 20000; ++i)
        dxf.Group(72, 1.0).Group(10, double(i)).Group(20, 0.0).Group(11, double(i + 1)).Group(21, 0.0);
    DxfText few = dxf;
    for (int i = 0; i < 3; ++i)
        few.Group(0, "HATCH").Group(8, "0").Group(2, "SOLID");
    for (int i = 0; i < 200; ++i)
        dxf.Group(0, "HATCH").Group(8, "0").Group(2, "SOLID");
    CadDrawing d;
    EXPECT_TRUE(ReadText(d, few.Text())) << d.Error();
    EXPECT_FALSE(ReadText(d, dxf.Text()));
    EXPECT_NE(d.Error().find("hatches"), std::string::npos);
}

TEST(CadDrawing, ReadsATextWithAByteOrderMarkAndWindowsLineEnds)
{
    std::string text = "\xEF\xBB\xBF";
    for (char c : TwoContours().Text())
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, text)) << d.Error();
    ASSERT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.entities[1].layer, "High");
    EXPECT_DOUBLE_EQ(d.entities[1].points[0].z, 20);
}

TEST(CadDrawing, ReadsNothingPastTheEndOfFile)
{
    // dxflib would read on and size an array by the count after the end.
    const std::string text = TwoContours().Text() + "0\nLWPOLYLINE\n8\n0\n90\n2000000000\n10\n0\n20\n0\n0\nEOF\n";
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, text)) << d.Error();
    EXPECT_EQ(d.entities.size(), 2u);
}

TEST(CadDrawing, RefusesDamagedAndForeignFilesAndKeepsNothing)
{
    const std::string good = TwoContours().Text();
    std::string hugeCount = good;
    hugeCount.replace(hugeCount.find("\n90\n3\n"), 6, "\n90\n2000000000\n");
    std::string negativeCount = good;
    negativeCount.replace(negativeCount.find("\n90\n3\n"), 6, "\n90\n-4\n");
    std::string twoCounts = good;
    twoCounts.replace(twoCounts.find("\n90\n3\n"), 6, "\n90\n2000000000\n90\n3\n");
    // A header variable's group 9 that names an entity starts one in dxflib.
    std::string viaVariable = good;
    viaVariable.replace(viaVariable.find("0\nENDSEC"), 0, "9\nLWPOLYLINE\n90\n2000000000\n10\n0\n20\n0\n");
    // A bulge before the first vertex, and vertices before their count, would reach before
    // dxflib's vertex array.
    std::string earlyBulge = good;
    earlyBulge.replace(earlyBulge.find("\n90\n3\n"), 6, "\n90\n3\n42\n1\n");
    std::string noCount = good;
    noCount.replace(noCount.find("\n90\n3\n"), 6, "\n");
    std::string badCode = good;
    badCode.replace(badCode.find("\n38\n"), 4, "\nx8\n");
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"no end of file", good.substr(0, good.rfind("0\nEOF"))},
        {"a group code that is no number", badCode},
        {"a vertex count past its vertices", hugeCount},
        {"a negative vertex count", negativeCount},
        {"a second count after a huge one", twoCounts},
        {"a count in a variable named as an entity", viaVariable},
        {"a bulge before the first vertex", earlyBulge},
        {"vertices without their count", noCount},
        {"a polyline without a count after one with vertices", good.substr(0, good.find("0\nENDSEC\n0\nEOF")) +
                                                                   "0\nLWPOLYLINE\n8\n0\n0\nENDSEC\n0\nEOF\n"},
        {"a DWG drawing", std::string("AC1027") + std::string(40, '\0')},
        {"a binary DXF drawing", std::string("AutoCAD Binary DXF\r\n\x1a") + std::string(20, '\0')},
        {"a line longer than the reader takes", "0\nSECTION\n999\n" + std::string(2000, 'a') + "\n0\nEOF\n"},
    };
    for (const auto& c : cases) {
        CadDrawing d;
        EXPECT_FALSE(ReadText(d, c.bytes)) << c.name;
        EXPECT_FALSE(d.Error().empty()) << c.name;
        EXPECT_TRUE(d.entities.empty() && d.layers.empty() && d.blocks.empty()) << c.name;
    }
    EXPECT_EQ(CadDrawing::Sniff("AC1027xx", 8), CadDrawing::Dwg);
}

TEST(CadDrawing, MeshesAndThreeDFacesKeepTheirVerticesAndVisibleEdges)
{
    DxfText dxf;
    // A polyface mesh of four vertices: the triangle 1-2-3 whose edge from corner 3 is hidden, the
    // quad 1-2-3-4 whose edge from corner 2 is hidden, and a face naming a sixth vertex it lacks.
    dxf.Group(0, "POLYLINE")
        .Group(8, "0")
        .Group(66, 1.0)
        .Group(70, 64.0)
        .Group(71, 4.0)
        .Group(72, 3.0);
    dxf.Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    const double corners[4][3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 5}, {0, 10, 5}};
    for (const auto& c : corners)
        dxf.Group(0, "VERTEX")
            .Group(8, "0")
            .Group(10, c[0])
            .Group(20, c[1])
            .Group(30, c[2])
            .Group(70, 192.0);
    const int faces[3][4] = {{1, 2, -3, 0}, {1, -2, 3, 4}, {1, 2, 6, 0}};
    for (const auto& f : faces) {
        dxf.Group(0, "VERTEX")
            .Group(8, "0")
            .Group(10, 0.0)
            .Group(20, 0.0)
            .Group(30, 0.0)
            .Group(70, 128.0);
        for (int k = 0; k < 4; ++k)
            if (f[k] != 0)
                dxf.Group(71 + k, double(f[k]));
    }
    dxf.Group(0, "SEQEND").Group(8, "0");
    // A polygon mesh of 3 by 2 vertices, closed in its second direction (flag 32).
    dxf.Group(0, "POLYLINE")
        .Group(8, "0")
        .Group(66, 1.0)
        .Group(70, 16.0 + 32.0)
        .Group(71, 3.0)
        .Group(72, 2.0);
    dxf.Group(10, 0.0).Group(20, 0.0).Group(30, 0.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            dxf.Group(0, "VERTEX")
                .Group(8, "0")
                .Group(10, double(i))
                .Group(20, double(j))
                .Group(30, 0.0)
                .Group(70, 64.0);
    dxf.Group(0, "SEQEND").Group(8, "0");
    // A 3D face, a triangle (its fourth corner on its third), the edge from its second corner
    // hidden (flag 2).
    dxf.Group(0, "3DFACE").Group(8, "0").Group(10, 0.0).Group(20, 0.0).Group(30, 1.0);
    dxf.Group(11, 4.0).Group(21, 0.0).Group(31, 1.0).Group(12, 4.0).Group(22, 3.0).Group(32, 1.0);
    dxf.Group(13, 4.0).Group(23, 3.0).Group(33, 1.0).Group(70, 2.0);
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, dxf.Text())) << d.Error();
    ASSERT_EQ(d.entities.size(), 3u);

    const CadEntity& polyface = d.entities[0];
    EXPECT_EQ(polyface.kind, CadEntity::Other);
    EXPECT_EQ(polyface.type, "POLYLINE");
    ASSERT_EQ(polyface.points.size(), 4u) << "the face records are no vertices";
    EXPECT_DOUBLE_EQ(polyface.points[2].z, 5);
    ASSERT_EQ(polyface.faces.size(), 2u) << "the face naming vertex 6 is left out";
    // Triangle: corners 0, 1, 2 and 2 again; edges 0-1, 1-2 shown, 2-0 (the last) hidden.
    EXPECT_EQ(std::vector<uint32_t>(polyface.faces[0].corners, polyface.faces[0].corners + 4),
              (std::vector<uint32_t>{0, 1, 2, 2}));
    EXPECT_EQ(polyface.faces[0].visibleEdges, 0b0011);
    // Quad: the edge from corner 2 (1-2) hidden.
    EXPECT_EQ(std::vector<uint32_t>(polyface.faces[1].corners, polyface.faces[1].corners + 4),
              (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(polyface.faces[1].visibleEdges, 0b1101);

    const CadEntity& grid = d.entities[1];
    ASSERT_EQ(grid.points.size(), 6u);
    // Two rows of quads between the three rows of vertices, each row closed round: 2 x 2 faces.
    ASSERT_EQ(grid.faces.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(grid.faces[1].corners, grid.faces[1].corners + 4),
              (std::vector<uint32_t>{1, 0, 2, 3}));
    EXPECT_EQ(grid.faces[1].visibleEdges, 0b1111);

    const CadEntity& face = d.entities[2];
    EXPECT_EQ(face.type, "3DFACE");
    ASSERT_EQ(face.points.size(), 4u);
    EXPECT_DOUBLE_EQ(face.points[2].y, 3);
    ASSERT_EQ(face.faces.size(), 1u);
    EXPECT_EQ(face.faces[0].visibleEdges, 0b1101);
}

namespace {

// One group list of a drawing's entities, read and compared with what the format says it holds.
struct StatedCase
{
    const char* what;
    std::vector<std::pair<int, double>> groups;
    // The hatch's boundary points (hatch cases), or the entity's points.
    std::vector<CadPoint> points;
};

DxfText Entities(const std::vector<std::pair<int, double>>& groups, const char* type)
{
    DxfText dxf;
    dxf.Group(0, type).Group(8, "0");
    for (const auto& [code, value] : groups)
        dxf.Group(code, value);
    return dxf;
}

void ExpectPoints(const std::vector<CadPoint>& got, const std::vector<CadPoint>& want,
                  const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << what << ", point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << what << ", point " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9) << what << ", point " << i;
    }
}

} // namespace

// A hatch edge holds only what its groups set; the format gives an arc edge without its
// direction flag (73) a counter-clockwise run, and an edge missing a point, its radius or an
// angle has no shape: it is left out.
TEST(CadDrawing, HatchEdgesTakeOnlyWhatTheFileSetsAndTheFormatsDefaults)
{
    // A quarter circle of radius 10 about (5, 5), counter-clockwise from 0 to 90 degrees, in the
    // reader's 16 steps.
    std::vector<CadPoint> quarter;
    for (int k = 0; k <= 16; ++k) {
        const double a = 3.14159265358979323846 / 2 * k / 16;
        quarter.push_back({5 + 10 * std::cos(a), 5 + 10 * std::sin(a), 0});
    }
    const std::vector<std::pair<int, double>> arc = {{72, 2},  {10, 5}, {20, 5},
                                                     {40, 10}, {50, 0}, {51, 90}};
    auto with = [](std::vector<std::pair<int, double>> a, std::vector<std::pair<int, double>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const StatedCase cases[] = {
        {"a whole line edge",
         {{92, 1}, {93, 1}, {72, 1}, {10, 0}, {20, 0}, {11, 10}, {21, 0}},
         {{0, 0, 0}, {10, 0, 0}}},
        {"a line edge without its start's x",
         {{92, 1}, {93, 1}, {72, 1}, {20, 0}, {11, 10}, {21, 0}},
         {}},
        {"a line edge without its start", {{92, 1}, {93, 1}, {72, 1}, {11, 10}, {21, 4}}, {}},
        {"a counter-clockwise arc edge", with({{92, 1}, {93, 1}}, with(arc, {{73, 1}})), quarter},
        // A polyline loop's vertex ends an edge for dxflib; its bulge flag 72 then names the arc
        // kind, and a loop flag without the polyline bit lets the arc's groups follow without 73.
        {"an arc edge without its direction flag",
         with({{92, 2}, {10, 0}, {20, 0}, {72, 2}, {92, 1}},
              {{10, 5}, {20, 5}, {40, 10}, {50, 0}, {51, 90}}),
         quarter},
        {"an arc edge without its radius",
         {{92, 1}, {93, 1}, {72, 2}, {10, 5}, {20, 5}, {50, 0}, {51, 90}, {73, 1}},
         {}},
        {"an arc edge without its end angle",
         {{92, 1}, {93, 1}, {72, 2}, {10, 5}, {20, 5}, {40, 10}, {50, 0}, {73, 1}},
         {}},
        {"a polyline loop whose bulge flag names an arc",
         {{92, 2}, {10, 0}, {20, 0}, {72, 2}, {93, 1}},
         {}},
    };
    for (const StatedCase& c : cases) {
        DxfText dxf = Entities(with({{70, 1}, {71, 0}, {91, 1}}, c.groups), "HATCH");
        CadDrawing d;
        ASSERT_TRUE(ReadText(d, dxf.Text())) << c.what << ": " << d.Error();
        ASSERT_EQ(d.entities.size(), 1u) << c.what;
        ExpectPoints(d.entities[0].points, c.points, c.what);
    }
}

// The entities whose records dxflib fills with defaults of its own: a 3D face or solid without
// its fourth corner has it on its third, a spline without flags is neither closed nor rational,
// and one without its degree has the degree its knots and control points make.
TEST(CadDrawing, EntitiesWithoutAGroupTakeWhatTheFormatGivesIt)
{
    const std::vector<std::pair<int, double>> three = {{10, 0}, {20, 0}, {30, 1}, {11, 4}, {21, 0},
                                                       {31, 1}, {12, 4}, {22, 3}, {32, 2}};
    const std::vector<CadPoint> triangle = {{0, 0, 1}, {4, 0, 1}, {4, 3, 2}, {4, 3, 2}};
    struct Case
    {
        const char* type;
        std::vector<std::pair<int, double>> groups;
        std::vector<CadPoint> points;
    };
    std::vector<std::pair<int, double>> flat = three;
    flat.push_back({13, 9});
    flat.push_back({23, 8});
    const Case cases[] = {
        {"3DFACE", three, triangle},
        {"3DFACE", flat, {{0, 0, 1}, {4, 0, 1}, {4, 3, 2}, {9, 8, 2}}},
        // The solid's points run 1, 2, 4, 3.
        {"SOLID", three, {{0, 0, 1}, {4, 0, 1}, {4, 3, 2}, {4, 3, 2}}},
    };
    for (const Case& c : cases) {
        CadDrawing d;
        ASSERT_TRUE(ReadText(d, Entities(c.groups, c.type).Text())) << c.type << ": " << d.Error();
        ASSERT_EQ(d.entities.size(), 1u) << c.type;
        ExpectPoints(d.entities[0].points, c.points, c.type);
    }

    // Four control points and seven knots: degree 2.
    std::vector<std::pair<int, double>> spline = {{72, 7}, {73, 4}, {74, 0}};
    for (double k : {0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0})
        spline.push_back({40, k});
    for (int i = 0; i < 4; ++i) {
        spline.push_back({10, double(i)});
        spline.push_back({20, double(i % 2)});
        spline.push_back({30, 0});
    }
    CadDrawing d;
    ASSERT_TRUE(ReadText(d, Entities(spline, "SPLINE").Text())) << d.Error();
    ASSERT_EQ(d.entities.size(), 1u);
    const CadEntity& s = d.entities[0];
    EXPECT_EQ(s.kind, CadEntity::Spline);
    EXPECT_FALSE(s.rational) << "a spline states no flags";
    EXPECT_FALSE(s.closed);
    EXPECT_EQ(s.degree, 2);
    ASSERT_EQ(s.points.size(), 4u);

    spline.insert(spline.begin(), {{70, 4 + 1}, {71, 3}});
    ASSERT_TRUE(ReadText(d, Entities(spline, "SPLINE").Text())) << d.Error();
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_TRUE(d.entities[0].rational) << "the flags a spline states are kept";
    EXPECT_TRUE(d.entities[0].closed);
    EXPECT_EQ(d.entities[0].degree, 3) << "the degree a spline states is kept";

    // A layer without its colour (62) has the layer's default colour 7, not the BYLAYER 256
    // that dxflib hands over for it (which drew as 255, white on white).
    const std::string layers = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nBare\n70\n0\n"
                               "0\nLAYER\n2\nRed\n70\n0\n62\n1\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\n"
                               "ENTITIES\n0\nLINE\n8\nBare\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    ASSERT_TRUE(ReadText(d, layers)) << d.Error();
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].color, 7);
    EXPECT_EQ(d.layers[1].color, 1);
}
