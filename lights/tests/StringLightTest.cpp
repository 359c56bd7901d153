// The string light: its settings and keys, the bulbs and light volumes of a rebuild, and the
// effect tables.
#include "lights/BuildBeamOutline.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/StringLight.h"
#include "lights/StripLightBatch.h"
#include "lights/StripLightBatchList.h"

#include "core/Random.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/SceneRenderer.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<int> LinePoints(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

// A straight string of the length along x, built with absolute elevation (no ground under it).
void MakeStraight(StringLight& light, float length, float height = 96)
{
    light.InitNew({{0, 0, 0}, {length, 0, 0}}, LinePoints(2), false, height);
    // The flag has to be set before Rebuild, which places the bulbs at their heights.
    light.AdvFlags |= Object::AdvAbsoluteElevation;
    light.Rebuild();
}

// Counts the unbroken run of bodiless bulbs from first on, which is one tube's drip lights: the
// next tube's own bulb ends the run.
int CountDripLights(const StringLight& light, size_t first)
{
    int n = 0;
    for (size_t i = first; i < light.bulbs.size() && light.bulbs[i].noBody == 1; ++i)
        ++n;
    return n;
}

} // namespace

TEST(StringLight, ConstructorValuesDefaultTableAndWhatANewLightTakes)
{
    StringLight light;
    EXPECT_EQ(light.GetPassMask(), 0x23Bu);
    EXPECT_EQ(light.brightness, 300.0f);
    EXPECT_EQ(light.onTime, 3);
    EXPECT_EQ(light.bulbType, 4);
    EXPECT_EQ(light.cordColor, 0xFF000000u);
    EXPECT_EQ(light.colors[1], 0xFF0D0DEAu);
    EXPECT_EQ(light.bulbLengths[6][1], 8.0f);
    EXPECT_EQ(light.bulbLengths[7][2], 36.0f);
    EXPECT_EQ(light.bulbLengths[3][3], 2.5f);
    // The last field is the colour in decimal: 4278190080 is 0xFF000000, opaque black.
    EXPECT_EQ(light.lineStyle.Format(), L"1,0.1000,1,C4278190080");

    StringLight::InitClassDefaults();
    const PropList& table = StringLight::DefaultProps();
    std::vector<int> ids;
    for (const Prop& row : table)
        ids.push_back(row.id);
    // Comparing whole vectors fixes the order of the rows as well as their presence.
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 15, 16, 22, 23, 17, 18, 24, 25, 26, 27, 28, 30, 31, 32, 38, 39, 40, 41,
                                     42, 43, 44, 45, 46}));
    EXPECT_EQ(table.ValueOf(11), L"Add String Light");
    EXPECT_EQ(table.ValueOf(24), L"1,2.0000,1,C4278190080");
    EXPECT_EQ(table.ValueOf(18), L"4278190080");
    EXPECT_EQ(table.ValueOf(32), L"3");

    // A colour unlike the default shows that InitNew overwrites the light's own value with the
    // table's, here row 18. The line style's width likewise goes from 0.1 to the 2.0 of row 24.
    light.cordColor = 0xFF00FF00u;
    light.InitNew({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, LinePoints(3), false, 30);
    EXPECT_EQ(light.cordColor, 0xFF000000u);
    EXPECT_EQ(light.lineStyle.width, 2.0f);
    EXPECT_EQ(light.showCord, 1);
    EXPECT_EQ(light.bulbType, 4); // the constructor's Globe, not the panel's C9
    ASSERT_EQ(light.shape.curves.size(), 1u);
    // The height given to InitNew lands in channel 0 of each point, and channel 3 holds the beam's
    // rotation in degrees, -90 being straight down.
    for (const CurvePoint& p : light.shape.curves[0]->points) {
        EXPECT_EQ(p.data[0], 30.0f);
        EXPECT_EQ(p.data[3], -90.0f);
    }
}

TEST(StringLight, RowsInTheirTextFormsAndTheBulbTypeEffectCompanions)
{
    StringLight light;
    MakeStraight(light, 120);
    PropList rows;
    light.GetProps(rows);
    EXPECT_EQ(rows.ValueOf(11), L"String Light");
    EXPECT_EQ(rows.ValueOf(21), L"1");
    EXPECT_EQ(rows.ValueOf(38), L"4");
    EXPECT_EQ(rows.ValueOf(33), L"1");

    light.SetProperty(14, L"  Bistro 48 ft \t");
    EXPECT_EQ(light.product, L"Bistro 48 ft");

    // Choosing the dripping icicle sets its effect; undo puts the old effect back.
    light.SetProperty(44, L"2");
    PropUndoData undo;
    std::wstring old;
    // Reading the row with undo data also records the effect, because setting the bulb type to 6
    // changes both. The text alone would bring back type 4 but leave effect 9 in place of 2.
    light.GetProperty(32, old, &undo);
    light.SetProperty(32, L"6");
    EXPECT_EQ(light.fxType, 9);
    light.SetProperty(32, old, &undo);
    EXPECT_EQ(light.bulbType, 4);
    EXPECT_EQ(light.fxType, 2);
    // The link works the other way too: choosing effect 10 turns the bulbs into type 7.
    light.SetProperty(44, L"10");
    EXPECT_EQ(light.bulbType, 7);

    // A bulb type out of the list still indexes the per-type tables.
    light.SetProperty(32, L"4000000");
    // Types are held to 0 to 7, the rows of bulbLengths, so 4000000 becomes 7 and -3 becomes 0.
    EXPECT_EQ(light.bulbType, 7);
    light.SetProperty(32, L"-3");
    EXPECT_EQ(light.bulbType, 0);
    std::wstring text;
    light.GetProperty(34, text);
    EXPECT_EQ(text, L"1.500000");

    // The mask is cleared first so that it shows just these two rows, neither of which may mark
    // the light as changed.
    light.ClearChangeMask();
    light.SetProperty(13, L"55");
    light.SetProperty(30, L"1");
    EXPECT_EQ(light.GetChangeMask(), 0u);
}

TEST(StringLight, SavesItsKeysAndReadsThemBack)
{
    StringLight light;
    MakeStraight(light, 240);
    light.product = L"Party";
    light.showCord = 0;
    light.fxType = 3;
    light.colors[0] = 0xFF112233u;
    light.bulbLengths[0][0] = 9.5f;
    PersistStream out;
    light.Save(out);
    const std::wstring text = out.Text();
    // C0 is written with its lowest and third bytes swapped: 0xFF112233 goes out as 0xFF332211,
    // which is 4281541137. Loading swaps them back, as the check on the loaded colour shows. Black
    // reads the same both ways, so CordColor cannot show this.
    for (const wchar_t* key : {L"Version=101", L"CordColor=4278190080", L"ShowCordRoamview=0", L"C0=4281541137",
                               L"FxType=3", L"L04=1.125", L"L74=0", L"NumBulbLen=2"})
        EXPECT_NE(text.find(key), std::wstring::npos) << key;
    // The keys keep a fixed order: the version first, the settings next, then the colours and
    // lengths, and the curves last.
    EXPECT_LT(text.find(L"Version="), text.find(L"Product="));
    EXPECT_LT(text.find(L"LineStyle="), text.find(L"C0="));
    EXPECT_LT(text.find(L"L74="), text.find(L"NumCurves"));

    PersistStream in(text);
    StringLight loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.product, L"Party");
    EXPECT_EQ(loaded.showCord, 0);
    EXPECT_EQ(loaded.fxType, 3);
    EXPECT_EQ(loaded.colors[0], 0xFF112233u);
    EXPECT_EQ(loaded.bulbLengths[0][0], 9.5f);
    EXPECT_EQ(loaded.bulbLengths[1][0], 1.125f);
    EXPECT_EQ(loaded.shape.curves.size(), 1u);

    // An older design: no effect, and counts it lacks stay usable.
    PersistStream old(L"Version=100\nSpacing=12\nBulbType=99\nFxType=4\n");
    StringLight older;
    older.Load(old);
    // With Version=100 the stored FxType=4 is dropped. The missing colour count loads as 0, and
    // BulbType=99 is held to 7. SetupEffect must still make at least one colour group from that
    // zero.
    EXPECT_EQ(older.fxType, 0);
    EXPECT_EQ(older.numColors, 0);
    EXPECT_EQ(older.bulbType, 7);
    older.SetupEffect();
    EXPECT_GE(older.colorGroups, 1);
}

TEST(StringLight, BulbsAlongTheCord)
{
    struct Case
    {
        float length, spacing;
        size_t bulbs;
    };
    // Bulbs start at the cord's beginning, and none is added at its very end: 120 inches at
    // spacing 12 gives bulbs at 0 to 108, so 10, while 125 leaves room for one more at 120. A tiny
    // cord or a zero spacing still gives one bulb and must not loop or divide its way to a huge
    // count.
    const Case cases[] = {
        {120, 12, 10}, {125, 12, 11}, {0.005f, 12, 1}, {120, 0, 1}, {120, -5, 2},
    };
    for (const Case& c : cases) {
        StringLight light;
        // Set before MakeStraight, whose Rebuild reads the spacing.
        light.spacing = c.spacing;
        MakeStraight(light, c.length);
        EXPECT_EQ(light.bulbs.size(), c.bulbs) << c.length << " " << c.spacing;
    }
    StringLight light;
    MakeStraight(light, 120, 96);
    EXPECT_NEAR(light.cordLength, 120.0f, 1e-3f);
    ASSERT_EQ(light.bulbs.size(), 10u);
    EXPECT_NEAR(light.bulbs[3].position.x, 36.0f, 1e-3f);
    EXPECT_NEAR(light.bulbs[3].position.y, 96.0f, 1e-3f);
    // Groups repeat after five: bulb 3 is in group 3, and bulb 5 is back in group 0.
    EXPECT_EQ(light.bulbs[3].colorGroup, 3.0f);
    EXPECT_EQ(light.bulbs[5].colorGroup, 0.0f);
    EXPECT_EQ(light.bulbs[0].direction.y, -1.0f);
}

TEST(StringLight, IcicleStrandsAndDripTubes)
{
    StringLight icicles;
    icicles.bulbType = 5;
    MakeStraight(icicles, 96);
    // Strands of 7, 6, 5, 4 bulbs, then again; 8 strands along 96 inches.
    EXPECT_EQ(icicles.bulbs.size(), size_t(7 + 6 + 5 + 4 + 7 + 6 + 5 + 4));
    // Consecutive bulbs of a strand face opposite ways.
    EXPECT_GT(icicles.bulbs[0].direction.x * icicles.bulbs[1].direction.x, -2.0f);
    // A negative product means the two x directions have opposite signs.
    EXPECT_LT(icicles.bulbs[0].direction.x * icicles.bulbs[1].direction.x, 0.0f);

    StringLight drips;
    drips.bulbType = 6;
    MakeStraight(drips, 24);
    // The test never sets an effect: the rebuild itself gives drip tubes effect 9.
    EXPECT_EQ(drips.fxType, 9);
    // Tube 0: 12 inches with 12 drip lights; tube 1: 8 inches with 8.
    ASSERT_GE(drips.bulbs.size(), size_t(1 + 12 + 1 + 8));
    // Each tube is one bulb for the body, which emits no light, followed by its drip lights. Tube
    // 0 is bulb 0 with lights 1 to 12, and tube 1 is bulb 13 with lights 14 to 21.
    EXPECT_EQ(drips.bulbs[0].emitsLight, 0);
    EXPECT_NEAR(drips.bulbs[0].direction.y, -1.0f, 1e-6f);
    EXPECT_EQ(CountDripLights(drips, 1), 12);
    // The direction of a tube's body is not a unit vector: its length carries the tube's length
    // over 12, so 8 inches gives -8/12.
    EXPECT_NEAR(drips.bulbs[13].direction.y, -8.0f / 12.0f, 1e-6f);
    EXPECT_EQ(CountDripLights(drips, 14), 8);
    // Along a tube each light's time offset is 0.1 less than that of the light before it.
    EXPECT_NEAR(drips.bulbs[1].timeOffset - drips.bulbs[2].timeOffset, 0.1f, 1e-5f);

    // A huge tube length from a damaged design stays bounded.
    drips.bulbLengths[6][0] = 1e30f;
    // The cap is on the whole light's bulbs, so one absurd length can neither exhaust memory nor
    // hang the rebuild.
    drips.Rebuild();
    EXPECT_LE(drips.bulbs.size(), size_t(20000));
}

TEST(StringLight, RebuildsRepeatTheirRandomDetailsAndLeaveTheProgramsSequence)
{
    StringLight light;
    light.bulbType = 5;
    light.fxType = 7;
    MakeStraight(light, 60);
    // A copy, because the next Rebuild replaces the light's bulbs.
    const std::vector<StringBulb> first = light.bulbs;
    // An arbitrary seed tests two things at once: the rebuild must not draw its details from the
    // program's sequence, or they would differ from the first ones, and it must leave the seed as
    // it found it.
    RandomSeed = 12345;
    light.Rebuild();
    EXPECT_EQ(RandomSeed, 12345u);
    ASSERT_EQ(light.bulbs.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(light.bulbs[i].timeOffset, first[i].timeOffset) << i;
        EXPECT_EQ(light.bulbs[i].direction.x, first[i].direction.x) << i;
    }
}

TEST(StringLight, EffectTables)
{
    StringLight light;
    light.bulbType = 4;
    light.numColors = 1;
    light.fxType = 2; // a chase with one colour still chases through five groups
    light.SetupEffect();
    EXPECT_EQ(light.colorGroups, 5);
    EXPECT_EQ(light.stepCount, 10);
    EXPECT_FLOAT_EQ(light.groupOffsets[4], 0.8f);
    EXPECT_EQ(light.steps[1], 0.75f);

    struct Case
    {
        int fx, colours, steps;
        uint8_t smooth;
    };
    // A chase (effect 2) has two steps for each colour group: 3 colours give 6 and 2 give 4, while
    // a single colour runs as five groups and gives the 10 above. The unknown effect 42 falls back
    // to the one smooth step of effect 0.
    const Case cases[] = {{0, 5, 1, 1}, {1, 5, 8, 0}, {2, 3, 6, 0}, {2, 2, 4, 0}, {3, 5, 40, 1},
                          {4, 5, 40, 0}, {5, 5, 70, 1}, {5, 2, 40, 1}, {6, 1, 10, 0}, {7, 5, 10, 1},
                          {8, 5, 18, 0}, {42, 5, 1, 1}};
    for (const Case& c : cases) {
        light.fxType = c.fx;
        light.numColors = c.colours;
        // The same light serves every case, so each call must fully replace the step count and
        // smoothness left by the one before.
        light.SetupEffect();
        EXPECT_EQ(light.stepCount, c.steps) << c.fx;
        EXPECT_EQ(light.smooth, c.smooth) << c.fx;
    }
    light.fxType = 4;
    light.numColors = 5;
    light.SetupEffect();
    // The groups of effect 4 do not start in number order. The offsets here are multiples of 0.8:
    // group 3 has one, group 1 has three.
    EXPECT_FLOAT_EQ(light.groupOffsets[1], 2.4f);
    EXPECT_FLOAT_EQ(light.groupOffsets[3], 0.8f);

    light.bulbType = 7;
    light.SetupEffect();
    // Bulb type 7 overrides the effect 4 chosen above with its own effect 10. The type therefore
    // goes back to 4 before blink is tested, or blink would be overridden too.
    EXPECT_EQ(light.fxType, 10);
    EXPECT_EQ(light.stepCount, 30);
    EXPECT_FLOAT_EQ(light.steps[3], 0.125f);

    // Blink: on for four steps of 0.1 s, off for four; a far negative phase still finds a step.
    light.bulbType = 4;
    light.fxType = 1;
    light.SetupEffect();
    // A blink cycle lasts 0.8 s and 100 s is 125 whole cycles, so the phases are 0.05, in the
    // first lit step, and 0.45, in the first dark one. Both sit mid-step, clear of rounding at the
    // edges.
    EXPECT_EQ(light.EffectValue(-100.0f + 0.05f, 0), 1.0f);
    EXPECT_EQ(light.EffectValue(-100.0f + 0.45f, 0), 0.0f);
    // A million seconds is a whole number of cycles, so the phase falls right on a step's edge,
    // where rounding may pick either side. Only a valid step value is asked for.
    const float v = light.EffectValue(-1e6f, 0);
    EXPECT_TRUE(v == 0.0f || v == 1.0f);
}

TEST(StringLight, OnTimeByTheHour)
{
    struct Case
    {
        int onTime;
        float hour;
        bool on;
    };
    // Type 1 is on before 6 and after 18, both hours themselves excluded; type 2 is on at 6 and 18
    // but off at 7 and 12. Hours are not wrapped: 30 counts as past 18 and is on, though 30 - 24 =
    // 6 would be off. Type 3 ignores the hour, so even NAN leaves it on.
    const Case cases[] = {{1, 19, true},  {1, 5.5f, true}, {1, 6, false},   {1, 18, false}, {2, 6, true},
                          {2, 18, true},  {2, 12, false},  {3, 12, true},   {0, 23, false}, {1, -4, true},
                          {1, 30, true},  {2, 7, false},   {3, NAN, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsOnAtHour(c.onTime, c.hour), c.on) << c.onTime << " at " << c.hour;
}

TEST(StripLightBatches, SegmentsRangesAndBeam)
{
    StripLightBatchList list;
    // 1101 points make 1100 segments, split into batches of at most 512: 512 + 512 + 76.
    std::vector<Vec3> points(1101);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = {float(i) * 10, 50, 0};
    std::vector<float> rotations(points.size(), -90 * 0.017453292f);
    std::vector<uint8_t> flags(points.size(), 0);
    // Only the first segment is on, which shows that each flag reaches its own segment.
    flags[0] = 1;
    Box3 box = BuildStripLightBatches(points, rotations, flags, 39, 40, 90 * 0.017453292f, list);
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.batches[0]->segmentCount, 512);
    EXPECT_EQ(list.batches[1]->segmentCount, 512);
    EXPECT_EQ(list.batches[2]->segmentCount, 76);
    const StripLightBatch& b = *list.batches[0];
    // The end range is at least 12 beyond the start.
    EXPECT_FLOAT_EQ(b.startRange, float(39 * 0.0254));
    // Ranges come in inches and are stored in metres: 39 + 12 = 51 inches is 1.2954 m, whose
    // inverse square is about 0.596.
    EXPECT_FLOAT_EQ(b.inverseEndRange2, float(1 / ((51 * 0.0254) * (51 * 0.0254))));
    EXPECT_FLOAT_EQ(b.feetPerMetre, 3.28084f);
    EXPECT_EQ(b.segments[0].on, 1.0f);
    EXPECT_EQ(b.segments[1].on, 0.0f);
    EXPECT_NEAR(b.segments[5].facing[1], -1.0f, 1e-5f); // the default beam shines down
    EXPECT_NEAR(b.segments[5].length, 10.0f, 1e-4f);
    // The cone fades between a quarter and a half of the beam angle, 22.5 and 45 degrees here.
    // Cosine times scale plus offset is 1 at the inner angle and 0 at the outer: the scale is
    // about 4.61 and the offset -3.26.
    const float inner = std::cos(0.3926991f), outer = std::cos(0.7853982f);
    EXPECT_NEAR(b.spotScale, 1 / (inner - outer), 1e-3f);
    EXPECT_NEAR(b.spotOffset, -outer / (inner - outer), 1e-3f);
    // The box is the path grown by the end range of 51 on each side: x runs from 0 - 51 to 11000 +
    // 51, and the lowest y is 50 - 51 = -1.
    EXPECT_NEAR(box.minX, -51.0f, 1e-2f);
    EXPECT_NEAR(box.maxX, 11051.0f, 1e-1f);
    EXPECT_NEAR(box.minY, -1.0f, 1e-3f);
    EXPECT_NEAR(b.matrix.m[13], 50.0f, 1e-4f);

    BuildStripLightBatches(points, rotations, flags, 12, 48, 2 * 3.1415927f, list);
    // Scale 0 and offset 1 give full strength in every direction, so a full turn has no cone edge
    // and avoids dividing by a vanishing cosine difference.
    EXPECT_EQ(list.batches[0]->spotScale, 0.0f);
    EXPECT_EQ(list.batches[0]->spotOffset, 1.0f);

    // One point has no segment. The list still holds the last build's batches, so this also shows
    // that a build clears them.
    box = BuildStripLightBatches({{0, 0, 0}}, {0}, {1}, 12, 48, 1, list);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(Box3IsEmpty(box));
}

TEST(StringLight, LightVolumesFollowTheCord)
{
    StringLight light;
    light.shape.curves.clear();
    light.InitNew({{0, 0, 0}, {120, 0, 0}, {120, 0, 120}}, LinePoints(3), true, 96);
    light.AdvFlags |= Object::AdvAbsoluteElevation;
    light.Rebuild();
    // A closed loop lights its closing span too.
    ASSERT_EQ(light.batches.Size(), 1u);
    // Three points, closed, give three segments.
    EXPECT_EQ(light.batches.batches[0]->segmentCount, 3);
    EXPECT_FALSE(Box3IsEmpty(light.lightBounds));
    // The bounds reach the end range of 48 below the cord at 96.
    EXPECT_LE(light.lightBounds.minY, 96.0f - 48.0f + 1e-3f);
    // The closing span is the diagonal of a 120 inch square, about 169.7, for a total near 409.7.
    EXPECT_NEAR(light.cordLength, 240.0f + std::sqrt(2.0f) * 120.0f, 1e-2f);

    // A start range beyond the end range: start 39, end 51.
    light.startRange = 50;
    light.endRange = 40;
    light.Rebuild();
    ASSERT_EQ(light.batches.Size(), 1u);
    EXPECT_FLOAT_EQ(light.batches.batches[0]->startRange, float(39 * 0.0254));
    EXPECT_FLOAT_EQ(light.batches.batches[0]->inverseEndRange2, float(1 / ((51 * 0.0254) * (51 * 0.0254))));
}

TEST(StripLightBatches, BeamOutlineOfASelectedLight)
{
    StripLightBatchList list;
    const std::vector<Vec3> points{{0, 0, 0}, {120, 0, 0}};
    BuildStripLightBatches(points, {-90 * 0.017453292f, -90 * 0.017453292f}, {1, 1}, 12, 48, 90 * 0.017453292f,
                           list);
    std::vector<LineVertex> open, closed;
    BuildBeamOutline(90 * 0.017453292f, 12, 48, list, false, open);
    BuildBeamOutline(90 * 0.017453292f, 12, 48, list, true, closed);
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.size() % 2, 0u);
    // The open path fans at its end too.
    EXPECT_EQ(open.size(), 2 * closed.size());
    bool below = false, beyond = false;
    // The closed outline has its fan only at the first point, the origin, so a vertex's distance
    // from the origin can be compared with the range. The open one has a second fan at x = 120.
    for (const LineVertex& v : closed) {
        EXPECT_EQ(v.colour, 0x80FFFFFFu);
        below = below || (std::fabs(v.x) < 1e-3f && v.y < -47.5f && std::fabs(v.z) < 3.0f);
        beyond = beyond || std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) > 48.01f;
    }
    EXPECT_TRUE(below); // the beam's axis points down
    EXPECT_FALSE(beyond);
    // A full turn has no edges joining it to the path.
    std::vector<LineVertex> full;
    // With a start range of 0, any line from the path out to the circle would have a vertex near
    // the origin. Each vertex lying about 48 away shows there is none.
    BuildBeamOutline(2 * 3.1415927f, 0, 48, list, true, full);
    for (const LineVertex& v : full)
        EXPECT_GT(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 47.9f);
}

TEST(StringLight, MovesPivotAndMaterialList)
{
    StringLight light;
    MakeStraight(light, 120, 96);
    // Each move below is measured from this first transform, as in a drag, and so they do not add
    // up.
    const Mat4 start = light.GetTransform();
    light.Translate(start, {0, 4, 0}, {0, -8.5f, 0}, true, true); // ends 4.5 below 0: snaps
    EXPECT_EQ(light.elevation, 0.0f);
    light.Translate(start, {0, 4, 0}, {0, 3, 0}, true, false);
    // 4 + 3 = 7, counted from the start values and not from the 0 the last move ended at.
    EXPECT_EQ(light.elevation, 7.0f);
    light.Translate(start, {0, 0, 0}, {0, 9000, 0}, true, false);
    // Elevation stops at 3600, however far the move goes.
    EXPECT_EQ(light.elevation, 3600.0f);
    light.Translate(start, {0, 0, 0}, {10, 0, 20}, false, false);
    EXPECT_EQ(light.GetTransform().m[12], 10.0f);
    EXPECT_EQ(light.GetTransform().m[14], 20.0f);
    light.Rebuild();
    const Vec3 pivot = light.GetPivot();
    // The middle of the 120 inch cord, 60, plus the move of 10 in x. The sideways move left the
    // elevation at 3600.
    EXPECT_NEAR(pivot.x, 70.0f, 0.6f);
    EXPECT_EQ(pivot.y, 3600.0f);

    // Declared outside the inner scope so the rows can still be read once the guard has put the
    // earlier host back.
    MaterialRowsDesignHost design;
    {
        ScopedHost<DesignHost> guard(design);
        light.product = L"Globe 25";
        light.AddToMaterialList();
    }
    const std::vector<MaterialRowsDesignHost::Row>& rows = design.rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].category, 6068);
    EXPECT_EQ(rows[0].item, 10254);
    EXPECT_EQ(rows[0].description, L"Globe 25");
    // The list takes the cord's length in inches, not a count of bulbs.
    EXPECT_NEAR(rows[0].quantity, 120.0f, 1e-2f);
    EXPECT_EQ(rows[0].kind, 1);
    EXPECT_EQ(rows[0].unit, 0);
}

TEST(StringLight, TakesOverAnotherOutline)
{
    Shape source;
    source.SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}, LinePoints(3), true);
    auto* hole = new Curve;
    hole->SetLinePoints({{10, 0, 10}, {20, 0, 10}, {20, 0, 20}}, true);
    source.curves.push_back(hole);
    // Height 40 and rotation 33 differ from what a string light would set, so the checks can tell
    // kept values from replaced ones.
    for (Curve* c : source.curves)
        for (CurvePoint& p : c->points)
            p.data[0] = 40, p.data[3] = 33;

    StringLight light;
    // From another class only the first curve is taken, and its points get height 12 and rotation
    // 0 in place of 40 and 33.
    light.SetShapeFrom(source, ClassIds::Fence, nullptr);
    ASSERT_EQ(light.shape.curves.size(), 1u);
    EXPECT_FALSE(light.shape.autoOrient);
    EXPECT_EQ(light.shape.heightChannel, 0);
    for (const CurvePoint& p : light.shape.curves[0]->points) {
        EXPECT_EQ(p.data[0], 12.0f);
        EXPECT_EQ(p.data[3], 0.0f);
    }
    // Another string light's outline keeps its heights.
    StringLight copy;
    copy.SetShapeFrom(source, StringLight::kClassId, nullptr);
    EXPECT_EQ(copy.shape.curves[0]->points[0].data[0], 40.0f);

    // Unticking "Closed" keeps only the first curve and opens it.
    copy.shape.curves.push_back(new Curve(*source.curves[1]));
    copy.SetProperty(20, L"0");
    EXPECT_EQ(copy.shape.curves.size(), 1u);
    EXPECT_FALSE(copy.IsClosed());
}

TEST(StringLight, AnEmptyOrOnePointLightBuildsNothing)
{
    StringLight empty;
    empty.Rebuild();
    EXPECT_TRUE(empty.bulbs.empty());
    EXPECT_TRUE(empty.batches.Empty());
    EXPECT_EQ(empty.cordLength, 0.0f);
    PropList rows;
    empty.GetProps(rows);
    // Without a curve there is no single value for this row to show.
    EXPECT_EQ(rows.ValueOf(28), Prop::kNoSel);

    StringLight dot;
    dot.InitNew({{5, 0, 5}}, LinePoints(1), false, 10);
    dot.AdvFlags |= Object::AdvAbsoluteElevation;
    dot.Rebuild();
    // One point has no length, so there is at most one bulb, and without a segment there is no
    // light volume.
    EXPECT_LE(dot.bulbs.size(), 1u);
    EXPECT_TRUE(dot.batches.Empty());
}
