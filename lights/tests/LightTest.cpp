// Light fixtures: the colour of a light, its emitters and their numbers, the class tables and
// rows of the four fixtures, their keys, and the conversion of old fixtures.
#include "lights/BuildingLight.h"
#include "lights/Light.h"
#include "lights/LightComponent.h"
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"

#include "catalog/ResourceInfoDb.h"
#include "catalog/tests/BoxModelFile.h"
#include "core/MathConst.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "document/tests/DataFolders.h"
#include "objects/properties/PropList.h"
#include "render/LightEmitter.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/SceneRenderer.h"
#include "settings/TimeOfDay.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A brightness equal to this value divided by 4 pi gives an intensity factor of 1, so the colour
// tests pass it to compare an intensity directly with an entry of the temperature table.
constexpr float kFourPi = 12.566371f;

// Fills the colour temperature table from its constructor, so that one static object of this type
// is enough to run the filling a single time.
struct TableFilled
{
    TableFilled() { BuildColorTemperatureTable(); }
};

// The static local is constructed on the first call and later calls find it done, so any test may
// call this first, in whatever order or selection the tests run. A test that reads the table
// itself has to call it before the first read.
void NeedTable() { static TableFilled once; }

// Keeps the order of the list and any repeated id, so comparing the result with a written-out
// vector checks order, gaps and count at once.
std::vector<int> Ids(const PropList& list)
{
    std::vector<int> ids;
    for (const Prop& row : list)
        ids.push_back(row.id);
    return ids;
}

// A missing id gives ids.size(), one past the last position. The tests use that in two ways:
// equality with ids.size() proves a row absent, and less than ids.size() proves it present before
// the position is used for iterators.
size_t IndexOf(const std::vector<int>& ids, int id)
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return i;
    return ids.size();
}

// A part with one triangle: counter-clockwise in the x-y plane seen from +z, moved by offset.
Part* AddTrianglePart(Model& model, const std::wstring& name, const Vec3& offset, bool faceDown = false)
{
    auto* part = new Part(name, &model);
    std::vector<MeshVertex> vertices;
    // With p0, p1, p2 in this order, (p2 - p0) x (p0 - p1) is (0,2,0) x (-2,0,0) = (0,0,4), so the
    // triangle faces +z. Swapping two points would turn the part round and with it the expected
    // light directions.
    std::vector<Vec3> points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    if (faceDown) // in the x-z plane, normal -y
        points = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
    // The stored normal is (0,1,0) whichever way the triangle faces. A face-down part is still
    // expected to shine along -y, so these tests tell a direction taken from the corner positions
    // from one taken from the vertex normals.
    for (const Vec3& p : points)
        vertices.push_back({p + offset, {0, 1, 0}, 0, 0});
    std::vector<uint32_t> indices = {0, 1, 2};
    part->AddMeshes({CreateModelMesh(Material(), indices, vertices, true)});
    // The part joins the model under its root; the pointer handed back is for looking at the part
    // later, as the marker test does with its flags and visibility.
    model.Root()->AddChild(part);
    return part;
}

// Rounds to four decimals. EXPECT_FLOAT_EQ compares in steps of the float's own precision, so a
// leftover such as 1e-8 from a rotation would not equal 0; after rounding it does.
Vec3 Near(const Vec3& v) { return {std::round(v.x * 1e4f) / 1e4f, std::round(v.y * 1e4f) / 1e4f, std::round(v.z * 1e4f) / 1e4f}; }

// Gives the whole text an object writes, which the tests search for keys or feed to a second
// PersistStream to load a copy from.
std::wstring Saved(Object& object)
{
    PersistStream out;
    object.Save(out);
    return out.Text();
}

} // namespace

// ---- The colour of a light ----

TEST(LightColor, TemperatureFilterEffectAndBrightness)
{
    NeedTable();
    const auto& table = ColorTemperatureTable();
    struct Case
    {
        float kelvin;
        size_t entry;
    };
    // The table runs from 1000 to 10000 kelvin over entries 0 to 255, and temperatures beyond
    // either end are held to it: 500 reads entry 0 and 20000 reads entry 255. White filter,
    // brightness 4 pi and effect 0 leave the table's colour unchanged.
    for (const Case& c : {Case{1000, 0}, Case{10000, 255}, Case{500, 0}, Case{20000, 255}}) {
        Vec3 intensity, display;
        LightColorAtTime(0xFFFFFFFFu, kFourPi, c.kelvin, 0, 100, 0, 0, intensity, display);
        EXPECT_NEAR(intensity.x, table[c.entry][0], 1e-5f) << c.kelvin;
        EXPECT_NEAR(intensity.z, table[c.entry][2], 1e-5f) << c.kelvin;
    }
    // A red filter leaves only red; the intensity is the brightness over 4 pi.
    Vec3 intensity, display;
    // The packed colour holds red in its lowest byte, so 0xFF0000FF is opaque red. Green and blue
    // are multiplied by zero, which is why they are compared exactly and red with a tolerance.
    LightColorAtTime(0xFF0000FFu, 300, 6500, 0, 100, 0, 0, intensity, display);
    const auto& white = ColorOfTemperature(6500);
    EXPECT_NEAR(intensity.x, white[0] * 300 / kFourPi, 1e-3f);
    EXPECT_EQ(intensity.y, 0);
    EXPECT_EQ(intensity.z, 0);
    // The display colour is the filtered temperature colour raised to 1/2.2 and leaves the
    // brightness out: at 300 it still depends on white[0] alone, while the intensity grows with
    // the brightness.
    EXPECT_NEAR(display.x, std::pow(white[0], 0.45454544f), 1e-5f);
}

// Runs both effects through a table of times. The factor is what the effect multiplies the 6500
// kelvin colour by, so a row reads as effect, seconds and expected share of red, green and blue.
TEST(LightColor, BlinkIsDarkInTheFirstHalfOfEverySecondAndCycleHoldsEachColourSevenSeconds)
{
    NeedTable();
    const auto& t = ColorOfTemperature(6500);
    struct Case
    {
        int effect;
        float time;
        Vec3 factor;
    };
    // For effect 1 the fraction of the second decides: 0.5 is still dark, 0.75 and 3.9 are lit,
    // 4.1 is dark again. For effect 3 the first colour holds up to 7 s and the second from 8 s to
    // 15 s, with a blend of one second between them: at 7.5 s green is halfway from 1 to 0.1,
    // which is 0.55.
    const Case cases[] = {
        {1, 0.0f, {0, 0, 0}},   {1, 0.25f, {0, 0, 0}},  {1, 0.5f, {0, 0, 0}},   {1, 0.75f, {1, 1, 1}},
        {1, 3.9f, {1, 1, 1}},   {1, 4.1f, {0, 0, 0}},   {3, 0.0f, {1, 1, 1}},   {3, 6.5f, {1, 1, 1}},
        {3, 8.5f, {1, 0.1f, 0.1f}}, {3, 15.0f, {1, 0.1f, 0.1f}}, {3, 7.5f, {1, 0.55f, 0.55f}},
        {0, 0.3f, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        Vec3 intensity, display;
        LightColorAtTime(0xFFFFFFFFu, kFourPi, 6500, c.effect, 100, 0, c.time, intensity, display);
        EXPECT_NEAR(intensity.x, t[0] * c.factor.x, 1e-4f) << c.effect << " at " << c.time;
        EXPECT_NEAR(intensity.y, t[1] * c.factor.y, 1e-4f) << c.effect << " at " << c.time;
        EXPECT_NEAR(intensity.z, t[2] * c.factor.z, 1e-4f) << c.effect << " at " << c.time;
    }
    // Frozen: time 0 plus the offset.
    Vec3 intensity, display;
    // With the frozen flag set the result does not depend on the clock, so it can be tested:
    // offset 0.75 falls in the lit half of the second and offset 0.25 in the dark half.
    LightColorAt(0xFFFFFFFFu, kFourPi, 6500, 1, 100, 0.75f, true, intensity, display);
    EXPECT_GT(intensity.x, 0.1f);
    LightColorAt(0xFFFFFFFFu, kFourPi, 6500, 1, 100, 0.25f, true, intensity, display);
    EXPECT_EQ(intensity.x, 0);
}

// The default brightness of 300 gives sqrt(300 / 4 pi x 4) x 39.370079 = 9.772 x 39.370079 =
// 384.73. A brightness of 0 would give a range of 0, so the result is held at 4 or more. With
// SetRange on, Range is taken as it stands and the brightness no longer counts.
TEST(LightComponent, RangeFollowsTheBrightnessUnlessSetByHand)
{
    LightComponent c;
    EXPECT_NEAR(c.EffectiveRange(), 384.73f, 0.01f);
    c.Brightness = 0;
    EXPECT_EQ(c.EffectiveRange(), 4);
    c.SetRange = true;
    c.Range = 48;
    EXPECT_EQ(c.EffectiveRange(), 48);
}

// ---- Emitters ----

TEST(LightEmitterSetup, SpotNumbersShadowMapAndCone)
{
    // The constructor places the emitter but leaves it without intensity and with an empty volume;
    // Setup is what gives it colour, range and bounds.
    LightEmitter e(1, {0, 100, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(e.Intensity.x, 0);
    EXPECT_TRUE(Box3IsEmpty(e.VolumeBounds));
    const float range = std::sqrt(300 / kFourPi * 4) * 39.370079f;
    e.Setup(1, {0, 100, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, kPi / 2, range, false, 1.0f, true, ResourceRef());
    EXPECT_TRUE(e.CastShadows);
    // At a beam of 90 degrees the map size is the range rounded up to a power of two, so 384.73
    // gives 512.
    EXPECT_EQ(LightShadowMapSize(e.BeamAngle, e.ShadowRange), 512);
    // The shadow distance is ten times the range, 10 x 384.73 = 3847.3, and fading starts at nine
    // tenths of it, about 3462.6.
    EXPECT_NEAR(e.ShadowDistance, 3847.3f, 0.5f);
    EXPECT_NEAR(e.ShadowFadeStart, 0.9f * e.ShadowDistance, 0.01f);
    // Half of the 90 degree beam is 45 degrees. The scale is 1 / (1 - cos 45) = 1 / 0.29289 =
    // 3.4142 and the offset is -cos 45 x 3.4142 = -2.4142. Cosine x scale + offset is therefore 0
    // at the edge of the cone and 1 on its axis.
    EXPECT_NEAR(e.ConeScale, 3.4142f, 1e-3f);
    EXPECT_NEAR(e.ConeOffset, -2.4142f, 1e-3f);
    // The volume: from the apex to the far square of half-size range x tan 45.
    EXPECT_NEAR(e.VolumeBounds.maxX, range, 0.1f);
    EXPECT_NEAR(e.VolumeBounds.minX, 0, 0.1f);
    EXPECT_NEAR(e.VolumeBounds.maxY, 100 + range, 0.5f);
    EXPECT_NEAR(e.VolumeBounds.minZ, -range, 0.5f);

    // Walks the size over its limits. At 90 degrees 64 stays 64 while 65 already needs 128. The
    // narrow beam of 10 degrees stops at the smallest size, 64, and the wide one of 150 degrees
    // with range 1200 at the largest, 1024.
    struct Size
    {
        float beamDegrees, range;
        int size;
    };
    for (const Size& s : {Size{90, 60, 64}, Size{90, 64, 64}, Size{90, 65, 128}, Size{90, 1000, 1024},
                          Size{150, 1200, 1024}, Size{10, 100, 64}})
        EXPECT_EQ(LightShadowMapSize(s.beamDegrees * kPi / 180, s.range), s.size) << s.beamDegrees << " " << s.range;

    // A point light: the cube of its range, no shadows.
    e.Setup(0, {10, 0, 0}, {0, -1, 0}, {0, 1, 0}, {1, 1, 1}, kPi / 2, 120, false, 0, true, ResourceRef());
    EXPECT_FALSE(e.CastShadows);
    EXPECT_EQ(e.ShadowTarget, nullptr);
    EXPECT_NEAR(e.VolumeBounds.minX, -110, 1e-3f);
    EXPECT_NEAR(e.VolumeBounds.maxY, 120, 1e-3f);
}

TEST(LightEmitterSetup, ConeAndRangeLines)
{
    LightEmitter e;
    e.Setup(1, {0, 0, 0}, {0, -1, 0}, {0, 1, 0}, {1, 1, 1}, kPi / 2, 100, false, 1, false, ResourceRef());
    std::vector<LineVertex> lines;
    e.AddConeLines(lines);
    // Lines are stored as pairs of vertices, so the 16 + 4 segments of the cone make 40 entries.
    // The light colour (1,1,1) comes out as white with an alpha of 0x80.
    ASSERT_EQ(lines.size(), (16u + 4u) * 2u);
    for (const LineVertex& v : lines)
        EXPECT_EQ(v.colour, 0x80FFFFFFu);
    // Emptied first, so that the next count is that of the range lines alone: 64 vertices, or 32
    // segments.
    lines.clear();
    e.AddRangeLines(lines);
    EXPECT_EQ(lines.size(), 64u);
}

TEST(LightBeam, AnglesOutsideTheConeRangeAreClamped)
{
    struct Case
    {
        float in, out;
    };
    // Angles are in degrees and held between 10 and a float just under 160; 90 lies inside and
    // passes unchanged. The second argument stays out of the result for these finite values, and
    // is what comes back for a value that is not a number, as the NAN case shows.
    for (const Case& c : {Case{0, 10}, Case{-5, 10}, Case{180, 159.99998f}, Case{360, 159.99998f}, Case{90, 90}})
        EXPECT_FLOAT_EQ(ClampBeamAngle(c.in, 90), c.out) << c.in;
    EXPECT_FLOAT_EQ(ClampBeamAngle(NAN, 45), 45);
    LightComponent light;
    // The limits hold on both ways into the component: a typed row value (row 102 is the beam
    // angle) and a loaded key. SetProperty still returns true for a value out of range, because it
    // takes the value and clamps it.
    EXPECT_TRUE(light.SetProperty(102, L"0", nullptr));
    EXPECT_FLOAT_EQ(light.BeamAngle, 10);
    EXPECT_TRUE(light.SetProperty(102, L"200", nullptr));
    EXPECT_FLOAT_EQ(light.BeamAngle, 159.99998f);
    PersistStream in(L"Color=4294967295\nRange=36\nBeamAngle=0\n");
    light.Load(in, 15);
    EXPECT_FLOAT_EQ(light.BeamAngle, 10);
}

TEST(LightComponent, EmitterPartsOfAModel)
{
    Model model(L"data\\light\\test.bfm");
    model.ResetParts();
    AddTrianglePart(model, L"fx_LT_POINT", {0, 10, 0});
    AddTrianglePart(model, L"fx_lt_spot", {0, 20, 0}, true);
    AddTrianglePart(model, L"fx_light", {0, 30, 0});
    AddTrianglePart(model, L"lt_1", {0, 40, 0});
    model.MarkChanged();
    LightComponent light;
    light.PlaceModel(&model, {1, 1, 1}, {0, 0, 0});
    // Five emitters come from four parts: four from fx_LT_POINT, one from fx_lt_spot, none from
    // fx_light or lt_1. The name must start with fx_lt_, and upper or lower case makes no
    // difference.
    ASSERT_EQ(light.Emitters.size(), 5u);
    // The four spots of the first part look along +z, -z, +x and -x, in this order.
    const Vec3 expected[4] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(light.Emitters[size_t(i)]->Kind, 1);
        const Vec3 d = Near(light.Emitters[size_t(i)]->Direction);
        EXPECT_FLOAT_EQ(d.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(d.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(d.z, expected[i].z) << i;
        // The first part spans y = 10 to 12, and the emitters sit at the middle of that extent,
        // 11. The average of its three corners would be 10.67.
        EXPECT_NEAR(light.Emitters[size_t(i)]->Position.y, 11, 1e-4f);
    }
    // The second part faces down: (p2 - p0) x (p0 - p1) = (0,0,2) x (-2,0,0) = (0,-4,0).
    EXPECT_NEAR(light.Emitters[4]->Direction.y, -1, 1e-4f);
    EXPECT_FALSE(Box3IsEmpty(light.Bounds));
    // The bounds take in the reach of the emitters as well as the model. The spot at about y = 20
    // shines down with a range of 384.73, so the box reaches far below -280; a box round the
    // triangles alone would end at y = 10.
    EXPECT_LE(light.Bounds.minY, 20 - 300.0f);

    // With a profile every spot becomes a profile light without soft edge or shadows.
    light.UseIes = true;
    // Shadows are switched on so that the false expected below comes from the profile and not from
    // the setting. UpdateEmitters then carries both changed fields to the emitters that are
    // already placed.
    light.CastShadows = true;
    light.UpdateEmitters();
    for (const auto& e : light.Emitters) {
        EXPECT_EQ(e->Kind, 0);
        EXPECT_EQ(e->Falloff, 0);
        EXPECT_FALSE(e->CastShadows);
    }
}

// ---- Class tables and rows ----

TEST(LightFixtures, ClassDefaultTables)
{
    // Fills the table shared by the class; DefaultProps hands out a reference to it, so this call
    // has to come before the rows are read.
    Light::InitClassDefaults();
    const PropList& t = Light::DefaultProps();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].id, 26);
    EXPECT_EQ(t[0].value, L"Add Landscape Light");
    EXPECT_EQ(t.ValueOf(13), L"data\\light\\Light174.bfm");
    EXPECT_EQ(t.Find(13)->extra1, L"data\\light\\");
    EXPECT_EQ(t.Find(13)->extra2, L"Landscape Lights");
    // Row 103, the light's Falloff, appears among the rows of a placed light but is left out of
    // the class table.
    EXPECT_EQ(t.Find(15), nullptr);
    EXPECT_EQ(t.Find(103), nullptr);
    for (int id : {100, 102, 101, 104, 105, 106, 107, 108, 109, 110, 112, 111, 113, 114, 115})
        EXPECT_NE(t.Find(id), nullptr) << id;
    const std::vector<int> ids = Ids(t);
    const std::vector<int> lightOrder = {100, 102, 101, 104, 105, 106, 107, 108, 109, 110, 112, 111, 113, 114, 115};
    const size_t first = IndexOf(ids, 100);
    // Guards the iterators below: all 15 ids have to fit behind the first one. If id 100 were
    // missing, first would equal ids.size() and the test would stop here instead of reading past
    // the end.
    ASSERT_LT(first + lightOrder.size(), ids.size() + 1);
    EXPECT_EQ(std::vector<int>(ids.begin() + long(first), ids.begin() + long(first + lightOrder.size())), lightOrder);
    EXPECT_EQ(t.ValueOf(109), L"data\\light\\profile\\Light Profile14.dds");
    EXPECT_EQ(t.ValueOf(112), L"4294967295");
    // Compared as numbers, so that the test does not depend on how many decimals the row's text
    // carries.
    EXPECT_EQ(std::wcstod(t.ValueOf(111).c_str(), nullptr), 6500);
    EXPECT_EQ(std::wcstod(t.ValueOf(100).c_str(), nullptr), 300);
    // Row 107 carries the name of its class in extra1, so the same light row says "Light" in one
    // table and "BuildingLight" in the other.
    EXPECT_EQ(t.Find(107)->extra1, L"Light");

    BuildingLight::InitClassDefaults();
    const PropList& b = BuildingLight::DefaultProps();
    EXPECT_EQ(b[0].id, 36);
    EXPECT_EQ(b[0].value, L"Add House Light");
    EXPECT_EQ(std::wcstod(b.ValueOf(16).c_str(), nullptr), 70);
    EXPECT_EQ(b.ValueOf(13), L"data\\building\\light\\House Light13.bfm");
    EXPECT_EQ(b.ValueOf(18), L"data\\symbol\\other\\Floodlight10.sym");
    EXPECT_EQ(b.Find(18)->type, 26);
    EXPECT_NE(b.Find(109), nullptr);
    EXPECT_EQ(b.Find(107)->extra1, L"BuildingLight");

    PoolLight::InitClassDefaults();
    StreetLight::InitClassDefaults();
    // Holds a reference, so the checks read the table of the class itself and not a copy.
    struct Fixture
    {
        const PropList& table;
        const wchar_t* title;
        const wchar_t* model;
    };
    for (const Fixture& f : {Fixture{PoolLight::DefaultProps(), L"Add Pool Light", L"data\\pool\\light\\Pool Light1.bfm"},
                             Fixture{StreetLight::DefaultProps(), L"Add Street Light",
                                     L"data\\road\\light\\Street Light7.bfm"}}) {
        // Pool and street lights share title row 116 in place of the landscape light's 26, so the
        // id alone does not tell the two apart; the title text and the default model do.
        EXPECT_EQ(f.table[0].id, 116);
        EXPECT_EQ(f.table[0].value, f.title);
        EXPECT_EQ(f.table.Find(26), nullptr);
        EXPECT_EQ(f.table.ValueOf(13), f.model);
        EXPECT_EQ(f.table.ValueOf(109), L"data\\light\\profile\\Light Profile14.dds");
    }
}

TEST(LightFixtures, PlacedRowsStandBeforeTheAdvancedGroup)
{
    // The same run as in the class tables with row 103 added between 102 and 101. The run is
    // compared as one block, so a foreign row within it fails the test too.
    const std::vector<int> lightRows = {100, 102, 103, 101, 104, 105, 106, 107, 108, 109, 110, 112, 111, 113, 114, 115};
    struct Case
    {
        Light* light;
        int title;
        bool snapRow;
    };
    Light plain;
    PoolLight pool;
    StreetLight street;
    for (const Case& c : {Case{&plain, 26, true}, Case{&pool, 116, false}, Case{&street, 116, true}}) {
        PropList rows;
        c.light->ListProperties(rows);
        const std::vector<int> ids = Ids(rows);
        EXPECT_EQ(ids.front(), c.title) << c.light->ClassName();
        EXPECT_EQ(IndexOf(ids, 15), ids.size());
        // The pool light has no row 14. This goes with its loading, which keeps snapToSurf on
        // whatever the file says.
        EXPECT_EQ(IndexOf(ids, 14) < ids.size(), c.snapRow) << c.light->ClassName();
        const size_t first = IndexOf(ids, 100);
        ASSERT_LT(first, ids.size());
        EXPECT_EQ(std::vector<int>(ids.begin() + long(first), ids.begin() + long(first + lightRows.size())), lightRows);
        EXPECT_GT(first, IndexOf(ids, 16));
        // Row 17 has to follow directly on the light's 16 rows, and the check above puts the run
        // after row 16. Together they fix where the light rows go into the rows of the accessory.
        EXPECT_EQ(IndexOf(ids, 17), first + lightRows.size()) << c.light->ClassName();
        EXPECT_EQ(rows.Find(13)->int2, 25);
    }
    EXPECT_EQ(Ids([&] { PropList r; plain.ListProperties(r); return r; }())[0], 26);
    PropList titled;
    plain.ListProperties(titled);
    EXPECT_EQ(titled[0].value, L"Landscape Light");

    BuildingLight house;
    PropList rows;
    house.GetProps(rows);
    const std::vector<int> ids = Ids(rows);
    EXPECT_EQ(ids.front(), 36);
    EXPECT_EQ(rows[0].value, L"House Light");
    // Ids 20 to 35 must not show up in a placed house light's list.
    for (int id = 20; id <= 35; ++id)
        EXPECT_EQ(IndexOf(ids, id), ids.size()) << id;
    ASSERT_LT(IndexOf(ids, 19), ids.size());
    // A house light puts its own row 19 between 101 and 104. That breaks the run the other three
    // fixtures share, which is why its rows are checked apart from the loop above.
    EXPECT_EQ(IndexOf(ids, 19), IndexOf(ids, 101) + 1);
    EXPECT_EQ(IndexOf(ids, 104), IndexOf(ids, 19) + 1);
    EXPECT_EQ(rows.Find(13)->int2, 17);
}

// ---- Keys ----

TEST(LightFixtures, KeysOfALandscapeLightAndReopening)
{
    Light light;
    light.light.Color = 0xFF0000FFu; // red
    light.light.Brightness = 450;
    light.light.OnTime = 1;
    light.light.Effect = 3;
    light.light.SetRange = true;
    light.light.Range = 96;
    light.light.IesPath = L"data\\light\\profile\\Light Profile3.dds";
    const std::wstring text = Saved(light);
    // The file holds red and blue the other way round from memory: 0xFF0000FF, with red in the low
    // byte, is written as 0xFFFF0000 = 4294901760. Loading has to swap them back, which the
    // comparison of the rows further down covers.
    EXPECT_NE(text.find(L"Color=4294901760"), std::wstring::npos) << std::string(text.begin(), text.end());
    const wchar_t* order[] = {L"Path=", L"Mirror=", L"Version=103", L"Version=102", L"Color=", L"Range=",
                              L"BeamAngle=", L"CastShadows=", L"Brightness=", L"Temperature=", L"SetRange=",
                              L"OnTime=", L"Effect=", L"EffectSpeed=", L"EffectOffset=", L"UseIes=", L"IesPath="};
    size_t at = 0;
    // Each search starts where the last key was found, so a key that stands too early is not found
    // and fails. The start also matters for "Range=", whose letters occur again inside
    // "SetRange=".
    for (const wchar_t* key : order) {
        const size_t found = text.find(key, at);
        ASSERT_NE(found, std::wstring::npos) << std::wstring(key).size() << " missing in order";
        at = found;
    }
    // Falloff still has its default of 100 here, and then no key is written for it. The next test
    // sets it to 40 and finds the key behind IesPath.
    EXPECT_EQ(text.find(L"Falloff="), std::wstring::npos);

    PersistStream in(text);
    Light reopened;
    reopened.Load(in);
    // Compares the texts of all the light rows, 103 included, so a field that is saved but not
    // loaded shows up as a different text. Most fields were set away from their defaults above,
    // which a failed load would bring back.
    for (int id = 100; id <= 115; ++id) {
        std::wstring a, b;
        light.GetProperty(id, a);
        reopened.GetProperty(id, b);
        EXPECT_EQ(a, b) << id;
    }
}

TEST(LightFixtures, FalloffSurvivesReopeningAndNumbersThatAreNoNumbersKeepTheDefaults)
{
    Light light;
    ASSERT_TRUE(light.light.SetProperty(103, L"40", nullptr));
    const std::wstring text = Saved(light);
    EXPECT_GT(text.find(L"Falloff=40"), text.find(L"IesPath="));
    PersistStream in(text);
    Light reopened;
    reopened.Load(in);
    // 40 is not the default, so this value can only have come through the saved key.
    EXPECT_EQ(reopened.light.Falloff, 40);

    // The words nan and inf parse as floating-point numbers, so a plain conversion would let them
    // in. Each such field keeps its default instead, and Falloff, which has no key here, stays at
    // 100.
    PersistStream bad(L"Version=102\nColor=1\nLightColor=16711680\nRange=nan\nBeamAngle=inf\nBrightness=nan\n"
                      L"Temperature=-nan\nEffectSpeed=inf\n");
    Light odd;
    odd.Load(bad);
    EXPECT_EQ(odd.light.Range, 36);
    EXPECT_EQ(odd.light.BeamAngle, 90);
    EXPECT_EQ(odd.light.Brightness, 300);
    EXPECT_EQ(odd.light.Temperature, 6500);
    EXPECT_EQ(odd.light.EffectSpeed, 100);
    EXPECT_EQ(odd.light.Falloff, 100);
    // "LightColor" wins over "Color": 0x00FF0000 stored is red with no alpha.
    EXPECT_EQ(odd.light.Color, 0x000000FFu);
}

TEST(LightFixtures, PoolAndHouseLightKeys)
{
    PoolLight pool;
    const std::wstring text = Saved(pool);
    // Three version keys mark three blocks: 103 for the accessory, 102 for the light with its keys
    // up to IesPath, and 300 for what the pool light adds at the end.
    const size_t a = text.find(L"Version=103"), b = text.find(L"Version=102"), c = text.find(L"Version=300");
    ASSERT_NE(c, std::wstring::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, text.find(L"IesPath="));
    EXPECT_LT(text.find(L"IesPath="), c);
    std::wstring off = text;
    const size_t snap = off.find(L"SnapToSurf=1");
    ASSERT_NE(snap, std::wstring::npos);
    // Swaps the whole 12-character pair in the saved text. The value reads back as true all the
    // same, so a pool light snaps to surfaces whatever its file says.
    off.replace(snap, 12, L"SnapToSurf=0");
    PersistStream in(off);
    PoolLight reopened;
    reopened.Load(in);
    EXPECT_TRUE(reopened.snapToSurf);

    BuildingLight house;
    house.light.Effect = 2;
    const std::wstring houseText = Saved(house);
    // A house light writes its own block first, at position 0, and the light's keys belong to it.
    // The search from position 5 steps over this first "Version=" to find the start of the next
    // block.
    EXPECT_EQ(houseText.find(L"Version=101"), 0u) << std::string(houseText.begin(), houseText.end()).substr(0, 40);
    EXPECT_LT(houseText.find(L"IesPath="), houseText.find(L"Version=", 5));
    PersistStream houseIn(houseText);
    BuildingLight reopenedHouse;
    reopenedHouse.Load(houseIn);
    EXPECT_EQ(reopenedHouse.light.Effect, 2);
    EXPECT_FALSE(reopenedHouse.light.SetRange);

    // Version 100: the old layout, always a manual range, the class settings.
    PersistStream old(L"Version=100\nColor=16777215\nRange=80\nBeamAngle=60\nCastShadows=0\nShowCone=1\n"
                      L"AddCorona=1\nBrightness=900\n");
    BuildingLight older;
    older.Load(old);
    // An old range such as 80 was meant as it stood. Without SetRange the light would work its
    // range out from the brightness and the 80 would have no effect. Brightness=900 is not taken
    // over: the light keeps 300.
    EXPECT_TRUE(older.light.SetRange);
    EXPECT_EQ(older.light.Range, 80);
    EXPECT_EQ(older.light.BeamAngle, 60);
    EXPECT_EQ(older.light.Brightness, 300);
}

// A house light's profile written with "/" reads as its save writes it, so that the light read
// back after a save shows the same profile.
TEST(LightFixtures, AProfilePathWrittenWithSlashesReadsBackAlike)
{
    PersistStream in(
        L"Version=101\nColor=4294901760\nRange=96\nBeamAngle=60\nCastShadows=1\nBrightness=450\n"
        L"Temperature=3200\nSetRange=1\nOnTime=1\nEffect=3\nEffectSpeed=150\nEffectOffset=2\n"
        L"UseIes=1\nIesPath=data/light/profile/Light Profile14.dds\n");
    BuildingLight house;
    house.Load(in);
    std::wstring path;
    house.GetProperty(109, path);
    EXPECT_EQ(path, L"data\\light\\profile\\Light Profile14.dds");
    PersistStream again(Saved(house));
    BuildingLight reopened;
    reopened.Load(again);
    std::wstring back;
    reopened.GetProperty(109, back);
    EXPECT_EQ(back, path);
}

TEST(LightFixtures, HouseLightSymbolAndProfileRow)
{
    BuildingLight house;
    // With no symbol given the house light falls back on its class symbol; a symbol that is given
    // comes back unchanged.
    EXPECT_EQ(house.GetDefaultSymbol(L""), L"data\\symbol\\other\\Floodlight10.sym");
    EXPECT_EQ(house.GetDefaultSymbol(L"data\\symbol\\other\\Door2.sym"), L"data\\symbol\\other\\Door2.sym");
    LightComponent c;
    // The profile picker sends its flag with the path; without one the profile is taken on.
    PropUndoData off = {{0}};
    c.SetProperty(109, L"a.dds", &off);
    EXPECT_FALSE(c.UseIes);
    c.SetProperty(109, L"b.dds", nullptr);
    EXPECT_TRUE(c.UseIes);
    EXPECT_EQ(c.IesPath, L"b.dds");
    std::wstring text;
    PropUndoData values;
    // Reading the row hands out the flag next to the path, as one entry of one byte. Giving both
    // back to SetProperty therefore restores the path together with the on or off state it had.
    c.GetProperty(109, text, &values);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], std::vector<uint8_t>{1});
    // The component answers for ids 100 to 115 and returns false for the neighbours 99 and 116.
    EXPECT_FALSE(c.SetProperty(99, L"1", nullptr));
    EXPECT_FALSE(c.SetProperty(116, L"1", nullptr));
}

// ---- Old fixtures ----

TEST(LightFixtures, OldFixtureNumbers)
{
    struct Case
    {
        const wchar_t* title;
        int n;
    };
    // The number is taken from the digits, wherever they stand in the title. A garden light counts
    // from 1000, so "Garden Light21" is 1021 and does not collide with "Light21". A title without
    // digits gives 0.
    for (const Case& c : {Case{L"Light60", 60}, Case{L"Garden Light21", 1021}, Case{L"Light 105", 105},
                          Case{L"12 Lamp", 12}, Case{L"Lamp", 0}})
        EXPECT_EQ(OldFixtureNumber(c.title), c.n) << std::wstring(c.title).size();
    // The turned fixtures are single numbers and not a range: 60, 61 and 65 are in, 62 and 64 are
    // not. Garden lights appear with their 1000 added.
    for (int n : {60, 61, 65, 70, 72, 78, 80, 93, 94, 103, 141, 154, 157, 1019, 1021, 1077})
        EXPECT_TRUE(IsTurnedOldFixture(n)) << n;
    for (int n : {62, 64, 71, 81, 1022, 105})
        EXPECT_FALSE(IsTurnedOldFixture(n)) << n;
    for (int n : {105, 106, 107, 109, 111, 114, 121, 125, 208})
        EXPECT_TRUE(IsPointedOldFixture(n)) << n;
    for (int n : {108, 110, 115, 120, 126, 60})
        EXPECT_FALSE(IsPointedOldFixture(n)) << n;
}

TEST(LightFixtures, OldFixturesAreTurnedAndResized)
{
    // Light60: 90 degrees less about Y, the size from the model's proportions at the height.
    Light turned;
    turned.angles = {0, 30, 0};
    turned.size = {10, 20, 10};
    // The angle goes from 30 to 30 - 90 = -60. The height of 20 stays, and the model's 4 x 8 x 2
    // is scaled to it by 20 / 8 = 2.5, which gives a width of 10 and a depth of 5.
    turned.ConvertOldFixture(L"data\\light\\Light60.bfm", {4, 8, 2});
    EXPECT_FLOAT_EQ(turned.angles.y, -60);
    EXPECT_FLOAT_EQ(turned.size.y, 20);
    EXPECT_FLOAT_EQ(turned.size.x, 10);
    EXPECT_FLOAT_EQ(turned.size.z, 5);

    // A model no taller than 6 takes its own size.
    Light small;
    small.size = {10, 20, 10};
    // The height of 5 is within the limit of 6, so the old size of 10 x 20 x 10 is dropped for the
    // model's. Garden light 5 counts as 1005, which is not a turned fixture, so the angle stays 0.
    small.ConvertOldFixture(L"data\\light\\Garden Light5.bfm", {3, 5, 2});
    EXPECT_FLOAT_EQ(small.size.x, 3);
    EXPECT_FLOAT_EQ(small.size.y, 5);
    EXPECT_FLOAT_EQ(small.angles.y, 0);

    // Light 105 pointed straight down (no angles): the height and depth change places and the
    // light climbs by half the model's depth.
    Light pointed;
    pointed.size = {4, 6, 8};
    pointed.elevation = 10;
    // Height 6 and depth 8 change places, and the elevation becomes 10 + 8 / 2 = 14.
    pointed.ConvertOldFixture(L"data\\light\\Light 105.bfm", {4, 6, 8});
    EXPECT_FLOAT_EQ(pointed.size.y, 8);
    EXPECT_FLOAT_EQ(pointed.size.z, 6);
    EXPECT_FLOAT_EQ(pointed.elevation, 14);
    EXPECT_FLOAT_EQ(pointed.angles.y, 0);
}

TEST(LightFixtures, OnlyOldDesignsOfTheLightFolderAreConverted)
{
    struct Case
    {
        const wchar_t* path;
        int version;
        float angleY;
    };
    // Conversion needs both the light folder and a light version below 102; when either fails, the
    // angle stays at 30. The text holds two version keys: the first, 103, belongs to the
    // accessory, and the second is the light's own, which decides.
    for (const Case& c : {Case{L"data\\light\\Light60.bfm", 101, -60}, Case{L"data\\accessory\\Light60.bfm", 101, 30},
                          Case{L"data\\light\\Light60.bfm", 102, 30}}) {
        std::wstring text = L"Path=" + std::wstring(c.path) + L"\nElevation=0\nPos=0,0,0\nSize=10,20,10\nAngles=0,30,0\n"
                            L"AlignToTerrain=0\nSnapToSurf=0\nAspect=0\nMirror=0\nVersion=103\nVersion=" +
                            std::to_wstring(c.version) + L"\n";
        PersistStream in(text);
        Light light;
        light.Load(in);
        EXPECT_FLOAT_EQ(light.angles.y, c.angleY) << std::wstring(c.path).size() << " " << c.version;
    }
}

// ---- Model attributes and the data folder ----

TEST(LightComponent, ModelAttributesGiveColourRangeAndBeam)
{
    DataFolders data;
    data.WriteProgramFile("data/lit/lit.inf", "Filename\tCategory\tName\t_Color\t_Range\t_Angle\n"
                                              "A.bfm\tLights\tA\t255,128,0\t5000\t0\n"
                                              "B.bfm\tLights\tB\t10,20\t2\t90\n");
    ResourceInfoDb db;
    db.Load();
    // The shared instance points at a local object, so it is set back to nullptr at the end of the
    // test, before db goes out of scope.
    ResourceInfoDb::SetInstance(&db);
    LightComponent a;
    a.ApplyModelAttributes(L"data\\lit\\A.bfm");
    // 255,128,0 packs with red lowest and full alpha: FF, then 00 for blue, 80 for green, FF for
    // red. The range of 5000 is held to 1200.
    EXPECT_EQ(a.Color, 0xFF0080FFu);
    EXPECT_EQ(a.Range, 1200);
    EXPECT_EQ(a.BeamAngle, 10); // a beam of nothing would make the cone's projection infinite
    LightComponent b;
    b.ApplyModelAttributes(L"data\\lit\\B.bfm");
    // Two components are not a colour, so "10,20" leaves the default white in place. The range of
    // 2 is raised to 4, and 90 degrees is taken as it is.
    EXPECT_EQ(b.Color, 0xFFFFFFFFu);
    EXPECT_EQ(b.Range, 4);
    EXPECT_EQ(b.BeamAngle, 90);
    LightComponent none;
    // C.bfm has no row in the table, and the component keeps its defaults.
    none.ApplyModelAttributes(L"data\\lit\\C.bfm");
    EXPECT_EQ(none.Range, 36);
    ResourceInfoDb::SetInstance(nullptr);
}

TEST(LightData, TheFixturesOfTheDataFolderCarryTheirEmittersGlassAndMarks)
{
    // The fixtures are read from the source tree named by this environment variable; without it
    // the test fails here and does not pass unseen.
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    struct Case
    {
        const char* file;
        size_t emitters;
        float directionY; // of the first emitter
        bool glass, preview;
    };
    for (const Case& c : {Case{"data/light/Light174.bfm", 1, -1, true, true},
                          Case{"data/building/light/House Light13.bfm", 1, -1, true, false},
                          Case{"data/pool/light/Pool Light1.bfm", 1, 0, true, false},
                          Case{"data/road/light/Street Light7.bfm", 4, 0, true, false}}) {
        // Opened as binary, because text mode on Windows would change line-end bytes and stop at a
        // Ctrl-Z within the model.
        std::ifstream in(std::string(source) + "/" + c.file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(bytes.empty()) << c.file;
        MemStream stream;
        stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
        Model model(L"data\\fixture.bfm");
        ASSERT_TRUE(model.Read(stream, nullptr)) << c.file;
        LightComponent light;
        // Placed at scale 1 and the origin, so the directions found are those of the model itself.
        light.PlaceModel(&model, {1, 1, 1}, {0, 0, 0});
        ASSERT_EQ(light.Emitters.size(), c.emitters) << c.file;
        EXPECT_NEAR(light.Emitters[0]->Direction.y, c.directionY, 1e-4f) << c.file;
        EXPECT_EQ(!light.GlassMeshes.empty(), c.glass) << c.file;
        EXPECT_EQ(!light.MarkerParts.empty(), c.preview) << c.file;
    }
    // The default profile: 512 x 3 floats, brightest straight down, darkest straight up.
    std::ifstream in(std::string(source) + "/data/light/profile/Light Profile14.dds", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    texkit::ScratchImage image;
    ASSERT_TRUE(texkit::LoadFromDDSMemory(bytes.data(), bytes.size(), 0, image));
    EXPECT_EQ(image.GetMetadata().width, 512u);
    EXPECT_EQ(image.GetMetadata().height, 3u);
    EXPECT_EQ(image.GetMetadata().format, uint32_t(texkit::kR32Float));
    const auto* texels = reinterpret_cast<const float*>(image.GetPixels());
    EXPECT_FLOAT_EQ(texels[0], 1.0f);
    EXPECT_LT(texels[511], 0.05f);
    // The second row starts 512 floats in, and at column 100 it holds the same value as the first.
    EXPECT_FLOAT_EQ(texels[512 + 100], texels[100]);
}

// ---- Drawing ----

namespace {

// Makes a view with the given kind, purpose and hour the active one for as long as the object
// lives. The destructor deactivates it, so that no later test draws with a context that no longer
// exists.
struct ActiveContext
{
    explicit ActiveContext(int viewKind, uint32_t purpose, float hour) : view(viewKind, size)
    {
        view.purpose = purpose;
        view.lighting.hour = hour;
        view.lighting.featureFlags = 0x100;
        RenderContext::Activate(&view);
    }
    ~ActiveContext() { RenderContext::Activate(nullptr); }
    // Declared before view, because members are constructed in the order of their declaration and
    // view's constructor is given this array.
    int32_t size[2] = {64, 64};
    RenderContext view;
};

} // namespace

TEST(LightComponent, DrawQueuesLitEmittersAndKeepsTheShadowBudget)
{
    Model model(L"data\\light\\two.bfm");
    model.ResetParts();
    AddTrianglePart(model, L"fx_lt_a", {0, 10, 0}, true);
    AddTrianglePart(model, L"fx_lt_b", {20, 10, 0}, true);
    model.MarkChanged();
    LightComponent light;
    light.CastShadows = true;
    light.PlaceModel(&model, {1, 1, 1}, {0, 0, 0});
    ASSERT_EQ(light.Emitters.size(), 2u);
    ActiveContext context(2, 1, 21);
    light.Draw(&model, true, false);
    EXPECT_EQ(light.QueuedEmitters, 2);
    EXPECT_EQ(light.ShadowedEmitters, 2);
    // The thousandth shadowed light of the frame is the last with a shadow.
    LightComponent::ShadowedThisFrame() = LightComponent::kMaxShadowedLights - 1;
    light.Draw(&model, true, false);
    EXPECT_EQ(light.QueuedEmitters, 2);
    EXPECT_EQ(light.ShadowedEmitters, 1);
    // Off, or without brightness, nothing is queued.
    light.Draw(&model, false, false);
    EXPECT_EQ(light.QueuedEmitters, 0);
    light.Brightness = 0;
    light.Draw(&model, true, false);
    EXPECT_EQ(light.QueuedEmitters, 0);
    // The shadow renders draw no lights.
    light.Brightness = 300;
    context.view.purpose = 4;
    light.Draw(&model, true, false);
    EXPECT_EQ(light.QueuedEmitters, 0);
}

TEST(LightFixtures, ScheduleAndMarkers)
{
    struct Case
    {
        int onTime;
        int viewKind;
        float hour;
        bool on;
    };
    // Setting 1 is on at 20 but not at 18, while setting 2 is already on at 18 and still on at 6.
    // Setting 3 is off in view kind 0 at 21 and on in view kind -1 at noon, and setting 0 is off
    // even at 21. Hours outside the day still count as night for setting 1: 24.5 and -1 are both
    // on.
    const Case cases[] = {{1, 2, 20, true},  {1, 2, 18, false}, {2, 2, 18, true}, {2, 2, 6, true},
                          {2, 2, 12, false}, {3, 0, 21, false}, {3, -1, 12, true}, {0, 2, 21, false},
                          {1, 2, 24.5f, true}, {1, 2, -1, true}};
    for (const Case& c : cases) {
        Light light;
        light.light.OnTime = c.onTime;
        ActiveContext context(c.viewKind, 1, c.hour);
        EXPECT_EQ(light.IsOnNow(), c.on) << c.onTime << " " << c.viewKind << " " << c.hour;
        BuildingLight house;
        house.light.OnTime = c.onTime;
        EXPECT_EQ(house.IsOnNow(), c.on) << c.onTime << " " << c.viewKind << " " << c.hour;
    }

    Model model(L"data\\light\\marked.bfm");
    model.ResetParts();
    Part* mark = AddTrianglePart(model, L"preview_mark", {0, 0, 0});
    model.MarkChanged();
    LightComponent light;
    light.PlaceModel(&model, {1, 1, 1}, {0, 0, 0});
    ASSERT_EQ(light.MarkerParts.size(), 1u);
    // Placing the model sorts the preview part into MarkerParts and leaves it without the shadow
    // flag, so a marker throws no shadow even while it is shown.
    EXPECT_EQ(mark->flags & Part::CastsShadow, 0u);
    // The third argument of Draw shows or hides the marker parts, and each call sets it anew:
    // hidden after false, visible again after true.
    light.Draw(&model, true, false);
    EXPECT_FALSE(mark->IsVisible());
    light.Draw(&model, true, true);
    EXPECT_TRUE(mark->IsVisible());
    struct Render
    {
        uint32_t purpose;
        bool shown;
    };
    for (const Render& r : {Render{1, true}, Render{512, true}, Render{4, false}, Render{2, false}}) {
        Light fixture;
        ActiveContext context(2, r.purpose, 12);
        EXPECT_EQ(fixture.ShowsMarkersNow(), r.shown) << r.purpose;
    }
}

TEST(LightFixtures, ANewLightFromTheDefaultsLightsThroughItsModel)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    DataFolders data;
    // Puts the model where the program looks for its data, in a folder of the test's own, under
    // the path that the class table names as the default.
    data.WriteProgramFile("data/light/Light174.bfm",
                          DataFolders::ReadFile(std::string(source) + "/data/light/Light174.bfm"));
    Light::InitClassDefaults();
    Light light;
    light.AdvFlags |= Object::AdvAbsoluteElevation;
    // Takes the model and the light's values from the class table. The emitters come with Rebuild,
    // which loads the model and places the light on it.
    light.SetupFromProps({100, 0, 200}, Light::DefaultProps());
    light.Rebuild();
    ASSERT_NE(light.GetModel(), nullptr);
    ASSERT_EQ(light.light.Emitters.size(), 1u);
    const LightEmitter& e = *light.light.Emitters[0];
    EXPECT_NEAR(e.Direction.y, -1, 1e-4f);
    EXPECT_NEAR(e.Position.x, 100, 1);
    EXPECT_NEAR(e.Position.z, 200, 1);
    EXPECT_EQ(light.light.GlassMeshes.size(), 1u);
    EXPECT_EQ(light.light.MarkerParts.size(), 1u);
    // Rebuilt again (a change of a row), it keeps one emitter.
    light.SetProperty(100, L"600");
    light.Rebuild();
    EXPECT_EQ(light.light.Emitters.size(), 1u);
    EXPECT_NEAR(light.light.EffectiveRange(), std::sqrt(600 / kFourPi * 4) * 39.370079f, 0.1f);
}
