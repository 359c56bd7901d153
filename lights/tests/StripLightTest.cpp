// The strip light: its settings and keys, what a rebuild makes of its path (length, cord, light
// batches) and its material-list row.
#include "lights/BuildStripLightBatches.h"
#include "lights/StripLight.h"
#include "lights/StripLightBatch.h"
#include "lights/StripLightBatchList.h"

#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "settings/TimeOfDay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds strip lights from short known paths and checks the results: default settings, saved keys,
// property rows, light batches, cord model, material-list quantity, picking and the height labels
// in plan. The usual order is that InitNew sets the path and takes the class defaults, the test
// changes fields, and Rebuild then derives length, bounds, batches and cord from them. Tests that
// read the model, material rows or picks first install a fake design host for their own duration.
// String lights share the picking check and have their default colours checked.
std::vector<int> StripLinePoints(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

// Makes a two-point strip along x. Absolute elevation is set before Rebuild, so expected heights
// can be written as plain numbers: a height of 12 puts the cord between 11.5 and 12.5.
void MakeStraightStrip(StripLight& strip, float length, float height = 12)
{
    strip.InitNew({{0, 0, 0}, {length, 0, 0}}, StripLinePoints(2), false, height);
    strip.AdvFlags |= Object::AdvAbsoluteElevation;
    strip.Rebuild();
}

// Returns what stands before the first '=' of each line, in text order, and skips lines without
// one. A last line without a newline is read to the end of the text; the position then passes the
// size and the loop ends.
std::vector<std::wstring> KeysOf(const std::wstring& text)
{
    std::vector<std::wstring> keys;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(at, end - at);
        const size_t eq = line.find(L'=');
        if (eq != std::wstring::npos)
            keys.push_back(line.substr(0, eq));
        at = end + 1;
    }
    return keys;
}

} // namespace

TEST(StripLight, ConstructorDefaultRowsAndWhatTheToolsStripTakes)
{
    StripLight strip;
    EXPECT_EQ(strip.GetPassMask(), 0x23Bu);
    EXPECT_EQ(strip.ClassId(), 123);
    EXPECT_EQ(std::wstring(strip.ClassName()), L"StripLight");
    EXPECT_EQ(strip.lineStyle.Format(), L"1,0.1000,1,C4278190080");
    EXPECT_EQ(strip.temperature, 6500.0f);
    EXPECT_EQ(strip.color, 0xFFFFFFFFu);

    StripLight::InitClassDefaults();
    const PropList& table = StripLight::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : table)
        ids.push_back(row.id);
    // The order of the rows is checked as well as the set: 17 stands after 22, and 31 before 30.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 15, 16, 21, 22, 17, 23, 24, 25, 26, 27, 29, 31, 30, 32, 33, 34}));
    EXPECT_EQ(table.ValueOf(11), L"Add Strip Light");
    EXPECT_EQ(table.ValueOf(23), L"1,2.0000,1,C4278190080");
    // 4294967295 is 0xFFFFFFFF, the constructor's colour written as an unsigned decimal.
    EXPECT_EQ(table.ValueOf(31), L"4294967295");

    // A strip changed beforehand takes every value of the table anew.
    strip.brightness = 5;
    // The values set here differ from the table's, 7 against 48 for the end range, so one that
    // InitNew left alone would fail below.
    strip.endRange = 7;
    strip.onTime = 0;
    strip.beamAngle = 20;
    strip.InitNew({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, StripLinePoints(3), false, 12);
    EXPECT_EQ(strip.brightness, 300.0f);
    EXPECT_EQ(strip.startRange, 0.0f);
    EXPECT_EQ(strip.endRange, 48.0f);
    EXPECT_EQ(strip.beamAngle, 90.0f);
    EXPECT_EQ(strip.onTime, 3);
    EXPECT_EQ(strip.lineStyle.Format(), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(strip.showShapeRoamview, 1);
    ASSERT_EQ(strip.shape.curves.size(), 1u);
    // Each point takes the height given to InitNew in data[0] and the default angle of -90 degrees
    // in data[3], which the batch test shows to be straight down.
    for (const CurvePoint& p : strip.shape.curves[0]->points) {
        EXPECT_EQ(p.data[0], 12.0f);
        EXPECT_EQ(p.data[3], -90.0f);
    }
}

TEST(StripLight, KeysInTheirOrderColourBytesAndOlderDesigns)
{
    StripLight strip;
    MakeStraightStrip(strip, 120);
    strip.product = L"LED tape 16 ft";
    strip.color = 0xFF0000FFu; // red in the low byte
    strip.temperature = 3000;
    strip.effect = 2;
    PersistStream out;
    strip.Save(out);
    const std::wstring text = out.Text();
    std::vector<std::wstring> keys = KeysOf(text);
    const std::vector<std::wstring> own = {L"Product", L"Elevation", L"Brightness", L"StartRange", L"EndRange",
                                           L"BeamAngle", L"OnTime", L"ShowShapeRoamview", L"Color",
                                           L"Temperature", L"Effect", L"FxSpeed", L"FxOffset", L"LineStyle"};
    // The object's own keys may come before Product, so the comparison starts there. The size
    // check keeps the range below inside the vector.
    auto first = std::find(keys.begin(), keys.end(), L"Product");
    ASSERT_NE(first, keys.end());
    ASSERT_GE(size_t(keys.end() - first), own.size());
    EXPECT_EQ(std::vector<std::wstring>(first, first + long(own.size())), own);
    // The file holds the colour as 0xAARRGGBB.
    EXPECT_NE(text.find(L"Color=4294901760"), std::wstring::npos);

    PersistStream in(text);
    StripLight loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.product, L"LED tape 16 ft");
    // The file's 4294901760 is 0xFFFF0000. Loading swaps the red and blue bytes, which gives
    // 0xFF0000FF again.
    EXPECT_EQ(loaded.color, 0xFF0000FFu);
    EXPECT_EQ(loaded.temperature, 3000.0f);
    EXPECT_EQ(loaded.effect, 2);
    EXPECT_EQ(loaded.lineStyle.Format(), strip.lineStyle.Format());
    PersistStream again;
    loaded.Save(again);
    // The object's own keys aside (a design alone may keep absolute elevation), the same text.
    EXPECT_EQ(again.Text().substr(again.Text().find(L"Product=")), text.substr(text.find(L"Product=")));

    // An older design: a red colour, a "Falloff" between the beam and the on time, no temperature.
    PersistStream old(L"Product=Old\nBrightness=250\nBeamAngle=60\nFalloff=33\nOnTime=1\nColor=16711680\n");
    StripLight older;
    older.Load(old);
    std::wstring value;
    // 16711680 is 0xFF0000, red in the file's byte order and without alpha. Swapped in memory it
    // is 0x0000FF, so the row reads 255.
    older.GetProperty(31, value);
    EXPECT_EQ(value, L"255");
    EXPECT_EQ(older.beamAngle, 60.0f);
    // This key follows the Falloff line, so its value shows that the extra key does not upset the
    // ones after it.
    EXPECT_EQ(older.onTime, 1);
    EXPECT_EQ(older.brightness, 250.0f);
    BuildColorTemperatureTable();
    // The file gives no temperature, and the cord's red is compared with the table's entry for
    // 1000. Green is 0 whatever the tint, because the colour itself has none.
    const Vec3 cord = older.UnlitCordColor();
    const auto& coolest = ColorOfTemperature(1000);
    EXPECT_FLOAT_EQ(cord.x, coolest[0]);
    EXPECT_FLOAT_EQ(cord.y, 0.0f);
}

TEST(StripLight, RowsSetAndGetInTheirTextForms)
{
    StripLight strip;
    MakeStraightStrip(strip, 120);
    PropList rows;
    strip.GetProps(rows);
    EXPECT_EQ(rows.ValueOf(11), L"Strip Light");
    EXPECT_EQ(rows.ValueOf(20), L"1");
    EXPECT_EQ(rows.ValueOf(28), L"-90.000000");

    strip.ClearChangeMask();
    // Blanks and tabs at the ends are cut, while the spaces inside the name stay.
    strip.SetProperty(14, L"  Tape 5 m \t");
    EXPECT_EQ(strip.product, L"Tape 5 m");
    EXPECT_EQ(strip.GetChangeMask(), 0u); // the product never marks the strip

    // Measured values come back with six decimals and whole-number rows without. The colour row
    // uses the order in memory, not the file's: 4278190335 is 0xFF0000FF and returns unchanged.
    const struct { int id; const wchar_t* text; const wchar_t* back; } cases[] = {
        {15, L"450", L"450.000000"}, {16, L"60", L"60.000000"},  {18, L"24", L"24.000000"},
        {21, L"6", L"6.000000"},     {22, L"96", L"96.000000"},  {30, L"2700", L"2700.000000"},
        {33, L"150", L"150.000000"}, {34, L"1.5", L"1.500000"},  {17, L"2", L"2"},
        {32, L"4", L"4"},            {20, L"0", L"0"},           {31, L"4278190335", L"4278190335"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since a mark left by the row before would satisfy the check.
        strip.ClearChangeMask();
        strip.SetProperty(c.id, c.text);
        EXPECT_NE(strip.GetChangeMask(), 0u) << c.id;
        std::wstring value;
        strip.GetProperty(c.id, value);
        EXPECT_EQ(value, c.back) << c.id;
    }

    // Closing and opening the first curve.
    strip.SetProperty(19, L"1");
    EXPECT_TRUE(strip.IsClosed());
    strip.SetProperty(19, L"0");
    EXPECT_FALSE(strip.IsClosed());
    EXPECT_EQ(strip.shape.curves.size(), 1u);

    // An unchanged point value leaves the strip as it was.
    strip.ClearChangeMask();
    // The points already have the height 12 from MakeStraightStrip. The 30 that follows shows that
    // the same row does mark the strip once the value differs.
    strip.SetProperty(27, L"12");
    EXPECT_EQ(strip.GetChangeMask(), 0u);
    strip.SetProperty(27, L"30");
    EXPECT_NE(strip.GetChangeMask(), 0u);
    EXPECT_EQ(strip.shape.curves[0]->points[0].data[0], 30.0f);
}

TEST(StripLight, BatchesFromTheRangesBeamAndPath)
{
    struct Case { float start, end, beam; float wantStart, wantEnd, scale, offset; };
    // The outer edge of the cone lies at half the beam angle and the inner edge at a quarter, here
    // 45 and 22.5 degrees. Scale times cosine plus offset is then 0 at the outer edge and 1 at the
    // inner one: 4.6131 * 0.9239 - 3.2620 is about 1.
    const float inner90 = std::cos(22.5f * 0.017453292f), outer90 = std::cos(45.0f * 0.017453292f);
    // A start of 50 with an end of 40 must come out as 39 to 51, so the start stays below the end.
    // A full beam of 360 has scale 0 and offset 1, which gives 1 in every direction.
    const Case cases[] = {
        {12, 48, 90, 12, 48, 1 / (inner90 - outer90), -outer90 / (inner90 - outer90)},
        {50, 40, 90, 39, 51, 1 / (inner90 - outer90), -outer90 / (inner90 - outer90)},
        {0, 48, 360, 0, 48, 0, 1},
    };
    for (const Case& c : cases) {
        StripLight strip;
        strip.InitNew({{0, 0, 0}, {120, 0, 0}}, StripLinePoints(2), false, 12);
        strip.AdvFlags |= Object::AdvAbsoluteElevation;
        strip.startRange = c.start;
        strip.endRange = c.end;
        strip.beamAngle = c.beam;
        strip.Rebuild();
        ASSERT_EQ(strip.batches.Size(), 1u);
        const StripLightBatch& b = *strip.batches.batches[0];
        // Batches hold metres while the strip holds inches: 12 becomes 0.3048. The end range is
        // kept as an inverse square, so 48 inches, or 1.2192 m, becomes about 0.673.
        EXPECT_NEAR(b.startRange, c.wantStart * 0.0254f, 1e-6f);
        EXPECT_NEAR(b.inverseEndRange2, 1.0f / ((c.wantEnd * 0.0254f) * (c.wantEnd * 0.0254f)), 1e-4f);
        EXPECT_NEAR(b.spotScale, c.scale, 1e-3f);
        EXPECT_NEAR(b.spotOffset, c.offset, 1e-3f);
        EXPECT_FLOAT_EQ(b.feetPerMetre, 3.28084f);
        ASSERT_EQ(b.segmentCount, 1);
        // A level path with the default beam direction shines straight down.
        EXPECT_NEAR(b.segments[0].facing[0], 0.0f, 1e-5f);
        EXPECT_NEAR(b.segments[0].facing[1], -1.0f, 1e-5f);
        EXPECT_NEAR(b.segments[0].facing[2], 0.0f, 1e-5f);
        EXPECT_NEAR(strip.length, 120.0f, 1e-3f);
        // The lit box reaches the end range round the path.
        EXPECT_LE(strip.lightBounds.minY, 12 - c.wantEnd + 0.01f);
        // With an end range of 48 the box must reach down to 12 - 48 = -36 and along to 120 + 48 =
        // 168. The checks are one-sided, so a larger box passes too.
        EXPECT_GE(strip.lightBounds.maxX, 120 + c.wantEnd - 0.01f);
    }
    EXPECT_NEAR(1 / (inner90 - outer90), 4.6131f, 1e-3f);
    EXPECT_NEAR(-outer90 / (inner90 - outer90), -3.2620f, 1e-3f);

    // 1100 segments make three batches; one point none.
    std::vector<Vec3> points;
    // 1101 points give 1100 segments. Two batches of 512 take 1024 of them and the third gets the
    // remaining 76.
    for (int i = 0; i <= 1100; ++i)
        points.push_back({float(i) * 2, 0, 0});
    StripLightBatchList list;
    BuildStripLightBatches(points, std::vector<float>(points.size(), 0.0f),
                           std::vector<uint8_t>(points.size(), 0), 0, 48, 1.5707964f, list);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.batches[0]->segmentCount, 512);
    EXPECT_EQ(list.batches[1]->segmentCount, 512);
    EXPECT_EQ(list.batches[2]->segmentCount, 76);
    // The list still holds three batches here, so finding it empty afterwards shows that a build
    // replaces old batches instead of adding to them. A single point has no segment, and the
    // returned box is empty as well.
    const Box3 none = BuildStripLightBatches({{1, 2, 3}}, {0.0f}, {1}, 0, 48, 1.5707964f, list);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(Box3IsEmpty(none));
}

TEST(StripLight, CordPartLengthAndAShapeWithoutACurve)
{
    FakeDesignHost design;
    // Declared before the strip, the host and its guard outlive it.
    ScopedHost<DesignHost> guard{design};
    StripLight strip;
    MakeStraightStrip(strip, 100);
    Model* model = strip.GetModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Root(), nullptr);
    EXPECT_EQ(model->Root()->name, L"cord");
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, false, 0);
    EXPECT_EQ(meshes.size(), 1u);
    // The cord is a tube of radius 0.5 along the path.
    EXPECT_NEAR(strip.bounds.maxY, 12.5f, 0.01f);
    EXPECT_NEAR(strip.bounds.minY, 11.5f, 0.01f);

    strip.showShapeRoamview = 0;
    strip.Rebuild();
    // The model pointer was taken before the rebuild, so this also shows that a rebuild changes
    // the root inside the same Model.
    EXPECT_EQ(model->Root()->name, L"preview");

    // Three sides of a square, closed: the length runs round it.
    StripLight loop;
    loop.InitNew({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, StripLinePoints(4), true, 0);
    loop.AdvFlags |= Object::AdvAbsoluteElevation;
    loop.Rebuild();
    // Four sides of 100 make 400; leaving out the closing side would give 300.
    EXPECT_NEAR(loop.length, 400.0f, 0.01f);
    EXPECT_FALSE(loop.batches.Empty());

    // A damaged design whose shape lost its curve: an empty path, nothing built.
    strip.shape.SetCurves(Shape());
    // The strip had a length and batches from the earlier rebuilds, so the checks below show that
    // they are cleared and not left over.
    strip.Rebuild();
    EXPECT_EQ(strip.length, 0.0f);
    EXPECT_TRUE(strip.batches.Empty());
    EXPECT_TRUE(strip.shape.poly.points.empty());
    // There is no check on the result: the call only has to return for a strip without a path.
    strip.AddMaterialListRows();
}

TEST(StripLight, MaterialListRowsCarryTheProductAndThreeDLength)
{
    MaterialRowsDesignHost design;
    ScopedHost<DesignHost> guard{design};
    StripLight a, b;
    MakeStraightStrip(a, 120);
    b.InitNew({{0, 0, 0}, {30, 0, 0}}, StripLinePoints(2), false, 0);
    // Set after InitNew, which gives every point the same height, and before Rebuild, which
    // measures the length. The root of 30 * 30 + 40 * 40 is 50, where the length in plan would be
    // 30.
    b.shape.curves[0]->points[1].data[0] = 40; // the strip climbs 40 over 30
    b.AdvFlags |= Object::AdvAbsoluteElevation;
    b.Rebuild();
    a.product = b.product = L"Tape";
    a.AddMaterialListRows();
    b.AddMaterialListRows();
    ASSERT_EQ(design.rows.size(), 2u);
    EXPECT_EQ(design.rows[0].category, 6068);
    EXPECT_EQ(design.rows[0].item, 10255);
    EXPECT_EQ(design.rows[0].description, L"Tape");
    EXPECT_NEAR(design.rows[0].quantity, 120.0f, 0.01f);
    EXPECT_EQ(design.rows[0].kind, 1);
    // The rise counts: 30 along and 40 up.
    EXPECT_NEAR(design.rows[1].quantity, 50.0f, 0.01f);
}

#include "core/PickQuery.h"
#include "lights/StringLight.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "shape/tests/PlanView.h"

namespace {

// A closed square path of 1000 inches at the height, picked from above in its middle and on its cord.
template <class Light>
void ExpectLitPathPicks(Light& light)
{
    light.InitNew({{0, 0, 0}, {1000, 0, 0}, {1000, 0, 1000}, {0, 0, 1000}}, StripLinePoints(4), true, 96);
    light.AdvFlags |= Object::AdvAbsoluteElevation;
    light.Rebuild();
    PickQuery inside{};
    // The ray runs straight down through the middle, 500 from each side, so it can only hit the
    // enclosed area.
    PickQuery::Init(inside, {500, 500, 500}, {500, -500, 500}, 0);
    light.IntersectRay(inside);
    EXPECT_EQ(inside.HitObject, &light);
    // An item of -1 tells a hit on the area from one on the cord, which gives 0 below.
    EXPECT_EQ(inside.HitItem, -1);
    EXPECT_NEAR(inside.HitPoint.y, 0.0f, 1e-3f); // the ground plane, not the cord's height
    PickQuery cord{};
    // This ray meets the middle of the side at x = 1000. It uses a fresh query, so the first hit
    // cannot carry over.
    PickQuery::Init(cord, {1000, 500, 500}, {1000, -500, 500}, 0);
    light.IntersectRay(cord);
    EXPECT_EQ(cord.HitObject, &light);
    EXPECT_EQ(cord.HitItem, 0);
}

} // namespace

TEST(LitPathPick, StringAndStripLightsPickTheirCordAsOneItemAndTheirInsideOnTheGround)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    // A plan view of an inch a pixel, whose pick radius the outline's test measures in.
    RenderContext view = OnePixelPlanView();
    // The view state is shared by the whole program. It is reset at the end too, or it would keep
    // pointing at the local view.
    ShapeViewState::Current() = ShapeViewState();
    ShapeViewState::Current().view = &view;
    StringLight string;
    ExpectLitPathPicks(string);
    StripLight strip;
    ExpectLitPathPicks(strip);
    ShapeViewState::Current() = ShapeViewState();
}

TEST(LitPathPick, AStringLightsDefaultColoursAsTheFileHoldsThem)
{
    FakeDesignHost design;
    ScopedHost<DesignHost> guard{design};
    StringLight light;
    PersistStream out;
    light.Save(out);
    const std::wstring text = out.Text();
    // The carriage return in each key pins the end of the number, so a longer one with the same
    // first digits does not match.
    for (const wchar_t* key : {L"C0=4294967295\r", L"C1=4293528845\r", L"C2=4278866910\r", L"C3=4294701594\r",
                               L"C4=4280602660\r"})
        EXPECT_NE(text.find(key), std::wstring::npos) << key;
}

#include "core/Measure.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "shape/SubObjectId.h"
#include "shape/tests/PlanDrawing.h"
#include "tools/ToolMgr.h"

namespace {

class StripPlanTest : public DesignFixture
{
};

} // namespace

// The heights of a strip's points are labelled in plan only while those points are dragged with
// the point tool, and only with the auto-dimension switch on.
TEST_F(StripPlanTest, PointHeightsShowOnlyWhileThePointsAreEdited)
{
    RenderContext view = OnePixelPlanView();
    view.purpose = 1;
    ShapeViewState::Current() = ShapeViewState();
    ActivatePlanView(view);
    auto* strip = static_cast<StripLight*>(App::CreateControl(StripLight::kClassId));
    ASSERT_TRUE(strip);
    strip->InitNew({{0, 0, 0}, {200, 0, 0}}, StripLinePoints(2), false, 12);
    scene->AddObject(strip);
    Settle();
    strip->Select(true);
    // One of the two points is selected, and the case with everything on expects one label.
    strip->ToggleSubObjectSelected(SubObjectId::Make(0, 0, strip->shape.slot), true);
    settings->PlanAutoDimColor = 0xFF00FF00u; // not white: no shadow copy of each label
    ToolMgr tools(ObjectHandle{1, 1});
    ToolMgr::SetCurrent(&tools);
    // The expected label is formatted from 12 rather than written out, so the test does not fix
    // the text form of a length.
    const std::wstring height = FormatValue(kValueLength, 12, 1);
    struct Case
    {
        bool editing, editPoints, pointTool, autoDim;
        int labels;
    };
    // The first case has all four conditions on. Each of the others turns off a single one and
    // expects no label, which proves that condition necessary by itself.
    const Case cases[] = {
        {true, true, true, true, 1},   {false, true, true, true, 0}, {true, false, true, true, 0},
        {true, true, false, true, 0},  {true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        settings->AutoDim = c.autoDim;
        // The scene and the view state each hold this switch, so both are set to the same value.
        scene->editPointsMode = c.editPoints;
        ShapeViewState::Current().editPoints = c.editPoints;
        tools.SetTool(c.pointTool ? 8 : 5);
        if (c.editing)
            strip->BeginEdit();
        // Emptied before drawing, so labels from the case before are not counted.
        DrawQueue::Clear();
        strip->Draw();
        if (c.editing)
            strip->EndEdit();
        EXPECT_EQ(ScopedPlanDrawing::TextsReading(height), c.labels)
            << c.editing << c.editPoints << c.pointTool << c.autoDim;
    }
    // The tool manager and the view are locals, so the shared pointers to them are cleared before
    // they go out of scope.
    ToolMgr::SetCurrent(nullptr);
    RenderContext::Activate(nullptr);
    ShapeViewState::Current() = ShapeViewState();
    DrawQueue::Clear();
}
