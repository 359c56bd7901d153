// Waterfalls and fountains: the light's switch, keys, class defaults, markers, the sizing of
// sheets and nozzles, and the repeatability of their water.
#include "animation/ParticleEmitter.h"
#include "core/MathConst.h"
#include "core/Random.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "core/tests/TempFolder.h"
#include "document/tests/DesignFixture.h"
#include "render/Mesh.h"
#include "water/features/WaterPool.h"
#include "objects/ObjectListOwner.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "plan/print/MatList.h"
#include "render/RenderContext.h"
#include "settings/TimeOfDay.h"
#include "tools/Tool.h"
#include "tools/ToolTable.h"
#include "water/features/Fountain.h"
#include "water/features/Waterfall.h"
#include "water/features/WaterSheet.h"
#include "water/features/tests/WaterFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using waterfixture::ClockHost;
using waterfixture::CurrentRender;

// LightOnAt takes the switch setting and the hour. In these rows setting 1 lights at 19, 23.9 and
// 24 but not at 18; setting 2 lights at 6, 6.5 and 18 but not at 7 or 12; setting 3 lights at 3
// and at noon. Setting 0 and the unknown setting 7 stay dark.
TEST(WaterfallLightTest, TheSwitchFollowsTheDayPhaseOfTheHour)
{
    // The rows sit on the edges of the phases. At 6 and 18 setting 2 is on and setting 1 is off,
    // so these hours belong to twilight and not to night. The hours 24 and -1, outside a day's
    // range, still count as night.
    const struct
    {
        float hour;
        int onTime;
        bool on;
    } cases[] = {
        {6, 2, true},    {6, 1, false},    {18, 2, true},  {18, 1, false}, {12, 2, false}, {12, 1, false},
        {12, 3, true},   {3, 3, true},     {19, 1, true},  {6.5f, 2, true}, {7, 2, false}, {12, 0, false},
        {23.9f, 1, true}, {24, 1, true},   {-1, 1, true},  {2, 0, false},   {2, 7, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Waterfall::LightOnAt(c.onTime, c.hour), c.on) << c.hour << " on time " << c.onTime;
}

TEST(WaterfallLightTest, OffGivesNoLightAndBrightnessScalesIt)
{
    BuildColorTemperatureTable();
    // EvaluateLight is given no hour, so the test sets one on the current render's context. At 22
    // setting 3 is on, and the zeros checked first come from OnTime 0.
    CurrentRender render(2, 1);
    render.Context().lighting.hour = 22;
    Waterfall w;
    // Starts at 1 so that the zeros below prove EvaluateLight writes black when the light is off,
    // and does not just leave the caller's array as it was.
    float light[3] = {1, 1, 1};
    w.OnTime = 0;
    w.EvaluateLight(light);
    EXPECT_EQ(light[0], 0);
    EXPECT_EQ(light[1], 0);
    EXPECT_EQ(light[2], 0);
    w.OnTime = 3;
    w.EvaluateLight(light);
    const float full = light[1];
    // Brightness / 100 x pi x 4, divided by 4 pi by the light routine: 100 % gives the colour of
    // the temperature itself.
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(full, ColorOfTemperature(6500)[1], 1e-5f);
    // Half the brightness: 50 / 100 x pi x 4, divided by 4 pi, is a factor of 0.5 on the
    // temperature's colour.
    w.Brightness = 50;
    w.EvaluateLight(light);
    EXPECT_NEAR(light[1], full / 2, 1e-4f);
}

// A pulsing light (effect 2: sin(2 v) / 2 + 1/2 with v = t x speed / 100) runs with the clock,
// and stands at its time-0 phase, half, while the waterfall is dragged.
TEST(WaterfallLightTest, ADraggedWaterfallsLightStandsAtTimeZero)
{
    BuildColorTemperatureTable();
    ClockHost clock;
    // Declared after the clock, so it is destroyed before it and the installed host does not
    // dangle at the end of the test.
    ScopedHost<RenderHost> guard{clock};
    CurrentRender render(2, 1);
    render.Context().lighting.hour = 22;
    Waterfall w;
    w.OnTime = 3;
    float light[3];
    w.EvaluateLight(light);
    // With no effect chosen the light is the plain colour of the temperature. This is the
    // reference that the pulse below is measured against.
    const float still = ColorOfTemperature(6500)[1];
    EXPECT_NEAR(light[1], still, 1e-5f);
    w.Effect = 2;
    w.EffectSpeed = 100;
    // With speed 100, v equals the time, pi / 4. Then sin(pi / 2) / 2 + 1/2 = 1, so the pulse's
    // peak equals the steady light.
    clock.now = kPi / 4;
    w.EvaluateLight(light);
    EXPECT_NEAR(light[1], still, 1e-4f) << "the pulse's peak at a quarter pi";
    // The clock still reads pi / 4 here, so a drop to half can come only from the edit state: v =
    // 0 gives sin(0) / 2 + 1/2 = 0.5.
    w.BeginEdit();
    w.EvaluateLight(light);
    w.EndEdit();
    EXPECT_NEAR(light[1], still / 2, 1e-4f) << "dragged: the phase of time 0";
}

// The model's own sprays take the waterfall's light as its water does; a plan render leaves
// them as they were.
TEST(WaterfallLightTest, TheModelsSpraysTakeTheLight)
{
    BuildColorTemperatureTable();
    auto* spray = static_cast<ParticleEmitter*>(ObjectTable::CreateControl(ClassIds::ParticleEmitter));
    ASSERT_NE(spray, nullptr);
    Waterfall w;
    w.OnTime = 3;
    // The waterfall refers to its spray by handle, not by pointer. Draw has to look the emitter up
    // before it can set lightColor on it.
    w.effects.push_back(spray->Handle());
    {
        // The inner block ends the plan render before the next one is made current. The hour and
        // the switch are the same in both blocks, so the kind of render alone explains why the
        // spray stays dark here.
        CurrentRender plan(1, 1);
        plan.Context().lighting.hour = 22;
        w.Draw();
    }
    EXPECT_EQ(spray->lightColor[1], 0.0f);
    {
        CurrentRender render(2, 1);
        render.Context().lighting.hour = 22;
        w.Draw();
    }
    const std::array<float, 3>& white = ColorOfTemperature(6500);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(spray->lightColor[i], white[i], 1e-5f) << i;
    // The handle is dropped before the emitter is destroyed, so the waterfall no longer refers to
    // it when it goes out of scope itself.
    w.effects.clear();
    ObjectTable::DestroyControl(spray);
}

TEST(WaterfallKeysTest, LightingKeysFollowTheModelsAndReadBackTheSame)
{
    Waterfall w;
    w.OnTime = 2;
    // The file holds the colour with its red and blue bytes exchanged: 0xFF0000FF in memory is
    // written as 4294901760, which is 0xFFFF0000. Loading exchanges them back, so the member ends
    // up with its first value.
    w.Color = 0xFF0000FFu;
    w.Brightness = 40;
    w.Temperature = 3000;
    w.Effect = 4;
    w.EffectSpeed = 250;
    w.EffectOffset = 1.5f;
    PersistStream out;
    w.Save(out);
    const std::wstring text = out.Text();
    size_t at = text.find(L"Version=");
    ASSERT_NE(at, std::wstring::npos);
    // Each search starts where the last key was found, so the loop checks the order of the keys as
    // well as their presence. They must follow the Version key in just this order.
    for (const wchar_t* key : {L"OnTime=2", L"Color=4294901760", L"Brightness=40", L"Temperature=3000", L"Effect=4",
                               L"EffectSpeed=250", L"EffectOffset=1.5"}) {
        const size_t next = text.find(key, at);
        ASSERT_NE(next, std::wstring::npos) << std::string(key, key + wcslen(key));
        at = next;
    }
    Waterfall back;
    // Set before loading to show that Load overwrites it: the flag is false afterwards, although
    // the new object held true.
    back.alignToTerrain = true;
    PersistStream in{std::wstring_view(text)};
    back.Load(in);
    PersistStream settled;
    back.Save(settled);
    EXPECT_EQ(back.Color, 0xFF0000FFu);
    EXPECT_EQ(back.OnTime, 2);
    EXPECT_EQ(back.Effect, 4);
    EXPECT_FLOAT_EQ(back.EffectOffset, 1.5f);
    EXPECT_FALSE(back.alignToTerrain);
    // The stability check compares the second save with the third, not with the first text. What
    // has been loaded and saved once must come through another load and save unchanged.
    Waterfall twice;
    PersistStream reread{std::wstring_view(settled.Text())};
    twice.Load(reread);
    PersistStream again;
    twice.Save(again);
    EXPECT_EQ(again.Text(), settled.Text());
}

TEST(WaterfallKeysTest, NoColorKeyLoadsWhiteAndTheFountainAddsItsVersion)
{
    Waterfall w;
    // A colour other than white, so that the check shows Load putting in the default for a missing
    // key and not keeping the value from before.
    w.Color = 0xFF00FF00u;
    PersistStream in{std::wstring_view(L"OnTime=1\r\n")};
    w.Load(in);
    EXPECT_EQ(w.Color, 0xFFFFFFFFu);
    EXPECT_EQ(w.OnTime, 1);

    Fountain f;
    PersistStream out;
    f.Save(out);
    const std::wstring text = out.Text();
    // The fountain writes its own Version=101 right after the last lighting key, where the
    // waterfall's keys end. The two texts are searched as one string, so nothing may be written
    // between them.
    EXPECT_NE(text.find(L"EffectOffset=0\r\nVersion=101"), std::wstring::npos);
    Fountain back;
    PersistStream read{std::wstring_view(text)};
    back.Load(read);
    PersistStream settled;
    back.Save(settled);
    Fountain twice;
    PersistStream reread{std::wstring_view(settled.Text())};
    twice.Load(reread);
    PersistStream again;
    twice.Save(again);
    EXPECT_EQ(again.Text(), settled.Text());
}

TEST(WaterfallDefaultsTest, ClassTablesHoldTheirRowsAndStayApart)
{
    // Both tables are filled before either is read, so a row that one class wrote into the other's
    // table would show in the checks below.
    Waterfall::InitDefaultProps();
    Fountain::InitDefaultProps();
    const PropList& w = Waterfall::DefaultProps();
    ASSERT_GT(w.size(), 0u);
    EXPECT_EQ(w[0].id, 26);
    EXPECT_EQ(w.ValueOf(26), L"Add Waterfall");
    ASSERT_TRUE(w.Find(13));
    EXPECT_EQ(w.ValueOf(13), L"data\\waterfall\\waterfall44.bfm");
    // Row 13 carries the class id in int1: 129 for the waterfall and 51 for the fountain, the same
    // numbers their tools return from GetClassId.
    EXPECT_EQ(w.Find(13)->int1, 129);
    EXPECT_EQ(w.Find(13)->int2, 0);
    EXPECT_TRUE(w.Find(16));
    EXPECT_FALSE(w.Find(15));
    EXPECT_EQ(w.ValueOf(27), L"Lighting");
    const struct
    {
        int id;
        const wchar_t* value;
    } rows[] = {{28, L"0"}, {29, L"4294967295"}, {30, L"100"}, {31, L"6500"}, {32, L"0"}, {33, L"100"}, {34, L"0"}};
    // Values are compared as numbers, so 100 and 100.000000 count as equal. A double holds
    // 4294967295, the white of row 29, exactly.
    for (const auto& r : rows) {
        ASSERT_TRUE(w.Find(r.id)) << r.id;
        EXPECT_DOUBLE_EQ(std::wcstod(w.ValueOf(r.id).c_str(), nullptr), std::wcstod(r.value, nullptr)) << r.id;
    }
    // A reference to the class table itself, not a copy. The edit of row 28 below therefore
    // changes what other code in the process sees until it is put back.
    PropList& f = Fountain::DefaultProps();
    EXPECT_EQ(f.ValueOf(26), L"Add Fountain");
    EXPECT_EQ(f.ValueOf(13), L"data\\fountain\\Fountain5.bfm");
    EXPECT_EQ(f.Find(13)->int1, 51);
    // A new fountain lighting default is the next fountain's, not the next waterfall's.
    f.Find(28)->value = L"3";
    Fountain nextFountain;
    Waterfall nextWaterfall;
    // Each object is set up from its own class's table. Row 28 becomes OnTime, so the edited 3
    // must reach the fountain while the waterfall keeps 0.
    Waterfall::SetupFromDefaults(nextFountain, L"", {0, 0, 0}, 0, f);
    Waterfall::SetupFromDefaults(nextWaterfall, L"", {0, 0, 0}, 0, w);
    EXPECT_EQ(nextFountain.OnTime, 3);
    EXPECT_EQ(nextWaterfall.OnTime, 0);
    // Puts the shared table back, so that tests run later in the same process meet the usual
    // default.
    f.Find(28)->value = L"0";
}

TEST(WaterfallMarkerTest, NamesGiveSheetsAndCorners)
{
    // A marker is a prefix in either case, a sheet number, an underscore and a corner. A missing
    // corner reads as 0, as in wf3_, while a missing sheet number or underscore spoils the form.
    // Corner 4 passes and 7 does not. A number too long for an int stops at 2147483647 and does
    // not wrap.
    const struct
    {
        const wchar_t* name;
        bool form;
        int sheet, corner;
    } cases[] = {
        {L"waterfall0_3", true, 0, 3}, {L"wf12_2", true, 12, 2},    {L"WF12_4", true, 12, 4},
        {L"wf3_7", false, 3, 7},       {L"waterfall", false, 0, 0}, {L"wf3", false, 3, 0},
        {L"wf_2", false, 0, 0},        {L"wf3_", true, 3, 0},       {L"wf99999999999_2", true, 2147483647, 2},
        {L"wf2_99999999999", false, 2, 2147483647},
    };
    for (const auto& c : cases) {
        // No row expects -5, so an output that the parser left unwritten for a well-formed name
        // would fail the comparison.
        int sheet = -5, corner = -5;
        const bool form = ParseSheetMarker(c.name, sheet, corner);
        EXPECT_EQ(form, c.form) << std::string(c.name, c.name + wcslen(c.name));
        if (form) {
            EXPECT_EQ(sheet, c.sheet);
            EXPECT_EQ(corner, c.corner);
        }
    }
}

TEST(WaterfallMarkerTest, FourCornersMakeASheetAndMirrorsSwapThem)
{
    Waterfall w;
    // Each corner's x is its own number, so the checks below can tell which marker ended up in
    // which corner of the sheet.
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_TRUE(w.HandleModelPart(L"waterfall3_" + std::to_wstring(corner), {float(corner), 0, 0}, nullptr));
    // Sheet number 3 makes the partial list grow to four entries, 0 to 3. Only the entry with its
    // four corners placed becomes a sheet.
    ASSERT_EQ(w.sheets.size(), 1u) << "the empty entries 0 to 2 make nothing";
    EXPECT_EQ(w.partialSheets.size(), 4u);
    EXPECT_FLOAT_EQ(w.sheets[0].c2.x, 2);
    // Corner 4 has a valid form, so the marker is reported as handled, yet it adds no sheet. The
    // same holds for the sheet numbers of 1000 and more below: the part is consumed and nothing is
    // stored.
    EXPECT_TRUE(w.HandleModelPart(L"wf1_4", {}, nullptr));
    EXPECT_TRUE(w.HandleModelPart(L"wf1000_0", {}, nullptr));
    EXPECT_TRUE(w.HandleModelPart(L"wf99999999999_2", {}, nullptr));
    EXPECT_EQ(w.partialSheets.size(), 4u) << "sheets of 1000 or more take no room";
    EXPECT_EQ(w.sheets.size(), 1u);

    Waterfall m;
    // Mirroring exchanges the two ends of the lip and the two ends of the foot: marker 0 goes to
    // c1 and 1 to c0, marker 2 to c3 and 3 to c2. The x values 0 to 3 show this below.
    m.mirror = true;
    for (int corner = 0; corner < 4; ++corner)
        m.HandleModelPart(L"wf0_" + std::to_wstring(corner), {float(corner), 0, 0}, nullptr);
    ASSERT_EQ(m.sheets.size(), 1u);
    EXPECT_FLOAT_EQ(m.sheets[0].c1.x, 0);
    EXPECT_FLOAT_EQ(m.sheets[0].c0.x, 1);
    EXPECT_FLOAT_EQ(m.sheets[0].c3.x, 2);
    EXPECT_FLOAT_EQ(m.sheets[0].c2.x, 3);
}

// A marker beyond any model (a damaged file's, at infinity) places no sheet and no nozzle: the
// water built from it had bounds that were no numbers.
TEST(WaterfallMarkerTest, MarkersBeyondReachPlaceNothing)
{
    // Infinity, a value that is not a number, and a finite one that is merely too large. The last
    // shows that a test for finiteness alone would not be enough.
    const float far[] = {INFINITY, std::nanf(""), 2e6f};
    for (float v : far) {
        Waterfall w;
        // One coordinate of corner 2 is bad and the other three corners are good, which is still
        // enough to keep the sheet from being made. The marker counts as handled all the same, so
        // the return value stays true.
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_TRUE(w.HandleModelPart(L"wf0_" + std::to_wstring(corner),
                                          {float(corner), 0, corner == 2 ? v : 0}, nullptr));
        EXPECT_TRUE(w.sheets.empty()) << v;
        Fountain f;
        // The bad value is in y for the first nozzle and in x for the second, so the check has to
        // cover more than one axis.
        f.HandleModelPart(L"gusher", {0, v, 0}, nullptr);
        f.HandleModelPart(L"wf3", {v, 0, 0}, nullptr);
        EXPECT_TRUE(f.nozzles.empty()) << v;
    }
}

TEST(WaterfallMarkerTest, FountainNozzleKinds)
{
    Fountain f;
    // A name that fails as a sheet marker can still be a nozzle: wf3 has no corner and
    // waterfall3_7 has one out of range, so both give kind 0. The name waterfall3_1 is a proper
    // sheet corner and gives no nozzle. Prefixes match in either case, and trailing digits do no
    // harm.
    const struct
    {
        const wchar_t* name;
        int kind; // -1: no nozzle
    } cases[] = {{L"waterfall", 0}, {L"wf3", 0}, {L"waterfall3_7", 0}, {L"waterfall3_1", -1},
                 {L"BELL2", 1},     {L"trumpet", 2}, {L"gusher", 3},     {L"bubbler1", 3}};
    for (const auto& c : cases) {
        // The nozzles pile up in the fountain from one marker to the next, so the list is emptied
        // to let each row count its own.
        f.nozzles.clear();
        f.HandleModelPart(c.name, {1, 2, 3}, nullptr);
        if (c.kind < 0) {
            EXPECT_TRUE(f.nozzles.empty());
        } else {
            ASSERT_EQ(f.nozzles.size(), 1u) << std::string(c.name, c.name + wcslen(c.name));
            EXPECT_EQ(f.nozzles[0].kind, c.kind);
        }
    }
}

// A sheet whose lip runs along x at height h, falling along +z by the fall vector.
WaterfallSheetSizing Sized(float lip, float fallLength, float lipEdge = -1)
{
    const float edge = lipEdge < 0 ? lip : lipEdge;
    const Vec3 c0{0, 0, 0}, c1{edge, 0, 0};
    // The corners run round the sheet: c0 to c1 is the lip, c2 lies below c1 and c3 below c0.
    // SizeWaterfallSheet takes them in that order.
    const Vec3 c3{0, 0, fallLength}, c2{edge, 0, fallLength};
    (void)lip;
    return SizeWaterfallSheet(c0, c1, c2, c3, 1);
}

TEST(WaterfallSizingTest, SpacingColumnsAndClingFollowTheCorners)
{
    // The reach is 1.5 times the fall vector, 45 for 30. These spacings fit a sixteenth of the
    // reach with a cap of 2: a fall of 12 reaches 18 and gives 18 / 16 = 1.125, while 45 / 16
    // would be 2.8 and gives 2.
    EXPECT_FLOAT_EQ(Sized(100, 12).spacing, 1.125f);
    EXPECT_FLOAT_EQ(Sized(100, 30).spacing, 2.0f);
    // A lip of 100 at spacing 2 has 50 gaps and so 51 columns. A lip of 4 would have 3 and is
    // raised to 6; one of 1000 would have 501 and is held at 64.
    EXPECT_EQ(Sized(100, 30).columns, 51);
    EXPECT_EQ(Sized(4, 30).columns, 6);
    EXPECT_EQ(Sized(1000, 30).columns, 64);
    // The two lips lie on either side of 12, where the cling changes from 1.5 to 6. At spacing
    // 1.125 that makes 1.5 / 1.125 = 1.3, one step, and 6 / 1.125 = 5.3, five steps.
    const WaterfallSheetSizing shortLip = Sized(11.9f, 12);
    EXPECT_FLOAT_EQ(shortLip.cling, 1.5f);
    EXPECT_EQ(shortLip.clingSteps, 1);
    const WaterfallSheetSizing longLip = Sized(12, 12);
    EXPECT_FLOAT_EQ(longLip.cling, 6.0f);
    EXPECT_EQ(longLip.clingSteps, 5);
    EXPECT_FLOAT_EQ(Sized(100, 30).reach, 45.0f);
}

TEST(WaterfallSizingTest, GravityByTheSlopeAndTheFlowScale)
{
    const Vec3 c0{0, 0, 0}, c1{24, 0, 0};
    // These complete a unit vector whose downward part is 0.95 or 0.85, so each fall vector below
    // is 100 long and differs from the other in slope alone.
    const float s95 = std::sqrt(1 - 0.95f * 0.95f), s85 = std::sqrt(1 - 0.85f * 0.85f);
    // Gravity is divided by the flow scale. The steep fall has -1, and -1 / 0.5 = -2; the gentler
    // one has -0.5, and -0.5 / 0.5 = -1. The level fall further down also has -0.5, which a scale
    // of 0.01 turns into -50.
    EXPECT_FLOAT_EQ(SizeWaterfallSheet(c0, c1, {24, -95, s95 * 100}, {0, -95, s95 * 100}, 0.5f).gravity, -2.0f);
    EXPECT_FLOAT_EQ(SizeWaterfallSheet(c0, c1, {24, -85, s85 * 100}, {0, -85, s85 * 100}, 0.5f).gravity, -1.0f);
    // The scale is the third argument over the second, kept between 0.01 and 10: 1 / 1000 is
    // raised to 0.01, and 50 / 1 is lowered to 10. With the flag set it is 1 whatever the sizes.
    // The lower limit also keeps the division in the gravity from blowing up.
    EXPECT_FLOAT_EQ(WaterfallFlowScale(false, 1000, 1), 0.01f);
    EXPECT_FLOAT_EQ(SizeWaterfallSheet(c0, c1, {24, 0, 30}, {0, 0, 30}, WaterfallFlowScale(false, 1000, 1)).gravity,
                    -50.0f);
    EXPECT_FLOAT_EQ(WaterfallFlowScale(false, 1, 50), 10.0f);
    EXPECT_FLOAT_EQ(WaterfallFlowScale(true, 1000, 1), 1.0f);
    EXPECT_FLOAT_EQ(WaterfallFlowScale(false, 0, 10), 1.0f) << "no width gives no ratio";
    EXPECT_FLOAT_EQ(WaterfallFlowScale(false, NAN, 10), 1.0f);
}

TEST(NozzleSizingTest, RadiusSpacingAndColumnsByTheBox)
{
    // The radius is half the wider side and at least 1, so a box 1 wide gets 1 and not 0.5.
    // Columns follow the circumference over the spacing, between 16 and 64: radius 5 gives 31.4
    // and so 32, radius 2 gives 12.6 and so 16, and radius 100 at spacing 3 gives 209 and so 64.
    const struct
    {
        float wide, radius, spacing;
        int columns;
    } cases[] = {{10, 5, 1, 32}, {4, 2, 1, 16}, {200, 100, 3, 64}, {1, 1, 1, 16}};
    for (const auto& c : cases) {
        // The z side is half the x side, so the expected radii hold only if the wider of the two
        // is taken.
        const NozzleSizing z = SizeNozzle({0, 0, 0, c.wide, 30, c.wide / 2});
        EXPECT_FLOAT_EQ(z.radius, c.radius) << c.wide;
        EXPECT_FLOAT_EQ(z.spacing, c.spacing) << c.wide;
        EXPECT_EQ(z.columns, c.columns) << c.wide;
    }
}

TEST(NozzleWaterTest, BellsFallAndTrumpsRiseBeforeTheyFall)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    // Nothing is ever hit, so the water runs its full path and the splash list must still be empty
    // at the end.
    host.pick = [](PickQuery&) { return false; };
    Fountain f;
    SplashList splashes;
    const Vec3 p{0, 100, 0};
    // The box is 24 wide, which gives a radius of 12, and the nozzle point sits at the middle of
    // its top. The 18 and the 12 in the column below are 1.5 radii and one radius.
    const Box3 box{-12, 0, -12, 12, 100, 12};
    std::unique_ptr<WaterSheet> bell = BuildNozzleWater(f, splashes, p, box, 1);
    ASSERT_TRUE(bell);
    const NozzleSizing z = SizeNozzle(box);
    EXPECT_EQ(NozzleBellRows(z), 37);
    std::vector<FallingWaterPoint> column;
    SplashPointList points;
    BuildBellColumn(column, 1, p, p + Vec3{0, 0, 12}, p.y - 18, 0, 0, 37, f, points);
    ASSERT_EQ(column.size(), 37u);
    EXPECT_NEAR(column.back().position.y, 82, 1e-3f) << "the ring 1.5 radii below";
    EXPECT_NEAR(column.back().position.z, 12, 1e-3f);
    // The top byte is the opacity, so the film has faded out completely at its last row. Row 18,
    // the middle of 0 to 36, is still fully opaque.
    EXPECT_EQ(column.back().colour >> 24, 0u);
    EXPECT_EQ(column[18].colour, 0xFF000000u) << "no foam in the first half";
    std::unique_ptr<WaterSheet> trump = BuildNozzleWater(f, splashes, p, box, 2);
    ASSERT_TRUE(trump);
    // The trumpet's water has to climb 6.75 above the nozzle at 100 before it falls. The 0.05
    // allows for a highest point that lies between two rows.
    EXPECT_GE(trump->bounds.maxY, 100 + 6.75f - 0.05f);
    EXPECT_FALSE(BuildNozzleWater(f, splashes, p, box, 3)) << "a bubbler makes no film";
    const NozzleSizing spout = SizeNozzle({-6, 0, -6, 6, 30, 6});
    EXPECT_EQ(NozzleSpoutRowLimit(spout, 30), 43);
    EXPECT_FLOAT_EQ(NozzleSpoutGravity(spout), -8.0f);
    EXPECT_TRUE(splashes.splashes.empty());
}

// A bubbler over water that another object holds: the splash lands in that water, none while the
// fountain is being dragged.
TEST(NozzleWaterTest, ABubblerSplashesIntoAnotherObjectsPool)
{
    const std::vector<WaterPoolVertex> v = {
        {-60, 10, -60, 0, 0}, {60, 10, -60, 1, 0}, {60, 10, 60, 1, 1}, {-60, 10, 60, 0, 1}};
    // Two triangles make the square, wound 0, 2, 1 and 0, 3, 2 so that both face upwards by the
    // right-hand rule.
    const std::vector<uint32_t> ix = {0, 2, 1, 0, 3, 2};
    WaterPool water(v.data(), 4, ix.data(), 6, Box3{-60, 10, -60, 60, 10, 60}, 2, 0xFFFFFFFFu, false);
    // The object gets an explicit handle. With an empty one, the check of the splash's target
    // could pass for a splash that had no target at all.
    Fountain other(ObjectHandle{7, 3}); // the object whose pool lies under the nozzle
    Fountain f;
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    // Counted so that the test shows the bubbler really asked the host what lies below it, and did
    // not come by its splash some other way.
    int picks = 0;
    host.pick = [&](PickQuery& q) {
        ++picks;
        q.Hit = true;
        q.HitPoint = {0, 10, 0};
        q.HitObject = &other;
        q.HitWater = static_cast<Water*>(&water);
        return true;
    };
    const Box3 box{-5, 40, -5, 5, 60, 5};
    SplashList splashes;
    EXPECT_FALSE(BuildNozzleWater(f, splashes, {0, 50, 0}, box, 3));
    EXPECT_GT(picks, 0);
    ASSERT_EQ(splashes.splashes.size(), 1u);
    ASSERT_NE(other.Handle(), ObjectHandle());
    EXPECT_EQ(splashes.splashes[0]->target, other.Handle());
    EXPECT_NE(splashes.splashes[0]->rippleId, 0u);

    // A fresh list with the same nozzle and the same pick, so the edit state is the one difference
    // from the call that made a splash.
    SplashList dragged;
    f.BeginEdit();
    EXPECT_FALSE(BuildNozzleWater(f, dragged, {0, 50, 0}, box, 3));
    f.EndEdit();
    EXPECT_TRUE(dragged.splashes.empty()) << "none while dragged";
}

TEST(WaterfallBuildTest, AnUnchangedWaterfallBuildsTheSameAndGivesTheGeneratorBack)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    host.pick = [](PickQuery&) { return false; };
    Waterfall w;
    SheetCorners s;
    s.c0 = {0, 60, 0};
    s.c1 = {48, 60, 0};
    s.c2 = {48, 40, 20};
    s.c3 = {0, 40, 20};
    w.sheets.push_back(s);
    // A known seed, so that both builds start from the same state and any random draw left behind
    // in the generator shows at once.
    RandomSeed = 4242;
    w.BuildWater();
    EXPECT_EQ(RandomSeed, 4242u);
    ASSERT_EQ(w.water.elements.size(), 1u);
    const Box3 first = w.water.elements[0]->bounds;
    // The second build replaces the sheet and does not add to it, so there is still one element.
    // The bounds are compared without tolerance, because the same draws must give the very same
    // floats.
    w.BuildWater();
    EXPECT_EQ(RandomSeed, 4242u);
    ASSERT_EQ(w.water.elements.size(), 1u);
    const Box3 second = w.water.elements[0]->bounds;
    EXPECT_EQ(first.minY, second.minY);
    EXPECT_EQ(first.maxZ, second.maxZ);
    EXPECT_FALSE(w.waterNeeded);
}

TEST(WaterfallBuildTest, ColumnsStopAtTheirReachAndAlwaysHoldTwoPoints)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    host.pick = [](PickQuery&) { return false; };
    std::vector<FallingWaterPoint> path;
    std::vector<SplashPoint> hits;
    SplashPointList points;
    // The reach here is 0.5 and the spacing 2, so the column ends before its first full step. It
    // still gets two points, which keeps it usable as a strip, and its last point is transparent.
    TraceSheetColumn(path, hits, points, {0, 50, 0}, {0, 0, 1}, -0.5f, 2, 0, 0, 0.5f, false, 50, 1.5f, 256);
    ASSERT_EQ(path.size(), 2u) << "reach below one spacing still gives two equal points";
    EXPECT_EQ(path[0].position.z, path[1].position.z);
    EXPECT_EQ(path.back().colour >> 24, 0u);
    TraceSheetColumn(path, hits, points, {0, 50, 0}, {0, 0, 1}, -0.5f, 2, 0, 0, 40, false, 50, 1.5f, 256);
    EXPECT_GT(path.size(), 2u);
    // The column starts at x = z = 0, so the horizontal distance from the origin is the distance
    // travelled from the lip. The height does not count towards the reach.
    for (const FallingWaterPoint& p : path)
        EXPECT_LE(std::hypot(p.position.x, p.position.z), 40.0f);
    // The top byte is the opacity: 0 at the lip and full at the next point, so the water fades in
    // over the first spacing while the other bytes stay the same.
    EXPECT_EQ(path[0].colour, 0x00FF2000u);
    EXPECT_EQ(path[1].colour, 0xFFFF2000u);
}

// A sheet poured from 60 in onto a pool at 10 in: only a fall longer than 16 in splashes where it
// lands, and none while the waterfall is dragged.
TEST(WaterfallBuildTest, OnlyAFallLongerThanSixteenInchesSplashes)
{
    const std::vector<WaterPoolVertex> v = {
        {-200, 10, -200, 0, 0}, {200, 10, -200, 1, 0}, {200, 10, 200, 1, 1}, {-200, 10, 200, 0, 1}};
    const std::vector<uint32_t> ix = {0, 2, 1, 0, 3, 2};
    WaterPool pool(v.data(), 4, ix.data(), 6, Box3{-200, 10, -200, 200, 10, 200}, 2, 0xFFFFFFFFu, false);
    Fountain holder(ObjectHandle{9, 4});
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    host.pick = [&](PickQuery& q) {
        // A positive product means that both ends lie on the same side of the water at height 10.
        // The second test catches a level segment lying in the plane itself, where the product is
        // 0 and the division below would be by zero.
        if ((q.Start.y - 10) * (q.End.y - 10) > 0 || q.Start.y == q.End.y)
            return false;
        // The fraction of the segment at which it meets the water: from height 12 down to 8 it is
        // (12 - 10) / (12 - 8) = 0.5, the midpoint.
        const float t = (q.Start.y - 10) / (q.Start.y - q.End.y);
        q.Hit = true;
        q.HitPoint = q.Start + (q.End - q.Start) * t;
        q.HitNormal = {0, 1, 0};
        q.HitObject = &holder;
        q.HitWater = static_cast<Water*>(&pool);
        return true;
    };
    // The limit of 16 applies to the length of the fall vector between the corners, not to the
    // drop onto the pool, which is 50 from the lip in each row. A length of exactly 16 makes no
    // splash.
    const struct
    {
        float fall;
        bool dragged;
        bool splashes;
    } cases[] = {{16, false, false}, {16.1f, false, true}, {16.1f, true, false}, {30, false, true}};
    for (const auto& c : cases) {
        Waterfall w;
        if (c.dragged)
            w.BeginEdit();
        // The lip 24 in long at 60 in, the fall vector out and down, c.fall long.
        const Vec3 c0{0, 60, 0}, c1{24, 60, 0}, fall{0, -0.6f * c.fall, 0.8f * c.fall};
        SplashList splashes;
        std::unique_ptr<WaterSheet> sheet = BuildWaterfallSheet(w, splashes, c0, c1, c1 + fall, c0 + fall, 1);
        // The edit is closed before the assertions, because a failed ASSERT leaves the test at
        // once and would skip it.
        if (c.dragged)
            w.EndEdit();
        ASSERT_TRUE(sheet) << c.fall;
        EXPECT_EQ(!splashes.splashes.empty(), c.splashes) << c.fall << (c.dragged ? " dragged" : "");
        for (const std::unique_ptr<WaterSplash>& splash : splashes.splashes)
            EXPECT_EQ(splash->target, holder.Handle());
    }
}

// Every model asked for is a box 60 wide, 30 high and 20 deep.
struct BoxModels : FakeDesignHost
{
    // The host owns the models it hands out and gives callers bare pointers. It must therefore
    // outlive the objects that use them, which is why the tests declare it first.
    std::vector<std::unique_ptr<Model>> handed;
    Model* LoadModelCopy(const std::wstring& path) override
    {
        auto model = std::make_unique<Model>(path);
        model->ResetParts();
        std::vector<MeshVertex> v(4);
        v[0].position = {-30, 0, -10};
        v[1].position = {30, 0, -10};
        v[2].position = {30, 30, 10};
        v[3].position = {-30, 30, 10};
        // One slanted rectangle is enough: its four corners span the whole box, and the sizing
        // under test needs just the bounds.
        model->Root()->AddMeshes({CreateModelMesh(Material(), {0, 1, 2, 0, 2, 3}, v, true)});
        // No file is read here, so the loaded flag is set by hand.
        model->flags |= Model::Loaded;
        model->MarkChanged();
        handed.push_back(std::move(model));
        return handed.back().get();
    }
};

// The smallest owner that can tell an object which file version its design has. The object and
// filter lists stay empty, and the notifications do nothing.
struct DesignOfVersion : ObjectListOwner
{
    explicit DesignOfVersion(int version) { fileVersion = version; }
    void AddDirtyBounds(Object*) override {}
    void OnSelectionChanged() override {}
    const std::vector<Object*>& Objects() const override { return objects; }
    const std::vector<uint32_t>& ObjectFilters() const override { return filters; }
    std::vector<Object*> objects;
    std::vector<uint32_t> filters;
};

TEST(WaterfallKeysTest, OldDesignsSizeSpillwaysAndSpraysByTheirWidth)
{
    BoxModels host;
    ScopedHost<DesignHost> guard{host};
    // The path and the version decide together. A spillway from version 514 is sized in proportion
    // and one from 515 is not, and waterfall44 or Fountain5 keep their written sizes even at 514.
    // SPILLWAY in capitals shows that case does not matter.
    const struct
    {
        int version;
        const wchar_t* path;
        bool fountain;
        bool proportional;
    } cases[] = {
        {514, L"data\\waterfall\\SPILLWAY.bfm", false, true},
        {1514, L"data\\waterfall\\Flowing Water.bfm", false, true},
        {515, L"data\\waterfall\\spillway.bfm", false, false},
        {514, L"data\\waterfall\\waterfall44.bfm", false, false},
        {514, L"data\\fountain\\water spray.bfm", true, true},
        {514, L"data\\fountain\\Fountain5.bfm", true, false},
    };
    for (const auto& c : cases) {
        DesignOfVersion design(c.version);
        std::unique_ptr<Waterfall> w = c.fountain ? std::make_unique<Fountain>() : std::make_unique<Waterfall>();
        // The owner and the list state are set before Load, because the version that decides the
        // sizing belongs to the design and not to the text being read.
        w->SetListOwner(&design);
        w->SetStateBits(Object::StateInList, true);
        // The width of 120 is twice the box's 60, so in proportion the height becomes 2 x 30 = 60
        // and the depth 2 x 20 = 40. Aspect=0 shows that the even scaling comes from the
        // old-design rule and not from the file's own flag.
        const std::wstring text = std::wstring(L"Path=") + c.path + L"\r\nSize=120,10,10\r\nAspect=0\r\n";
        PersistStream in{std::wstring_view(text)};
        w->Load(in);
        const std::string name(c.path, c.path + wcslen(c.path));
        EXPECT_FLOAT_EQ(w->size.x, 120) << name;
        EXPECT_FLOAT_EQ(w->size.y, c.proportional ? 60 : 10) << name << " " << c.version;
        EXPECT_FLOAT_EQ(w->size.z, c.proportional ? 40 : 10) << name << " " << c.version;
        EXPECT_FALSE(w->scaleEvenly) << "the aspect is put back";
        // The object is taken out of the list state and loses its owner while the design is still
        // alive, undoing the two calls above in reverse order.
        w->SetStateBits(Object::StateInList, false);
        w->SetListOwner(nullptr);
    }
}

} // namespace

namespace {

using FountainBasinTest = DesignFixture;

// A fountain's basin holds still water beside the falling water, and keeps it when the falling
// water is built again.
TEST_F(FountainBasinTest, TheBasinsWaterStaysWhenTheFallingWaterIsBuilt)
{
    ClockHost host;
    ScopedHost<RenderHost> guard{host};
    host.pick = [](PickQuery&) { return false; };
    TempFolder folder;
    Model model(L"made");
    model.ResetParts();
    auto* basin = new Part(L"fx_pool", &model);
    Mesh mesh;
    // A level square 48 by 48 at height 10 with its normal upwards. The pool's bounds below are
    // checked against these numbers.
    mesh.AddFanWithNormal({{-24, 10, -24}, {-24, 10, 24}, {24, 10, 24}, {24, 10, -24}}, {0, 1, 0}, kIdentityMatrix);
    std::vector<ModelMesh*> made;
    Material blue;
    blue.SetShader(MeshShader);
    blue.SetColor(0.2f, 0.4f, 0.9f, 1);
    mesh.Finish(made, blue, true, true);
    basin->AddMeshes(made);
    model.Root()->AddChild(basin);
    const std::wstring path = (folder / "basin fountain.bfm").wstring();
    // The model is written to a real file because Setup takes a path. The basin thus passes
    // through saving and loading before it becomes water.
    ASSERT_TRUE(model.WriteFile(path, nullptr));

    Fountain fountain;
    fountain.Setup(path, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, false, false, true);
    fountain.Rebuild();
    fountain.BuildWater();
    // The cast reaches the water list of the Accessory base, where the basin's pool is kept. The
    // falling water is kept in a list of its own, which BuildWater fills again.
    const WaterList& still = static_cast<Accessory&>(fountain).water;
    ASSERT_EQ(still.elements.size(), 1u);
    const auto* pool = dynamic_cast<const WaterPool*>(still.elements[0].get());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->effect, 2);
    EXPECT_NEAR(pool->bounds.minY, 10, 1e-3f);
    EXPECT_NEAR(pool->bounds.maxX - pool->bounds.minX, 48, 1e-3f);
    fountain.BuildWater();
    // The pool must survive the second build as the same object, since the pointer taken above is
    // used once more on the next line.
    EXPECT_EQ(still.elements.size(), 1u);
    EXPECT_NEAR(fountain.GetCullBounds().minX, pool->bounds.minX, 1e-3f);
}

// In a walkthrough waterfalls closer than 240 share one sound; the sounds go when it stops.
TEST_F(FountainBasinTest, WaterfallsCloseTogetherShareOneSoundInTheWalkthrough)
{
    struct SoundHost : BoxModels
    {
        // Hands the fixture's scene to code that asks the host for the open design, so the sounds
        // started below appear in this scene's effect list.
        explicit SoundHost(Scene* open) : open(open) {}
        Scene* OpenDesign() override { return open; }
        Scene* open;
    } design(scene);
    ScopedHost<DesignHost> guard{design};
    // The sound's definition is put into the library by name before a walkthrough starts, so that
    // the waterfalls have something to make their sound from.
    scene->GetEffectLibrary().AddDefinition(L"sound_waterfall_slow", L"Sound");
    const struct
    {
        float apart;
        size_t sounds;
    } cases[] = {{200, 1}, {300, 2}};
    for (const auto& c : cases) {
        std::vector<Waterfall*> falls;
        for (float x : {0.0f, c.apart}) {
            auto* fall = static_cast<Waterfall*>(App::CreateControl(ClassIds::Waterfall));
            ASSERT_NE(fall, nullptr);
            fall->Setup(L"data\\waterfall\\waterfall44.bfm", {x, 0, 0}, {60, 30, 20}, {0, 0, 0}, 0, false, false,
                        true);
            scene->AddObject(fall);
            fall->Rebuild();
            falls.push_back(fall);
        }
        // The scene may already hold effects, so the sounds are counted as the growth over this
        // number.
        const size_t before = scene->GetEffectList().size();
        for (Waterfall* fall : falls)
            fall->StartWalkthrough();
        EXPECT_EQ(scene->GetEffectList().size() - before, c.sounds) << c.apart << " apart";
        for (Waterfall* fall : falls)
            fall->StopWalkthrough();
        // The stopped sounds are only marked for deletion at first. Without this call they could
        // still be in the effect list when it is counted.
        App::DeletePendingControls();
        EXPECT_EQ(scene->GetEffectList().size(), before) << "released at the stop";
        // Clears the scene for the next row, where a waterfall left behind could share its sound
        // and spoil the count.
        for (Waterfall* fall : falls)
            scene->RemoveObject(fall);
    }
}

// The material list counts each waterfall and fountain once under "Water Features".
TEST_F(FountainBasinTest, TheMaterialListCountsEachFallAndFountainOnce)
{
    BoxModels models;
    ScopedHost<DesignHost> guard{models};
    auto* fall = static_cast<Waterfall*>(App::CreateControl(ClassIds::Waterfall));
    auto* fountain = static_cast<Fountain*>(App::CreateControl(ClassIds::Fountain));
    ASSERT_TRUE(fall && fountain);
    fall->Setup(L"data\\waterfall\\waterfall44.bfm", {0, 0, 0}, {60, 30, 20}, {0, 0, 0}, 0, false, false, true);
    fountain->Setup(L"data\\fountain\\Fountain5.bfm", {200, 0, 0}, {60, 30, 20}, {0, 0, 0}, 0, false, false,
                    true);
    scene->AddObject(fall);
    scene->AddObject(fountain);
    MatList list;
    scene->BuildMaterialList(list);
    // Points into list.groups, so the list must not change while it is in use. It stays null if
    // the category is missing, which the assertion catches before the items are read.
    const MatListGroup* water = nullptr;
    for (const MatListGroup& group : list.groups)
        if (group.category == L"Water Features")
            water = &group;
    ASSERT_NE(water, nullptr);
    int falls = 0, fountains = 0;
    for (const MatListItem& item : water->items) {
        // Each comparison adds 1 or 0. A feature listed twice would raise its count, and two
        // features merged into one item would raise the quantity, so both ways of counting wrong
        // are covered.
        falls += item.name == L"Waterfall";
        fountains += item.name == L"Fountain";
        EXPECT_FLOAT_EQ(item.quantity, 1);
    }
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(fountains, 1);
    scene->RemoveObject(fall);
    scene->RemoveObject(fountain);
}

TEST(WaterfallToolTest, ToolsPanelsAndHelpTopics)
{
    // MakeTool gives back a bare pointer that the test owns. The casts further down borrow from
    // these two holders and check that ids 58 and 59 give the right kinds of tool.
    std::unique_ptr<Tool> falls(MakeTool(58));
    std::unique_ptr<Tool> fountains(MakeTool(59));
    auto* waterfallTool = dynamic_cast<AddWaterfallTool*>(falls.get());
    auto* fountainTool = dynamic_cast<AddFountainTool*>(fountains.get());
    ASSERT_TRUE(waterfallTool);
    ASSERT_TRUE(fountainTool);
    EXPECT_EQ(waterfallTool->GetPromptId(), 1539);
    EXPECT_EQ(waterfallTool->GetClassId(), 129);
    EXPECT_EQ(fountainTool->GetPromptId(), 1512);
    EXPECT_EQ(fountainTool->GetClassId(), 51);
    EXPECT_EQ(fountainTool->GetDefaults()->ValueOf(26), L"Add Fountain");

    WaterfallPropDlg defaults;
    // The dialog edits the table it is given, while the tool hands out a const one, so the const
    // is cast away. Opened on the defaults the dialog has help topic 842, and opened on a selected
    // waterfall 843.
    defaults.InitForDefaults(const_cast<PropList*>(waterfallTool->GetDefaults()), 129);
    EXPECT_EQ(defaults.HelpTopic(), 842);
    FountainPropDlg fountainDefaults;
    fountainDefaults.InitForDefaults(const_cast<PropList*>(fountainTool->GetDefaults()), 51);
    EXPECT_EQ(fountainDefaults.HelpTopic(), 844);
    Waterfall w;
    Fountain f;
    std::vector<Object*> one{&w};
    WaterfallPropDlg selected;
    selected.InitForSelection(one);
    EXPECT_EQ(selected.HelpTopic(), 843);
    std::vector<Object*> other{&f};
    FountainPropDlg fountainSelected;
    fountainSelected.InitForSelection(other);
    EXPECT_EQ(fountainSelected.HelpTopic(), 845);

    // The panel's rows: the waterfall's title and model row, no terrain rows, the light's.
    PropList rows;
    f.ListProperties(rows);
    // The fountain's own title and model folder replace the waterfall's in the rows it shares with
    // it. The lighting block, its heading 27 and the seven settings up to 34, is the same in both
    // classes.
    EXPECT_EQ(rows[0].id, 26);
    EXPECT_EQ(rows.ValueOf(26), L"Fountain");
    EXPECT_EQ(rows.Find(13)->params, L"Model");
    EXPECT_EQ(rows.Find(13)->extra1, L"data\\fountain\\");
    EXPECT_EQ(rows.Find(13)->int2, 25);
    EXPECT_FALSE(rows.Find(14));
    EXPECT_FALSE(rows.Find(15));
    for (int id = 27; id <= 34; ++id)
        EXPECT_TRUE(rows.Find(id)) << id;
    int nameId = 0;
    w.GetDescription(nameId);
    EXPECT_EQ(nameId, 6484);
    f.GetDescription(nameId);
    EXPECT_EQ(nameId, 6449);
}

TEST(WaterfallPropertyTest, OwnRowsReadAndWriteTheLight)
{
    Waterfall w;
    w.SetProperty(28, L"3");
    // This is 0xFF0000FF in decimal. The property text carries the colour as it stands in memory,
    // without the exchange of red and blue that the saved file has.
    w.SetProperty(29, L"4278190335");
    w.SetProperty(30, L"25");
    w.SetProperty(32, L"2");
    std::wstring text;
    w.GetProperty(28, text);
    EXPECT_EQ(text, L"3");
    w.GetProperty(29, text);
    EXPECT_EQ(text, L"4278190335");
    w.GetProperty(30, text);
    // Brightness is read back as a floating-point number with six decimals, although it was set as
    // 25. The switch, the colour and the effect come back as whole numbers.
    EXPECT_EQ(text, L"25.000000");
    w.GetProperty(32, text);
    EXPECT_EQ(text, L"2");
    EXPECT_EQ(w.Color, 0xFF0000FFu);
}

} // namespace
