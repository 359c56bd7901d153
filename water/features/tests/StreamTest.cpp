// The stream's keys, its class defaults and rows, the drawing tool's strip and the water mesh.
#include "core/BuildStripOutline.h"
#include "core/Mat4.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/properties/PropList.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/SubObjectId.h"
#include "water/features/AddStreamTool.h"
#include "water/features/Stream.h"
#include "water/features/StreamWater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Cuts each wide character down to one byte. That is enough for the failure messages it serves,
// but text outside ASCII would not survive.
std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class StreamTest : public ::testing::Test
{
protected:
    // The defaults are shared by the class and must be set up before a test reads them or draws a
    // stream from them.
    void SetUp() override { Stream::InitDefaultProps(); }

    // A stream drawn along a straight 240 in centre line with the class defaults.
    static std::unique_ptr<Stream> Drawn()
    {
        // The tool's own outline arrays carry the result; the shape is only an argument the call
        // needs. The stream gets the strip as its outline and the centre line as its flow path,
        // and belongs to the caller.
        AddStreamTool tool;
        Shape shape;
        tool.BuildOutline(shape, {{0, 0, 0}, {240, 0, 0}}, {1, 1});
        auto stream = std::make_unique<Stream>();
        stream->InitFromDrawnPath(tool.outlinePoints, tool.outlineTypes, {{0, 0, 0}, {240, 0, 0}}, {1, 1},
                                  Stream::DefaultProps());
        return stream;
    }
};

TEST_F(StreamTest, ClassDefaultsHoldTheStreamRowsAndNoBorderOrGrass)
{
    const PropList& table = Stream::DefaultProps();
    ASSERT_GT(table.size(), 0u);
    EXPECT_EQ(table[0].id, 78);
    EXPECT_EQ(table.ValueOf(78), L"Add Stream");
    const struct
    {
        int id;
        const wchar_t* value;
    } rows[] = {{79, L"60"}, {36, L"24"}, {80, L"100"}, {81, L"0"}, {86, L"1"}, {87, L"data\\rock\\rock30.jpg"},
                {98, L"1"}, {97, L"12"}, {37, L"0"}, {38, L"1"}};
    for (const auto& r : rows) {
        // The row must exist before its value is compared, so that a missing row is reported as
        // such.
        ASSERT_TRUE(table.Find(r.id)) << r.id;
        const std::wstring value = table.ValueOf(r.id);
        // Row 87 is a file name and must match exactly. The others are compared as numbers, so
        // that 1 and 1.000 count as equal.
        if (r.id == 87)
            EXPECT_EQ(value, r.value);
        else
            EXPECT_NEAR(std::wcstof(value.c_str(), nullptr), std::wcstof(r.value, nullptr), 1e-4f) << r.id;
    }
    // Row 70 lies between the two ranges and is not asked about.
    for (int id = 43; id <= 69; ++id)
        EXPECT_FALSE(table.Find(id)) << id;
    for (int id = 71; id <= 74; ++id)
        EXPECT_FALSE(table.Find(id)) << id;
    for (int id : {82, 84, 99})
        EXPECT_FALSE(table.Find(id)) << "defaults have no toggle or flow-path row " << id;
    // Only the file name is looked for, so the folder in front of it is free to differ.
    EXPECT_NE(table.ValueOf(15).find(L"solid78.jpg"), std::wstring::npos) << Narrow(table.ValueOf(15));
}

TEST_F(StreamTest, KeysComeInOrderAndReadBackTheSame)
{
    auto stream = Drawn();
    // The values differ from the class defaults (100, 0 and 12 for rows 80, 81 and 97), so a key
    // that is not saved or not read shows up.
    stream->SetProperty(80, L"50");
    stream->SetProperty(81, L"2");
    stream->SetProperty(83, L"1");
    stream->SetProperty(97, L"20");
    PersistStream out;
    stream->Save(out);
    const std::wstring text = out.Text();
    size_t at = 0;
    // Each search starts where the previous key was found, so the test fails if a key is missing
    // or comes too early. The depth of 24 is stored as a negative height.
    for (const wchar_t* key : {L"Version=302", L"RockSize=20", L"RockSmooth=1", L"WaterLevel=50", L"RockBorder=1",
                               L"FlowRate=2", L"RevFlowDir=1", L"NumCurves=1", L"Version=305", L"TopologyHeight=-24"}) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << Narrow(key);
        at = found;
    }
    Stream loaded;
    // Spoiled on purpose before loading: Load has to reset the grass flag and the update priority
    // whatever they held.
    loaded.AddGrass = true;
    loaded.UpdatePriority = 5;
    PersistStream in{std::wstring_view(text)};
    loaded.Load(in);
    EXPECT_EQ(loaded.WaterLevel, 50.0f);
    EXPECT_EQ(loaded.FlowRate, 2);
    EXPECT_TRUE(loaded.RevFlowDir);
    EXPECT_EQ(loaded.RockSize, 20.0f);
    EXPECT_EQ(loaded.UpdatePriority, 0x06000000u);
    EXPECT_FALSE(loaded.AddGrass);
    ASSERT_EQ(loaded.flowPath.curves.size(), 1u);
    EXPECT_EQ(loaded.flowPath.curves[0]->points.size(), 2u);
    PersistStream again;
    loaded.Save(again);
    // Comparing the full text also covers the keys that are not checked one by one above.
    EXPECT_EQ(again.Text(), text) << "a round trip is identical";
}

TEST_F(StreamTest, MissingKeysKeepRocksOnAndMediumFlow)
{
    Stream bare;
    // Set against the expected result, so that the true found after loading must come from Load
    // itself.
    bare.RockBorder = false;
    bare.FlowRate = 1;
    // Only three keys are present and two hold huge numbers, so the test covers both absent keys
    // and values far out of range.
    PersistStream in{std::wstring_view(L"Version=302\r\nWaterLevel=1e9\r\nRockSize=1e9\r\n")};
    bare.Load(in);
    EXPECT_TRUE(bare.RockBorder);
    EXPECT_EQ(bare.FlowRate, 1);
    EXPECT_EQ(bare.WaterLevel, 1e9f) << "kept as stored; the builds bound it";
    EXPECT_EQ(bare.UpdatePriority, 0x06000000u);
}

TEST_F(StreamTest, TheDrawingToolMakesARectangleWithRocksOnEveryEdge)
{
    auto stream = Drawn();
    const auto& outline = stream->GetShape()->curves[0]->points;
    ASSERT_EQ(outline.size(), 4u);
    // The extremes start outside any possible point, so the first point replaces all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const CurvePoint& p : outline) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minZ = std::min(minZ, p.position.z), maxZ = std::max(maxZ, p.position.z);
        EXPECT_EQ(p.data[0], 1.0f) << "every edge starts with rocks";
        EXPECT_EQ(p.type, 0) << "square ends";
    }
    EXPECT_NEAR(maxX - minX, 240, 1e-3f);
    // The strip is 60 wide, 30 to each side of the centre line.
    EXPECT_NEAR(maxZ - minZ, 60, 1e-3f);
    EXPECT_TRUE(stream->GetShape()->curves[0]->closed);
    EXPECT_TRUE(stream->RockSmooth) << "Smoother rocks from the table's 1";
    EXPECT_EQ(stream->FlowRate, 1) << "Medium although the table's flow rate says Slow";
    EXPECT_EQ(stream->TopologyHeight, -24.0f);
    EXPECT_EQ(stream->UpdatePriority, 0x06000000u);
    // The outline is a closed loop, but the flow path has a start and an end and must stay open.
    EXPECT_FALSE(stream->flowPath.curves[0]->closed);
}

TEST_F(StreamTest, StripOutlineMitresCornersAndSkipsRepeats)
{
    std::vector<Vec3> outline;
    std::vector<int> types;
    // One width and one type are given for each centre point. The width is the full one, so each
    // side lies 10 from the line.
    BuildStripOutline({{0, 0, 0}, {0.05f, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {20, 20, 20, 20}, {1, 1, 2, 1},
                      outline, types);
    // Three centre points remain after the drop, and each gives one point per side: 3 x 2 = 6.
    ASSERT_EQ(outline.size(), 6u) << "the point 0.05 from the first is dropped";
    // The outline goes along one side and returns along the other. The end points become type 0
    // and the corner keeps its 2 on both sides.
    EXPECT_EQ(types, (std::vector<int>{0, 2, 0, 0, 2, 0}));
    // The corner at (100, 0): mitred 10 / cos 45 along the bisector, i.e. (90, 10) and (110, -10).
    const bool inner = std::fabs(outline[1].x - 90) < 1e-3f && std::fabs(outline[1].z - 10) < 1e-3f;
    const bool outer = std::fabs(outline[1].x - 110) < 1e-3f && std::fabs(outline[1].z + 10) < 1e-3f;
    // Either side may come first in the outline, so both corner positions are accepted.
    EXPECT_TRUE(inner || outer) << outline[1].x << ", " << outline[1].z;
    // Emptied first, because the check below would otherwise see the six points of the previous
    // strip.
    outline.clear();
    BuildStripOutline({{5, 0, 5}}, {20}, {1}, outline, types);
    EXPECT_TRUE(outline.empty()) << "one point makes no strip";
}

TEST_F(StreamTest, ClosingOnTheFirstPointEndsThePathWhereItBegan)
{
    AddStreamTool tool;
    // Three points and a closing step: the first point is repeated at the end, which makes four
    // centre points and so eight outline points.
    tool.points = {{0, 0, 0}, {200, 0, 0}, {200, 0, 200}};
    tool.pointValues = {1, 1, 1};
    // Without a design no stream object can be made, but the centre line and strip are built.
    tool.MakeObject(true);
    ASSERT_FALSE(tool.outlinePoints.empty());
    EXPECT_EQ(tool.outlinePoints.size(), 8u) << "four centre points, two sides";
    tool.points = {{0, 0, 0}};
    tool.pointValues = {1};
    // Finishing needs at least two points; with one the list must stay as it was.
    tool.FinishOutline(false);
    EXPECT_EQ(tool.points.size(), 1u) << "one point: nothing happens";
}

// Without a flow path of its own the water runs along +x through the middle of a level
// outline, and from the highest to the lowest outline point of a sloped one.
TEST_F(StreamTest, TheDefaultFlowPathRunsAlongXOrDownhill)
{
    // Only the height of the far half changes between the cases. A range of 0 or 0.5 takes the
    // level rule and -50 takes the sloped one.
    const struct
    {
        float endY;
        Vec3 from, to;
        const char* why;
    } cases[] = {
        {0, {0, 0, 0}, {240, 0, 0}, "level: the middle of the bounds along +x"},
        {0.5f, {0, 0, 0}, {240, 0, 0}, "a height range below 1 counts as level"},
        {-50, {0, 0, 30}, {240, -50, 30}, "sloped: highest to lowest, the first found on ties"},
    };
    for (const auto& c : cases) {
        AddStreamTool tool;
        Shape shape;
        tool.BuildOutline(shape, {{0, 0, 0}, {240, 0, 0}}, {1, 1});
        Stream stream;
        stream.InitFromDrawnPath(tool.outlinePoints, tool.outlineTypes, {{0, 0, 0}, {240, 0, 0}}, {1, 1},
                                 Stream::DefaultProps());
        // The outline's samples take their heights from the ground; here the test gives them.
        Shape& outline = *stream.GetShape();
        // The sampled points must be made before their heights are set, since a rebuild afterwards
        // would replace them.
        outline.Rebuild(0, 0.0f);
        for (Vec3& p : outline.poly.points)
            p.y = p.x > 120 ? c.endY : 0;
        // Reads the heights just given to the samples, which is why nothing may rebuild the
        // outline in between.
        stream.MakeDefaultFlowPath();
        const auto& path = stream.flowPath.curves[0]->points;
        ASSERT_EQ(path.size(), 2u) << c.why;
        EXPECT_NEAR(path[0].position.x, c.from.x, 1e-3f) << c.why;
        EXPECT_NEAR(path[0].position.y, c.from.y, 1e-3f) << c.why;
        // The sloped path starts at a corner, 30 to one side of the line. Which side depends on
        // the direction of the outline, so only the distance is compared.
        EXPECT_NEAR(std::fabs(path[0].position.z), c.from.z, 1e-3f) << c.why;
        EXPECT_NEAR(path[1].position.x, c.to.x, 1e-3f) << c.why;
        EXPECT_NEAR(path[1].position.y, c.to.y, 1e-3f) << c.why;
        EXPECT_NEAR(std::fabs(path[1].position.z), c.to.z, 1e-3f) << c.why;
        EXPECT_FALSE(stream.flowPath.curves[0]->closed);
    }
}

// One arrow a span at its middle, pointing downstream; reversing the flow turns it round.
TEST_F(StreamTest, ReversingTheFlowTurnsTheArrows)
{
    auto stream = Drawn();
    for (bool reversed : {false, true}) {
        stream->RevFlowDir = reversed;
        SceneRenderer& renderer = GetSceneRenderer();
        // The renderer is shared, so its records are cleared before drawing and again after
        // reading; otherwise arrows of the first pass would be counted in the second.
        renderer.records.clear();
        stream->DrawFlowArrows();
        std::vector<Vec3> tips;
        // An arrow is recognised by its call, its colour and at least four points; the fourth
        // point is its tip.
        for (const SceneRenderer::Record& r : renderer.records)
            if (r.call == SceneRenderer::Call::LineStrip && r.colour == 0xFFFFFF5Au && r.points.size() >= 4)
                tips.push_back(r.points[3]);
        renderer.records.clear();
        ASSERT_EQ(tips.size(), 1u) << "one span, one arrow";
        // The middle of the 240 in path is 120 and the tip lies 1 beyond it downstream: 121
        // forwards, 119 reversed.
        EXPECT_NEAR(tips[0].x, reversed ? 119 : 121, 1e-3f) << "an inch past the middle, downstream";
        EXPECT_NEAR(tips[0].z, 0, 1e-3f);
    }
}

TEST_F(StreamTest, FlowRateGivesTheFlowLevel)
{
    Stream s;
    // Rates 0 to 2 give levels 1 to 3.
    const int expected[] = {1, 2, 3};
    for (int rate = 0; rate < 3; ++rate) {
        s.FlowRate = rate;
        EXPECT_EQ(s.FlowLevel(), expected[rate]);
    }
    // A rate outside the known three falls back to 2, the level of rate 1.
    s.FlowRate = 7;
    EXPECT_EQ(s.FlowLevel(), 2);
}

// ---- The water mesh ----

StreamWaterInput Channel(float level, float depth)
{
    // A channel 300 long and 60 wide, well inside a 1000 by 1000 lot, with the flow along its
    // middle. Level and depth are left to the caller; the other inputs are fixed so that the
    // expected numbers can be worked out by hand.
    StreamWaterInput in;
    in.outline = {{100, 100}, {400, 100}, {400, 160}, {100, 160}};
    in.lotWidth = 1000;
    in.lotDepth = 1000;
    in.flowSamples = {{100, 130}, {400, 130}};
    in.flowPlanLength = 300;
    // Depth is given as a positive number but the input wants a height below ground, hence the
    // sign.
    in.topologyHeight = -depth;
    in.waterLevel = level;
    // The ground is level at 10 everywhere, with its normal straight up.
    in.ground = [](float, float, Vec3& n) {
        n = {0, 1, 0};
        return 10.0f;
    };
    return in;
}

TEST(StreamWaterTest, TheLevelSetsTheHeightAboveTheChannelFloor)
{
    // The surface lies at 10 - depth + depth x level / 100 + 2. At level 50 and depth 24 that is
    // 10 - 24 + 12 + 2 = 0, and at level 1 it is -11.76.
    const struct
    {
        float level, depth, y;
        const char* why;
    } cases[] = {
        {100, 24, 12, "2 above the uncut ground"},
        {50, 24, 0, "10 below the ground"},
        {1, 24, 10 - 24 * 0.99f + 2, "near the floor"},
    };
    for (const auto& c : cases) {
        StreamWaterMesh mesh;
        ASSERT_TRUE(BuildStreamWaterMesh(Channel(c.level, c.depth), mesh)) << c.why;
        ASSERT_FALSE(mesh.vertices.empty());
        for (const WaterVertex& v : mesh.vertices)
            ASSERT_NEAR(v.y, c.y, 1e-3f) << c.why;
        EXPECT_NEAR(mesh.bounds.maxY, c.y, 1e-3f);
    }
}

TEST(StreamWaterTest, TrianglesFaceUpAndStayInside)
{
    StreamWaterMesh mesh;
    ASSERT_TRUE(BuildStreamWaterMesh(Channel(100, 24), mesh));
    ASSERT_FALSE(mesh.indices.empty());
    double area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const WaterVertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                          &c = mesh.vertices[mesh.indices[i + 2]];
        // The y part of the cross product of the two edges. Its sign tells which way the triangle
        // faces, and half its size is the triangle's area in plan.
        const float ny = (b.z - a.z) * (c.x - a.x) - (b.x - a.x) * (c.z - a.z);
        // Zero is allowed, since a sliver along the border may have no area.
        EXPECT_GE(ny, 0.0f) << "wound to face up";
        area += 0.5 * std::fabs(ny);
    }
    // The sum must be 300 x 60 = 18000 within one percent. A gap would make it smaller and
    // overlapping triangles larger.
    EXPECT_NEAR(area, 300.0 * 60.0, 300.0 * 60.0 * 0.01) << "the channel is covered once";
    // The perimeter is 2 x (300 + 60) = 720, so the step is 12 + 1.44 = 13.44.
    EXPECT_FLOAT_EQ(mesh.gridStep, 12.0f + 48.0f * 720.0f / 24000.0f);
}

TEST(StreamWaterTest, GridStepGrowsWithThePerimeter)
{
    // The step rises evenly from 12 to 60 over a perimeter of 24000, half of that giving 36, and
    // stays at 60 beyond it.
    EXPECT_FLOAT_EQ(StreamGridStep(0), 12);
    EXPECT_FLOAT_EQ(StreamGridStep(12000), 36);
    EXPECT_FLOAT_EQ(StreamGridStep(24000), 60);
    EXPECT_FLOAT_EQ(StreamGridStep(100000), 60);
}

TEST(StreamWaterTest, OnlyThePartOnTheLotGetsWater)
{
    StreamWaterInput in = Channel(100, 24);
    // The outline starts 100 outside the lot, so the water has to be cut off at x = 0. The slight
    // slack in the check is for rounding.
    in.outline = {{-100, 100}, {200, 100}, {200, 160}, {-100, 160}};
    StreamWaterMesh mesh;
    ASSERT_TRUE(BuildStreamWaterMesh(in, mesh));
    for (const WaterVertex& v : mesh.vertices)
        EXPECT_GE(v.x, -1e-3f);
    // Nothing remains inside the lot here. The result is then false, and the mesh must not be
    // taken as water.
    in.outline = {{-300, 100}, {-200, 100}, {-200, 160}, {-300, 160}};
    EXPECT_FALSE(BuildStreamWaterMesh(in, mesh)) << "wholly off the lot";
}

TEST(StreamWaterTest, FlowCoordinatesRunAlongThePathAndFlipWithIt)
{
    StreamWaterMesh forward, back;
    StreamWaterInput in = Channel(100, 24);
    // The path's ends lie inside: they are carried out to the outline at x 100 and 400.
    in.flowSamples = {{150, 130}, {350, 130}};
    // The plan length belongs to the samples, 350 - 150 = 200, and must be changed along with
    // them.
    in.flowPlanLength = 200;
    ASSERT_TRUE(BuildStreamWaterMesh(in, forward));
    EXPECT_NEAR(forward.flowLine.front().x, 100, 1e-2f);
    EXPECT_NEAR(forward.flowLine.back().x, 400, 1e-2f);
    // Only the flow is turned round. The outline and grid stay the same, so vertex i is the same
    // place in both meshes and can be compared directly.
    std::reverse(in.flowSamples.begin(), in.flowSamples.end());
    ASSERT_TRUE(BuildStreamWaterMesh(in, back));
    ASSERT_EQ(forward.vertices.size(), back.vertices.size());
    int upstream = -1, downstream = -1;
    for (size_t i = 0; i < forward.vertices.size(); ++i) {
        const WaterVertex& v = forward.vertices[i];
        // Keeps to vertices at least 15 to one side of the line at z = 130 and 20 away from the
        // ends, where the sign of u is clear.
        if (v.z > 145 && v.x > 120 && v.x < 380) {
            EXPECT_GT(v.u, 0.0f) << "left of the flow (D.x (V.z - B.z) > 0)";
            EXPECT_LT(back.vertices[i].u, 0.0f) << "the other side once reversed";
        }
        // Remembers the vertices with the smallest and largest x, the two ends of the channel, by
        // their index in the first mesh.
        if (upstream < 0 || v.x < forward.vertices[size_t(upstream)].x)
            upstream = int(i);
        if (downstream < 0 || v.x > forward.vertices[size_t(downstream)].x)
            downstream = int(i);
    }
    EXPECT_LT(forward.vertices[size_t(upstream)].v, forward.vertices[size_t(downstream)].v);
    // The same two vertices are read in the reversed mesh, where v must now fall between them.
    EXPECT_GT(back.vertices[size_t(upstream)].v, back.vertices[size_t(downstream)].v);
    // L is the given plan length, so v ends near 200 / 36 = 5.56, not at the 8.33 that the
    // carried-out line of 300 would give.
    EXPECT_NEAR(forward.vertices[size_t(downstream)].v, 200.0f / 36.0f, 0.1f) << "v ends at L / 36";
}

TEST(StreamWaterTest, CoincidentFlowPointsAndCoverings)
{
    StreamWaterInput in = Channel(100, 24);
    // All samples are one point, so the path has no length and no direction to divide by. Water
    // must still be made, with finite coordinates.
    in.flowSamples = {{250, 130}, {250, 130}, {250, 130}};
    in.flowPlanLength = 0;
    // Everything left of x = 200 counts as covered. Those vertices stay in the mesh with alpha 0,
    // so hiding does not change the triangles.
    in.covered = [](const Vec3& v) { return v.x < 200; };
    StreamWaterMesh mesh;
    ASSERT_TRUE(BuildStreamWaterMesh(in, mesh));
    for (const WaterVertex& v : mesh.vertices) {
        ASSERT_TRUE(std::isfinite(v.u) && std::isfinite(v.v)) << "no division by zero";
        EXPECT_EQ(v.colour >> 24, v.x < 200 ? 0u : 255u) << "hidden under a deck, visible elsewhere";
    }
}

} // namespace

namespace {

// Notes down each row of the material list so the tests can look at category, item, quantity, kind
// and unit.
struct ListingHost : FakeDesignHost
{
    struct Row
    {
        int category, item;
        float quantity;
        int kind, unit;
    };
    std::vector<Row> rows;
    void AddMaterialListRow(int category, int item, std::wstring_view, float quantity, int kind, int unit) override
    {
        // The text of the row is dropped; the ids and the numbers are what the tests compare.
        rows.push_back({category, item, quantity, kind, unit});
    }
};

TEST(StreamMaterialListTest, RockRowsOnlyWithABorderedLength)
{
    ListingHost host;
    ScopedHost<DesignHost> guard{host};
    Stream stream;
    // A stream without outline points still lists its area and perimeter, the latter with quantity
    // 0.
    stream.AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 2u) << "area and perimeter, no rocks";
    EXPECT_EQ(host.rows[0].category, 6069);
    EXPECT_EQ(host.rows[0].item, 6106);
    EXPECT_EQ(host.rows[0].kind, 9);
    EXPECT_EQ(host.rows[0].unit, 6072);
    EXPECT_EQ(host.rows[1].kind, 1);
    EXPECT_EQ(host.rows[1].unit, 6093);
    EXPECT_EQ(host.rows[1].quantity, 0.0f) << "no outline points";
    // The second listing starts from an empty list, so the rock rows are found at 2 and 3 behind
    // the two that are always written.
    host.rows.clear();
    // A bordered length above zero is what brings in the two rock rows.
    stream.rockBorderLength = 150;
    // Ten cubic feet in cubic inches, 12 x 12 x 12 = 1728 each. The row takes the number
    // unconverted, as 17280.
    stream.rockVolume = 1728 * 10;
    stream.AddToMaterialList();
    ASSERT_EQ(host.rows.size(), 4u);
    EXPECT_EQ(host.rows[2].category, 6066);
    EXPECT_EQ(host.rows[2].item, 6102);
    EXPECT_EQ(host.rows[2].quantity, 150.0f);
    EXPECT_EQ(host.rows[2].unit, 6086);
    EXPECT_EQ(host.rows[3].kind, 10);
    EXPECT_EQ(host.rows[3].quantity, 17280.0f);
    EXPECT_EQ(host.rows[3].unit, 6107);
}

// ---- Point editing of the two shapes ----

Shape& Outline(Stream& stream) { return stream.ShapeOf(SubObjectId::Make(0, 0, 0)); }

// An id's shape slot says which shape it edits: 0 the outline, 1 the flow path, whatever the
// edit mode; an outline edit must never move the flow path or the other way round.
TEST_F(StreamTest, SubObjectIdsAddressTheOutlineOrTheFlowPathBySlot)
{
    auto stream = Drawn();
    // The parts of an id are the point, the curve and the shape slot. This is point 1 of the flow
    // path's only curve, its end at x = 240.
    const int flowEnd = SubObjectId::Make(1, 0, 1);
    const int outlineFirst = SubObjectId::Make(0, 0, 0);
    const Vec3 end = stream->GetSubObjectPosition(flowEnd);
    EXPECT_NEAR(end.x, 240, 1e-4f);
    EXPECT_NEAR(end.z, 0, 1e-4f);
    EXPECT_NEAR(std::fabs(stream->GetSubObjectPosition(outlineFirst).z), 30, 1e-3f) << "a strip corner, 30 off the line";

    stream->ToggleSubObjectSelected(flowEnd, true);
    // The selection is kept by each shape for itself: the same point number in the outline, and an
    // unknown slot, must both read as not selected.
    EXPECT_TRUE(stream->IsSubObjectSelected(flowEnd));
    EXPECT_FALSE(stream->IsSubObjectSelected(SubObjectId::Make(1, 0, 0))) << "the outline's point 1 is not selected";
    EXPECT_FALSE(stream->IsSubObjectSelected(SubObjectId::Make(1, 0, 2))) << "slot 2 names no shape";
    EXPECT_TRUE(Outline(*stream).selection.empty());

    // A point written back goes to its own shape and marks the stream changed.
    stream->ClearChangeMask();
    auto info = stream->NewSubObjectInfo(flowEnd);
    ASSERT_TRUE(info);
    // Changing the record does nothing to the stream yet; handing it back puts the point in place.
    static_cast<ShapeSubObjectInfo&>(*info).point.position = {300, 0, 12};
    EXPECT_TRUE(stream->SetSubObjectInfo(static_cast<ShapeSubObjectInfo&>(*info)));
    EXPECT_NE(stream->GetChangeMask() & 1u, 0u);
    EXPECT_EQ(stream->flowPath.curves[0]->points[1].position.x, 300.0f);
    EXPECT_NEAR(stream->GetSubObjectPosition(outlineFirst).x, 0, 1e-3f) << "the outline stays";

    // A drag step of an outline point leaves the flow path alone.
    auto original = stream->NewSubObjectInfo(outlineFirst);
    ASSERT_TRUE(original);
    ShapeSubObjectInfo moved;
    // The drag is a matrix, here a shift of -10 along z.
    Mat4 down = kIdentityMatrix;
    Mat4Translate(down, 0, 0, -10);
    stream->ToggleSubObjectSelected(outlineFirst, true);
    moved.id = outlineFirst;
    // The new place is worked out from the original record, which the check below still reads as
    // the position before the drag.
    stream->MoveSubObject(down, static_cast<ShapeSubObjectInfo&>(*original), moved, false);
    EXPECT_NEAR(stream->GetSubObjectPosition(outlineFirst).z,
                static_cast<ShapeSubObjectInfo&>(*original).point.position.z - 10, 1e-3f);
    EXPECT_EQ(stream->flowPath.curves[0]->points[0].position.z, 0.0f);

    // The screen rectangle of an id that names no curve of its shape is empty.
    RenderContext view;
    // Curve 3 does not exist. The rectangle comes back with its minimum far above its maximum, so
    // no point can lie inside it.
    const Rect2 none = stream->GetSubObjectScreenRect(view, SubObjectId::Make(0, 3, 1));
    EXPECT_EQ(none.minX, 9999999.0f);
    EXPECT_EQ(none.maxX, -9999999.0f);

    // In flow-path editing the point tools' shape is the flow path.
    stream->editMode = Stream::kEditFlowPath;
    EXPECT_EQ(stream->GetShape(), &stream->flowPath);
}

TEST_F(StreamTest, DeletingPointsOfBothShapesComesBackWhole)
{
    auto stream = Drawn();
    // The drawn flow path has just two points. A third, moved to x = 360, leaves a usable path
    // after one is deleted.
    stream->flowPath.curves[0]->points.push_back(stream->flowPath.curves[0]->points[1]);
    stream->flowPath.curves[0]->points[2].position = {360, 0, 0};
    // Full copies of the points, since the stream's own vectors change below.
    const auto flowBefore = stream->flowPath.curves[0]->points;
    const auto outlineBefore = Outline(*stream).curves[0]->points;
    // One point of each shape in the same call: point 2 of the outline and point 1 of the flow
    // path.
    const std::vector<int> ids{SubObjectId::Make(2, 0, 0), SubObjectId::Make(1, 0, 1)};
    stream->ClearChangeMask();
    std::vector<PointDeleteRecord> records;
    stream->DeleteShapePoints(ids, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Outline(*stream).curves[0]->points.size(), 3u);
    EXPECT_EQ(stream->flowPath.curves[0]->points.size(), 2u);
    EXPECT_NE(stream->GetChangeMask() & 1u, 0u);
    // Each record is its own shape's: the outline's is not lost to the flow path's.
    EXPECT_EQ(records[0].id, ids[0]);
    EXPECT_EQ(records[1].id, ids[1]);
    // Points go back in reverse order of deletion, so that each index is right again at the moment
    // its point is inserted.
    stream->ReinsertShapePoints({records.rbegin(), records.rend()});
    ASSERT_EQ(Outline(*stream).curves[0]->points.size(), 4u);
    ASSERT_EQ(stream->flowPath.curves[0]->points.size(), 3u);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Outline(*stream).curves[0]->points[k].position.x, outlineBefore[k].position.x) << k;
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(stream->flowPath.curves[0]->points[k].position.x, flowBefore[k].position.x) << k;
}

TEST_F(StreamTest, AFlowPathPointInsertedAndTakenBackLeavesTheOutline)
{
    auto stream = Drawn();
    stream->flowPath.Rebuild(0, 0.0f);
    PointInsertRecord record;
    stream->ClearChangeMask();
    // The id names the span that starts at the flow path's point 0, and that id is returned. The
    // new point becomes number 1, and the old end moves up to number 2.
    const int start = stream->InsertShapePoint({120, 0, 0}, SubObjectId::Make(0, 0, 1), record);
    EXPECT_EQ(start, SubObjectId::Make(0, 0, 1));
    EXPECT_NE(stream->GetChangeMask() & 1u, 0u);
    ASSERT_EQ(stream->flowPath.curves[0]->points.size(), 3u);
    EXPECT_NEAR(stream->flowPath.curves[0]->points[1].position.x, 120, 0.5f);
    EXPECT_EQ(Outline(*stream).curves[0]->points.size(), 4u);
    // The record filled by the insertion is all the undo needs to find the right shape and point.
    stream->UndoInsertShapePoint(record);
    EXPECT_EQ(stream->flowPath.curves[0]->points.size(), 2u);
    EXPECT_EQ(Outline(*stream).curves[0]->points.size(), 4u);
}

// A loaded shape becomes the outline: another class's shape gets rocks on every edge, a stream's
// own shape keeps its edge flags; the flow path is made afresh at the next water build.
TEST_F(StreamTest, AShapeTakenOverKeepsOrSetsTheEdgeFlagsByItsSource)
{
    auto drawn = Drawn();
    Shape own;
    own.CopyFrom(*drawn->GetShape(), 0);
    // One edge without rocks tells the two cases apart: it stays 0 if flags are kept and turns to
    // 1 if they are set afresh.
    own.curves[0]->points[2].data[0] = 0;
    const struct
    {
        int sourceClass;
        float thirdEdge;
    } cases[] = {{Stream::kClassId, 0.0f}, {Stream::kClassId + 1, 1.0f}};
    // The class after the stream's own id stands for any other source.
    for (const auto& c : cases) {
        Stream stream;
        // The stream is given a flow path first, so the check that it is gone has something to
        // lose.
        stream.flowPath.CopyFrom(drawn->flowPath, Stream::kFlowPathSlot);
        stream.ClearChangeMask();
        stream.InitFromShape(own, c.sourceClass, &Stream::DefaultProps());
        const auto& points = stream.GetShape()->curves[0]->points;
        ASSERT_EQ(points.size(), 4u);
        EXPECT_EQ(points[2].data[0], c.thirdEdge) << c.sourceClass;
        EXPECT_EQ(points[1].data[0], 1.0f);
        EXPECT_TRUE(stream.GetShape()->curves[0]->closed);
        EXPECT_TRUE(stream.regenerateFlowPath);
        // Either no curve at all or a curve without points counts as an empty path; the flag above
        // asks for a new one.
        EXPECT_TRUE(stream.flowPath.curves.empty() || stream.flowPath.curves[0]->points.empty());
        // A drawn stream starts at rate 1 whatever the table says, but a stream made from a shape
        // takes the table's value.
        EXPECT_EQ(stream.FlowRate, 0) << "row 81 of the given table, Slow";
        EXPECT_EQ(stream.TopologyHeight, -24.0f);
        EXPECT_EQ(stream.UpdatePriority, 0x06000000u);
        EXPECT_NE(stream.GetChangeMask() & 1u, 0u);
    }
}

TEST_F(StreamTest, TheSameDepthAgainLeavesTheStreamUnchanged)
{
    auto stream = Drawn();
    stream->ClearChangeMask();
    // This text is not equal to 24 as a number, so a plain comparison would report a change; the
    // stream has to allow a small difference.
    stream->SetProperty(36, L"24.000001");
    EXPECT_EQ(stream->GetChangeMask() & 1u, 0u);
    stream->SetProperty(36, L"30");
    // The row holds a positive depth, the stream a negative height.
    EXPECT_EQ(stream->TopologyHeight, -30.0f);
    EXPECT_NE(stream->GetChangeMask() & 1u, 0u);
}

} // namespace

#include "core/Measure.h"
#include "shape/tests/PlanDrawing.h"

// While its flow path is edited, a selected stream shows the path's length where the design asks
// for side lengths.
TEST_F(StreamTest, TheFlowPathShowsItsLengthWhileEdited)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    ScopedPlanDrawing plan;
    auto stream = Drawn();
    // Brings the stream's shapes up to date before they are drawn.
    stream->Rebuild();
    stream->editMode = Stream::kEditFlowPath;
    stream->Select(true);
    stream->flowPath.alwaysShowLengths = true;
    // The expected text is made by the program's own formatter, so the test does not depend on how
    // lengths are written.
    const std::wstring length = FormatValue(kValueLength, 240, 1);
    // The design's setting decides: with it off no length is drawn, even though the path is marked
    // to show its lengths.
    for (bool autoDim : {true, false}) {
        plan.settings->AutoDim = autoDim;
        // Emptied before each pass, so that a text of the first drawing is not counted in the
        // second.
        DrawQueue::Clear();
        stream->Draw();
        EXPECT_EQ(plan.TextsReading(length), autoDim ? 1 : 0);
    }
}

namespace {

// A stream drawn on the lot of a new design: its water, or none at level 0 or on a Flat terrain.
class StreamOnTheLot : public DesignFixture
{
};

TEST_F(StreamOnTheLot, LevelZeroOrAFlatTerrainGivesNoWater)
{
    // This fixture is not built on the stream tests' one, so the class defaults are set up here.
    Stream::InitDefaultProps();
    AddStreamTool tool;
    Shape shape;
    // The line lies in the middle of the ground and not at the origin, so that the whole strip is
    // on the lot.
    const std::vector<Vec3> centre = {{600, 0, 600}, {840, 0, 600}};
    tool.BuildOutline(shape, centre, {1, 1});
    Stream stream;
    stream.InitFromDrawnPath(tool.outlinePoints, tool.outlineTypes, centre, {1, 1}, Stream::DefaultProps());
    settings->TerrainResIndex = 2;
    const struct
    {
        float level;
        int resolution;
        bool water;
        const char* why;
    } cases[] = {
        {100, 2, true, "level 100 on shaped ground"},
        {0, 2, false, "level 0"},
        {100, 1, false, "the Flat terrain resolution"},
        {50, 3, true, "level 50"},
    };
    // One stream goes through all the cases in turn, so a build without water must also remove the
    // water of the build before it, and a later one must bring it back.
    for (const auto& c : cases) {
        stream.WaterLevel = c.level;
        settings->TerrainResIndex = c.resolution;
        stream.BuildWater();
        // The list holds a single element with water and none without, never a second one left
        // over from an earlier build.
        EXPECT_EQ(stream.waterList.elements.size(), c.water ? 1u : 0u) << c.why;
        EXPECT_EQ(stream.lastWaterVertices > 0, c.water) << c.why;
    }
}

// Water under something standing over the channel (a deck) is hidden, the rest not.
TEST_F(StreamOnTheLot, WaterUnderADeckIsHidden)
{
    Stream::InitDefaultProps();
    settings->TerrainResIndex = 2;
    AddStreamTool tool;
    Shape shape;
    const std::vector<Vec3> centre = {{600, 0, 600}, {840, 0, 600}};
    tool.BuildOutline(shape, centre, {1, 1});
    Stream stream;
    stream.InitFromDrawnPath(tool.outlinePoints, tool.outlineTypes, centre, {1, 1}, Stream::DefaultProps());
    stream.BuildWater();
    ASSERT_GT(stream.lastWaterVertices, 0);
    // Gives the comparison below its start: no vertex is hidden before the box is added.
    EXPECT_EQ(stream.lastWaterHidden, 0) << "nothing over the channel";

    // A deck over the first half of the channel hides the water there.
    AddBox({590, -50, 550, 720, 30, 650});
    Settle();
    // Hidden vertices are counted by each build, so the water has to be built again after the box
    // is in place.
    stream.BuildWater();
    EXPECT_GT(stream.lastWaterHidden, 0) << "under the deck";
    EXPECT_LT(stream.lastWaterHidden, stream.lastWaterVertices) << "the rest stays visible";
}

} // namespace
