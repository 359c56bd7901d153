/*
 * Checks the numbers the light and sky code hands to its passes, comparing them with worked-out
 * constants instead of drawing a picture. Most checks follow one path: a setting, hour or
 * RenderContext goes into a Fill or a static function, and the resulting record is read back field
 * by field. Several records are also read by position, through a float pointer or offsetof, so
 * reordering their members fails here even when every value is right. The tests share no state of
 * their own, but inside one test a context, record or Sky is often reused, so later checks depend
 * on the steps before them.
 */
#include "render/RenderContext.h"
#include "render/Sky.h"
#include "render/shaders/BloomShader.h"
#include "render/shaders/LumPixelShader.h"
#include "render/shaders/SSAOShader.h"
#include "render/shaders/SunLightShader.h"
#include "render/shaders/SunShadowParms.h"
#include "render/shaders/TonemapShader.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstddef>

// Each matrix gets a different x translation, 1 to 4, so a swapped cascade or a missing transpose
// shows up as a wrong number.
TEST(LightRecordsTest, ShadowRecordHoldsTransposedCascadesAndFilterValues)
{
    Mat4 matrices[4];
    for (int i = 0; i < 4; ++i) {
        matrices[i] = kIdentityMatrix;
        Mat4Translate(matrices[i], float(i + 1), 0, 0);
    }
    SunShadowParms p;
    p.Fill(matrices, 2048);
    // Four 4x4 float matrices take 4 * 64 = 256 bytes, so the filter values start right behind
    // them. Texel at 268 leaves room for exactly two floats between it and fourTexels.
    static_assert(offsetof(SunShadowParms, fourTexels) == 256);
    static_assert(offsetof(SunShadowParms, texel) == 268);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(p.cascades[i][3], float(i + 1)) << i; // translation in row 0 after transposing
    EXPECT_FLOAT_EQ(p.fourTexels, 4.0f / 2048);
    // The edge lies five texels inside the far border: (2048 - 5) / 2048.
    EXPECT_FLOAT_EQ(p.edge, 2043.0f / 2048);
    EXPECT_FLOAT_EQ(p.size, 2048);
    EXPECT_FLOAT_EQ(p.texel, 1.0f / 2048);
}

TEST(LightRecordsTest, ToneMapRecordFromNeutralAndExtremeSettings)
{
    RenderContext context;
    context.purpose = 1;
    TonemapParms p;
    p.Fill(context, nullptr);
    const float neutral[8] = {0, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // Walks the record as consecutive floats starting at exposure. The pointer stays good for the
    // second Fill below because that refills the same object.
    const float* values = &p.exposure;
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(values[i], neutral[i]) << i;
    EXPECT_EQ(p.autoDecrease, 0);
    EXPECT_EQ(p.autoIncrease, 0);

    // Exp, Con, Sat, Blm, Amb, Ton, Cbr, Cbg, Cbb, Wba.
    const int32_t extreme[10] = {-100, 100, -100, 0, 0, 100, -100, 100, 0, 11000};
    std::copy(extreme, extreme + 10, context.lighting.colourSettings);
    context.lighting.intensities[1] = 0.75f;
    SettingsValues settings;
    settings.AutoExp = true;
    settings.AutoExpDec = 20;
    settings.AutoExpInc = 35;
    p.Fill(context, &settings);
    // Exposure is divided by 10. Contrast, saturation, Ton and the three Cb values map from
    // -100..100 to 0..1 as (v + 100) / 200, so Cbb 0 gives 0.5. Blm and Amb have no place in this
    // run, which is why Ton follows Sat directly. Wba 11000 gives 1, then come intensities[1]
    // unchanged and the two automatic rates divided by 10: 20 gives 2, 35 gives 3.5.
    const float expected[11] = {-10, 1, 0, 1, 0, 1, 0.5f, 1, 0.75f, 2, 3.5f};
    for (int i = 0; i < 11; ++i)
        EXPECT_FLOAT_EQ(values[i], expected[i]) << i;

    // Catalog previews of characters and mirror renders get no automatic exposure.
    for (uint32_t purpose : {0x20u, 0x8u}) {
        // The settings still have AutoExp on with both rates set, so the zeros come from the
        // purpose alone.
        context.purpose = purpose;
        p.Fill(context, &settings);
        EXPECT_EQ(p.autoDecrease, 0) << purpose;
        EXPECT_EQ(p.autoIncrease, 0) << purpose;
    }
}

// Bloom is off at a setting of -100 or below, and off when either side of the target is under 256;
// 256 by 256 is the smallest size accepted.
TEST(LightRecordsTest, BloomGatedByStrengthAndTargetSize)
{
    const int32_t big[2] = {1280, 720}, narrow[2] = {255, 1000}, low[2] = {1000, 255}, edge[2] = {256, 256};
    EXPECT_FALSE(BloomShader::Strength(-100, big).on);
    EXPECT_FALSE(BloomShader::Strength(-150, big).on);
    EXPECT_FALSE(BloomShader::Strength(0, narrow).on);
    EXPECT_FALSE(BloomShader::Strength(0, low).on);
    EXPECT_TRUE(BloomShader::Strength(0, edge).on);

    // The rows fit d = (setting + 100) / 200, threshold = 2 - 2d but not below 0.2, up = 0.5 +
    // 0.4d, and final = 0.04 d * d but not below 0.0001. For 60: d = 0.8, threshold 0.4, up 0.82,
    // final 0.0256. The rows for 100 and -99 hit the two lower limits.
    const struct
    {
        int32_t setting;
        float d, threshold, up, final;
    } cases[] = {
        {0, 0.5f, 1.0f, 0.7f, 0.01f},
        {100, 1.0f, 0.2f, 0.9f, 0.04f},
        {-99, 0.005f, 1.99f, 0.502f, 0.0001f},
        {60, 0.8f, 0.4f, 0.82f, 0.0256f},
    };
    for (const auto& c : cases) {
        const BloomStrength s = BloomShader::Strength(c.setting, big);
        EXPECT_TRUE(s.on);
        EXPECT_NEAR(s.d, c.d, 1e-6f) << c.setting;
        EXPECT_NEAR(s.threshold, c.threshold, 1e-5f) << c.setting;
        EXPECT_NEAR(s.upWeight, c.up, 1e-5f) << c.setting;
        EXPECT_NEAR(s.finalWeight, c.final, 1e-6f) << c.setting;
    }
}

TEST(LightRecordsTest, AdaptationStartsAtAQuarterAndIsInstantOffScreen)
{
    EXPECT_FLOAT_EQ(kAdaptedLuminanceStart, 0.25f);
    EXPECT_EQ(LumPixelShader::InstantFlag(0x1, 0), 0.0f);
    EXPECT_EQ(LumPixelShader::InstantFlag(0x1, 1), 0.0f);
    EXPECT_EQ(LumPixelShader::InstantFlag(0x1, 2), 1.0f); // movie frame
    EXPECT_EQ(LumPixelShader::InstantFlag(0x1, 3), 1.0f); // screenshot
    EXPECT_EQ(LumPixelShader::InstantFlag(0x2, 0), 1.0f);
    // 0x3 contains the bit of 0x1 and is still instant, so having that bit set is not enough to
    // get gradual adaptation.
    EXPECT_EQ(LumPixelShader::InstantFlag(0x3, 0), 1.0f);
    EXPECT_EQ(LumPixelShader::InstantFlag(0x200, 0), 1.0f);
}

TEST(LightRecordsTest, AmbientFactorFollowsTheAmbientSetting)
{
    RenderContext context;
    const struct
    {
        int32_t setting;
        float factor;
    } cases[] = {{-100, 0}, {0, 1}, {100, 2}, {-50, 0.5f}};
    const float jitter[2] = {0.25f, -0.5f};
    for (const auto& c : cases) {
        // Index 4 is Amb in the order of the colour settings. The factor is (setting + 100) / 100,
        // so -50 halves the ambient light and 100 doubles it.
        context.lighting.colourSettings[4] = c.setting;
        SunlightParms p;
        p.Fill(context, jitter);
        EXPECT_FLOAT_EQ(p.ambientFactor, c.factor) << c.setting;
        EXPECT_FLOAT_EQ(p.probeMips, 512);
        EXPECT_EQ(p.giStrength, 0); // no global-illumination result yet
        EXPECT_EQ(p.jitter[0], 0.25f);
        EXPECT_EQ(p.jitter[1], -0.5f);
    }
}

TEST(LightRecordsTest, OcclusionSettingsInTheEffectsOrder)
{
    const SSAOSettings s;
    // Seven floats are compared by position from radius onwards, so inserting or moving a member
    // among them breaks the test.
    const float* f = &s.radius;
    const float expected[7] = {22.14f, 0.35f, 1, 1, 0.05f, 600, 3600};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(f[i], expected[i]) << i;
    EXPECT_EQ(s.qualityLevel, 1);
    EXPECT_EQ(s.blurPassCount, 1);
    EXPECT_FLOAT_EQ(s.detailShadowStrength, 2.5f);
    EXPECT_EQ(offsetof(SSAOSettings, detailShadowStrength), 52u);

    // The draw's inputs come from the context: its matrices, its target set's size and views.
    RenderContext context;
    context.projection[0] = 1.7f;
    context.view[12] = 40;
    // A context without a target set must still give usable inputs: a zero viewport size and no
    // depth view.
    const ASSAO_InputsDX11 noTarget = SSAOShader::InputsFor(context);
    EXPECT_EQ(noTarget.viewport[2], 0);
    EXPECT_EQ(noTarget.depthSRV, nullptr);
    EXPECT_EQ(noTarget.projection[0], 1.7f);
    EXPECT_EQ(noTarget.normalsWorldToView[12], 40.0f);
    EXPECT_TRUE(noTarget.matricesRowMajor);
    // Times 2 minus 1 turns a stored normal component of 0..1 back into -1..1, the inverse of n *
    // 0.5 + 0.5.
    EXPECT_EQ(noTarget.normalsUnpackMul, 2.0f);
    EXPECT_EQ(noTarget.normalsUnpackAdd, -1.0f);
    EXPECT_TRUE(noTarget.drawOpaque);
    EXPECT_EQ(SSAOShader::CreateDesc().version, 1);
}

// One slot serves both halves of the day by mirroring: slot 4 is plain at 8.5 and flipped at 17.5,
// while slot 2 is flipped at 5.5 and plain at 20.5. On the whole hours tested there is no next
// slot (-1). At 24.5 there is none either, although the fraction is 0.5, so the fraction alone
// does not tell whether to blend.
TEST(SkyTest, HourTableSlotsBlendsAndFlips)
{
    const struct
    {
        float hour;
        int current;
        bool currentFlipped;
        int next;
        bool nextFlipped;
        float fraction;
    } cases[] = {
        {10.0f, 5, false, -1, false, 0},   {10.5f, 5, false, 5, false, 0.5f}, {5.5f, 2, true, 3, false, 0.5f},
        {0.0f, 0, true, -1, true, 0},      {1.25f, 0, true, 1, true, 0.25f}, {6.5f, 3, false, 4, false, 0.5f},
        {8.5f, 4, false, 4, false, 0.5f},  {11.5f, 5, false, 6, true, 0.5f}, {12.5f, 6, true, 6, true, 0.5f},
        {13.5f, 6, true, 5, true, 0.5f},   {17.5f, 4, true, 3, true, 0.5f},  {18.5f, 3, true, 2, false, 0.5f},
        {20.5f, 2, false, 2, false, 0.5f}, {22.0f, 1, false, -1, false, 0},  {23.5f, 1, false, 0, true, 0.5f},
        {24.5f, 0, true, -1, true, 0.5f},
    };
    for (const auto& c : cases) {
        const SkyHourSlots s = Sky::SlotsForHour(c.hour);
        EXPECT_EQ(s.current, c.current) << c.hour;
        EXPECT_EQ(s.currentFlipped, c.currentFlipped) << c.hour;
        EXPECT_EQ(s.next, c.next) << c.hour;
        // Without a next slot its flip has no meaning, so the value in the table is not compared.
        if (c.next >= 0) {
            EXPECT_EQ(s.nextFlipped, c.nextFlipped) << c.hour;
        }
        EXPECT_FLOAT_EQ(s.fraction, c.fraction) << c.hour;
    }
    // The colours blend only with a next slot; without one the next colour is white.
    Sky sky;
    ResourceRef pictures[4];
    float current[3], next[3];
    Mat4 m1, m2;
    EXPECT_EQ(sky.GetStyleForHour(L"", 10.0f, pictures, current, next, m1, m2), 0);
    EXPECT_FLOAT_EQ(next[0], 1);
    EXPECT_FLOAT_EQ(sky.GetStyleForHour(L"", 5.5f, pictures, current, next, m1, m2), 0.5f);
    EXPECT_LT(current[0], next[0]); // night into the warmer dawn
}

TEST(SkyTest, MoonHoursPicturesAndDomeScale)
{
    // The visible span wraps past midnight and includes both ends, 19 and 5.
    for (float hour : {19.0f, 5.0f, 0.0f, 23.5f, 22.0f})
        EXPECT_TRUE(Sky::MoonVisibleAt(hour)) << hour;
    for (float hour : {18.99f, 5.01f, 12.0f})
        EXPECT_FALSE(Sky::MoonVisibleAt(hour)) << hour;
    // Numbers outside 1 to 6 give an empty name, negative ones included.
    EXPECT_EQ(Sky::MoonPictureName(0), L"");
    EXPECT_EQ(Sky::MoonPictureName(7), L"");
    EXPECT_EQ(Sky::MoonPictureName(-1), L"");
    EXPECT_EQ(Sky::MoonPictureName(1), L"moon_1_8.dds");
    EXPECT_EQ(Sky::MoonPictureName(5), L"moon_full.dds");
    EXPECT_EQ(Sky::MoonPictureName(6), L"moon_harvest.dds");
    EXPECT_FLOAT_EQ(Sky::DomeScale(2.0f), 45600.0f);
    EXPECT_FLOAT_EQ(Sky::DomeScale(2.0f) * 2.0f, 91200.0f);
}

// The steps share one Sky, and each expects what the previous one left in the slots.
TEST(SkyTest, StyleColumnsRefillTheSlots)
{
    Sky sky;
    const std::vector<std::wstring> style = {L"n0.dds", L"n1.dds", L"", L"dawn.dds", L"d4.dds", L"d5.dds",
                                             L"d6.dds", L"clouds.dds", L"0,0,255", L"255, 128,0", L"10,20"};
    ASSERT_TRUE(sky.ApplyStyleColumns(style));
    EXPECT_EQ(sky.slots[0].texture, L"data\\sky\\style\\texture\\n0.dds");
    EXPECT_EQ(sky.slots[2].texture, L"data\\default\\default_white.dds"); // empty: white
    EXPECT_EQ(sky.slots[6].texture, L"data\\sky\\style\\texture\\d6.dds");
    EXPECT_EQ(sky.secondTexture, L"data\\sky\\style\\texture\\clouds.dds");
    // Column 8 colours slots 0 and 2, column 9 slot 3, and column 10 slots 4 and 6. Channels are
    // divided by 255 and a space after a comma is accepted; "10,20" has only two numbers and gives
    // black.
    struct
    {
        int slot;
        float r, g, b;
    } const colours[] = {{0, 0, 0, 1}, {2, 0, 0, 1}, {3, 1, 128 / 255.0f, 0}, {4, 0, 0, 0}, {6, 0, 0, 0}};
    for (const auto& c : colours) {
        EXPECT_FLOAT_EQ(sky.slots[c.slot].colour[0], c.r) << c.slot;
        EXPECT_FLOAT_EQ(sky.slots[c.slot].colour[1], c.g) << c.slot;
        EXPECT_FLOAT_EQ(sky.slots[c.slot].colour[2], c.b) << c.slot;
    }

    // Another column count keeps the previous style; a name reaching out of the texture folder
    // is not followed.
    std::vector<std::wstring> ten(style.begin(), style.end() - 1);
    ten[0] = L"other.dds";
    EXPECT_FALSE(sky.ApplyStyleColumns(ten));
    EXPECT_EQ(sky.slots[0].texture, L"data\\sky\\style\\texture\\n0.dds");
    std::vector<std::wstring> escape = style;
    escape[1] = L"..\\..\\secret.dds";
    // Four numbers are rejected as a whole: blue becomes 0, not 3 / 255. A bad column falls back
    // by itself, so the call still succeeds.
    escape[8] = L"1,2,3,4";
    ASSERT_TRUE(sky.ApplyStyleColumns(escape));
    EXPECT_EQ(sky.slots[1].texture, L"data\\default\\default_white.dds");
    EXPECT_EQ(sky.slots[0].colour[2], 0.0f);

    // The style is read through the program's lookup; without a record the slots stay.
    struct Sky8 : FakeRenderHost
    {
        bool SkyStyleInfo(const std::wstring& path, std::vector<std::wstring>& columns) override
        {
            if (path != L"data\\sky\\style\\Sky8.jpg")
                return false;
            // Eleven columns are needed for the style to be taken. Only column 9 is filled, so
            // slot 3 turns white and the empty picture names fall back to the white texture.
            columns.assign(11, L"");
            columns[9] = L"255,255,255";
            return true;
        }
    } styles;
    {
        ScopedHost<RenderHost> guard(styles);
        sky.LoadStyle(L"data\\sky\\style\\none.jpg");
        // The name is remembered even when the lookup finds no record.
        EXPECT_EQ(sky.loadedStyle, L"data\\sky\\style\\none.jpg");
        EXPECT_EQ(sky.slots[0].texture, L"data\\sky\\style\\texture\\n0.dds");
        sky.LoadStyle(L"data\\sky\\style\\Sky8.jpg");
        EXPECT_EQ(sky.slots[0].texture, L"data\\default\\default_white.dds");
        EXPECT_FLOAT_EQ(sky.slots[3].colour[1], 1.0f);
    }
    // Back on the program's resource information, which is not loaded here: nothing changes.
    std::vector<std::wstring> columns = {L"left over"};
    EXPECT_FALSE(LookupSkyStyleInfo(L"data\\sky\\style\\Sky8.jpg", columns));
    EXPECT_TRUE(columns.empty());
    sky.LoadStyle(L"data\\sky\\style\\Other.jpg");
    // The white texture is what Sky8 left behind, not a reset by the failed load.
    EXPECT_EQ(sky.slots[0].texture, L"data\\default\\default_white.dds");
}
