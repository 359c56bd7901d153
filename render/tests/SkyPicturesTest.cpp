// The sky's pictures by hour and moon phase, and the skyline ring's geometry, without a GPU:
// pictures are then named textures without views.
#include "core/Mat4.h"
#include "core/tests/TempFolder.h"
#include "render/RenderContext.h"
#include "render/Sky.h"
#include "render/shaders/SkylineShader.h"
#include "render/Texture.h"
#include "render/tests/FakeRenderHost.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::wstring NameOf(const ResourceRef& texture)
{
    return texture ? texture.Get()->name : L"(none)";
}

const wchar_t kWhite[] = L"data\\default\\default_white.dds";
const wchar_t kTest[] = L"data\\sky\\style\\Test.jpg";
const wchar_t kOther[] = L"data\\sky\\style\\Other.jpg";

// "Test.jpg": slot i shows "s<i>.dds", clouds "c.dds", night blue, dawn red, day green.
// "Other.jpg": ten columns, a damaged record.
bool TestStyles(const std::wstring& path, std::vector<std::wstring>& columns)
{
    columns = {L"s0.dds", L"s1.dds", L"s2.dds", L"s3.dds", L"s4.dds", L"s5.dds",
               L"s6.dds", L"c.dds",  L"0,0,255", L"255,0,0", L"0,255,0"};
    if (path == kOther)
        columns.resize(10);
    return path == kTest || path == kOther;
}

class SkyPicturesTest : public ::testing::Test
{
protected:
    // The styles' resource information: the test's.
    struct Styles : FakeRenderHost
    {
        bool SkyStyleInfo(const std::wstring& path, std::vector<std::wstring>& columns) override
        {
            return TestStyles(path, columns);
        }
    } m_styles;
    ScopedHost<RenderHost> m_stylesHost{m_styles};

    float Hour(const std::wstring& style, float hour)
    {
        return m_sky.GetStyleForHour(style, hour, m_pictures, m_colour1, m_colour2, m_matrix1, m_matrix2);
    }
    static bool Flipped(const Mat4& m)
    {
        // Turned by 180 degrees about the centre, the translation in the third row.
        return std::fabs(m.m[0] + 1) < 1e-5f && std::fabs(m.m[5] + 1) < 1e-5f && std::fabs(m.m[8] - 1) < 1e-5f &&
               std::fabs(m.m[9] - 1) < 1e-5f && m.m[12] == 0 && m.m[13] == 0;
    }
    static bool Identity(const Mat4& m) { return Mat4NearlyEqual(m, kIdentityMatrix, 1e-6f); }

    Sky m_sky;
    ResourceRef m_pictures[4];
    float m_colour1[3] = {}, m_colour2[3] = {};
    Mat4 m_matrix1, m_matrix2;
};

} // namespace

TEST_F(SkyPicturesTest, StyleForHourPicksSlotsPicturesColoursAndFlips)
{
    const std::wstring tex = L"data\\sky\\style\\texture\\";
    const struct
    {
        float hour;
        float fraction;
        const wchar_t* current;
        const wchar_t* next; // null: white
        bool currentFlipped, nextFlipped;
        float red1, green2; // the current colour's red, the next colour's green
    } cases[] = {
        // A whole hour shows its slot alone; the next colour is white.
        {10.0f, 0, L"s5.dds", nullptr, false, false, 0, 1},
        {10.5f, 0.5f, L"s5.dds", L"s5.dds", false, false, 0, 1},
        // Dawn: the flipped night slot into the unflipped dawn slot.
        {5.5f, 0.5f, L"s2.dds", L"s3.dds", true, false, 0, 0},
        {23.25f, 0.25f, L"s1.dds", L"s0.dds", false, true, 0, 0},
        {18.5f, 0.5f, L"s3.dds", L"s2.dds", true, false, 1, 0},
        {12.0f, 0, L"s6.dds", nullptr, true, false, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Hour(kTest, c.hour), c.fraction) << c.hour;
        EXPECT_EQ(NameOf(m_pictures[0]), tex + c.current) << c.hour;
        EXPECT_EQ(NameOf(m_pictures[2]), tex + L"c.dds") << c.hour;
        EXPECT_EQ(NameOf(m_pictures[1]), c.next ? tex + c.next : kWhite) << c.hour;
        EXPECT_EQ(NameOf(m_pictures[3]), c.next ? tex + L"c.dds" : kWhite) << c.hour;
        EXPECT_EQ(Flipped(m_matrix1), c.currentFlipped) << c.hour;
        EXPECT_EQ(Identity(m_matrix1), !c.currentFlipped) << c.hour;
        if (c.next) {
            EXPECT_EQ(Flipped(m_matrix2), c.nextFlipped) << c.hour;
        }
        EXPECT_FLOAT_EQ(m_colour1[0], c.red1) << c.hour;
        EXPECT_FLOAT_EQ(m_colour2[1], c.green2) << c.hour;
    }
    EXPECT_EQ(m_sky.loadedStyle, kTest);

    // A flipped matrix turns (u, v, 1) about the centre.
    Hour(kTest, 5.5f);
    const float u = 0.2f, v = 0.3f;
    const float* m = m_matrix1.m;
    EXPECT_NEAR(u * m[0] + v * m[4] + m[8], 0.8f, 1e-5f);
    EXPECT_NEAR(u * m[1] + v * m[5] + m[9], 0.7f, 1e-5f);
}

TEST_F(SkyPicturesTest, EmptyAndDamagedStylesAndTheReferencesHeld)
{
    Hour(kTest, 10.5f);
    Texture* s5 = static_cast<Texture*>(m_pictures[0].Get());
    ASSERT_NE(s5, nullptr);
    // The slot and both outputs hold it.
    EXPECT_EQ(s5->useCount, 3);
    for (ResourceRef& r : m_pictures)
        r.Reset();
    EXPECT_EQ(s5->useCount, 1);

    // A damaged record (ten columns) keeps the pictures of the style before.
    Hour(kOther, 10.0f);
    EXPECT_EQ(m_sky.loadedStyle, kOther);
    EXPECT_EQ(m_pictures[0].Get(), s5);

    // No style at all: a white dome, black colours, no blend.
    EXPECT_EQ(Hour(L"", 10.5f), 0);
    for (const ResourceRef& r : m_pictures)
        EXPECT_EQ(NameOf(r), kWhite);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m_colour1[k], 0);
        EXPECT_EQ(m_colour2[k], 0);
    }
    EXPECT_TRUE(Identity(m_matrix1));
    EXPECT_TRUE(Identity(m_matrix2));
}

TEST_F(SkyPicturesTest, MoonTexturePerPhase)
{
    const struct
    {
        int32_t style;
        const wchar_t* picture; // null: no moon
    } cases[] = {{0, nullptr},
                 {1, L"data\\sky\\moon_1_8.dds"},
                 {2, L"data\\sky\\moon_1_4.dds"},
                 {3, L"data\\sky\\moon_1_2.dds"},
                 {4, L"data\\sky\\moon_3_4.dds"},
                 {5, L"data\\sky\\moon_full.dds"},
                 {6, L"data\\sky\\moon_harvest.dds"},
                 {7, nullptr},
                 {-3, nullptr}};
    for (const auto& c : cases) {
        Texture* moon = m_sky.GetMoonTexture(c.style);
        if (!c.picture) {
            EXPECT_EQ(moon, nullptr) << c.style;
            continue;
        }
        ASSERT_NE(moon, nullptr) << c.style;
        EXPECT_EQ(moon->name, c.picture);
        EXPECT_EQ(moon->flags, 4u); // generated: never block-compressed
        // Kept while the style stays.
        EXPECT_EQ(m_sky.GetMoonTexture(c.style), moon);
        EXPECT_EQ(moon->useCount, 1);
    }
}

TEST(SkylineTest, SegmentsAndHeightBySize)
{
    const struct
    {
        float size;
        int segments;
        float height;
    } cases[] = {{5, 80, 8325}, {10, 40, 16650}, {1, 400, 1665}, {4, 102, 666000.0f / 102},
                 {0, 400, 1665}, {25, 40, 16650}, {NAN, 400, 1665}};
    for (const auto& c : cases) {
        EXPECT_EQ(Sky::SkylineSegments(c.size), c.segments) << c.size;
        EXPECT_NEAR(Sky::SkylineHeight(c.segments), c.height, 0.01f) << c.size;
    }
}

TEST(SkylineTest, RingBatchesRepeatThePictureAndFadeEachRepeat)
{
    SkylineBatch batches[3];
    Sky::BuildSkylineBatches(80, 0, batches);
    // Segments 1 to 10 show the picture's first run, the other 70 its repeats; a repeat ends
    // at segments 10, 19, ..., 73 (8 fades), and the closing quad fades the last one out.
    const size_t quads[3] = {10, 70, 9};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(batches[i].vertices.size(), quads[i] * 4) << i;
        ASSERT_EQ(batches[i].indices.size(), quads[i] * 6) << i;
        EXPECT_EQ(batches[i].indices[3], 0u);
        EXPECT_EQ(batches[i].indices[5], 3u);
    }
    const float height = Sky::SkylineHeight(80);
    const SkylineVertex* first = batches[0].vertices.data();
    // P(0) at -45 degrees, on the ring of 44,400, bottom then top.
    EXPECT_NEAR(first[0].position[0], -44400 * std::sqrt(0.5f), 0.5f);
    EXPECT_NEAR(first[0].position[2], 44400 * std::sqrt(0.5f), 0.5f);
    EXPECT_NEAR(first[0].position[1], 0, 1e-3f);
    EXPECT_NEAR(first[1].position[1], height, 0.01f);
    EXPECT_FLOAT_EQ(first[0].uv[0], 0);
    EXPECT_FLOAT_EQ(first[0].uv[1], 1);
    EXPECT_FLOAT_EQ(first[2].uv[0], 0.1f);
    EXPECT_FLOAT_EQ(first[2].uv[1], 0);
    EXPECT_FLOAT_EQ(batches[0].vertices[36].uv[0], 0.9f); // segment 10 ends the first run
    EXPECT_FLOAT_EQ(batches[0].vertices[38].uv[0], 1.0f);
    // Segment 11 starts the first repeat at u 0.1: its first tenth came with the fade.
    EXPECT_FLOAT_EQ(batches[1].vertices[0].uv[0], 0.1f);
    EXPECT_FLOAT_EQ(batches[1].vertices[2].uv[0], 0.2f);
    for (const SkylineVertex& v : batches[0].vertices)
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    // A fade quad: transparent previous corners at u 0, white current ones at u 0.1.
    const SkylineVertex* fade = batches[2].vertices.data();
    EXPECT_EQ(fade[0].colour >> 24, 0u);
    EXPECT_EQ(fade[1].colour >> 24, 0u);
    EXPECT_EQ(fade[2].colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(fade[0].uv[0], 0);
    EXPECT_FLOAT_EQ(fade[3].uv[0], 0.1f);
    // The closing quad over the first segment: white at P(0), transparent at P(1); segments
    // 74 to 80 took the repeat to u 0.8.
    const SkylineVertex* close = &batches[2].vertices[32];
    EXPECT_EQ(close[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(close[2].colour >> 24, 0u);
    EXPECT_FLOAT_EQ(close[0].uv[0], 0.7f);
    EXPECT_FLOAT_EQ(close[3].uv[0], 0.8f);
    EXPECT_NEAR(close[0].position[0], first[0].position[0], 0.5f);

    // The angle turns the ring about the vertical: 90 degrees takes P(0) from (-x, +z) to (-x, -z).
    SkylineBatch turned[3];
    Sky::BuildSkylineBatches(80, 90, turned);
    EXPECT_NEAR(turned[0].vertices[0].position[0], -44400 * std::sqrt(0.5f), 1);
    EXPECT_NEAR(turned[0].vertices[0].position[2], -44400 * std::sqrt(0.5f), 1);
}

TEST(SkylineTest, TexturePathsAndNightLook)
{
    const std::wstring path = L"data\\skyline\\Hills 2.dds";
    EXPECT_EQ(Sky::SkylineTexturePath(path, 0), path);
    EXPECT_EQ(Sky::SkylineTexturePath(path, 1), L"data\\skyline\\panels\\Hills 2_b.dds");
    EXPECT_EQ(Sky::SkylineTexturePath(path, 2), L"data\\skyline\\winter\\Winter Hills 2.dds");
    EXPECT_EQ(Sky::SkylineTexturePath(path, 3), L"data\\skyline\\winter\\panels\\Winter Hills 2_b.dds");
    EXPECT_EQ(Sky::SkylineTexturePath(path, 4), L"");

    const struct
    {
        std::vector<std::wstring> names, values;
        bool night;
    } cases[] = {
        {{L"Filename", L"Category", L"Night"}, {L"1"}, true},
        {{L"Filename", L"Category", L"Width", L"_NIGHT"}, {L"12", L"2"}, true},
        {{L"Filename", L"Category", L"Night"}, {L"0"}, false},
        {{L"Filename", L"Category", L"Width"}, {L"1"}, false},
        // A row whose values do not fill the columns exactly is not read.
        {{L"Filename", L"Category", L"Night"}, {}, false},
        {{L"Filename", L"Category", L"Night"}, {L"1", L"1"}, false},
        {{L"Night", L"Category"}, {}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Sky::SkylineHasNight(cases[i].names, cases[i].values), cases[i].night) << i;
}

TEST(SkylineTest, RebuildsOnlyWhenItsSettingsChange)
{
    TempFolder home;
    home.UseAsHome();
    Settings settings;
    Sky sky;
    EXPECT_TRUE(sky.skylineRebuild); // a new sky builds on its first frame
    settings.SkylineAngle = NAN;     // damaged: taken as 0, and not a change at every frame
    sky.BuildSkyline();
    EXPECT_FALSE(sky.skylineRebuild);
    EXPECT_FALSE(sky.SkylineSettingsChanged());
    settings.SkylineSize = 5.02f; // the same 80 segments
    EXPECT_FALSE(sky.SkylineSettingsChanged());
    settings.SkylineAngle = 30;
    EXPECT_TRUE(sky.SkylineSettingsChanged());
    sky.BuildSkyline();
    settings.Skyline = L"data\\skyline\\Other.dds";
    EXPECT_TRUE(sky.SkylineSettingsChanged());
}

// The ring stands around the camera, 120 below the ground plane, wherever the camera goes;
// the night flag and the panels' height travel with it.
TEST(SkylineTest, WorldFollowsTheCameraBelowTheGround)
{
    Sky sky;
    sky.skylineNight = true;
    sky.skylineHeight = Sky::SkylineHeight(Sky::SkylineSegments(5));
    RenderContext context;
    const Vec3 eyes[] = {{100, 300, -50}, {-2500, 72, 9000}, {0, 0, 0}};
    for (const Vec3& eye : eyes) {
        context.eye = eye;
        const SkylineParms parms = SkylineShader::ParmsFor(context, sky, false, 0);
        // Transposed: the translation ends the first three rows.
        EXPECT_FLOAT_EQ(parms.world[3], eye.x);
        EXPECT_FLOAT_EQ(parms.world[7], -120.0f);
        EXPECT_FLOAT_EQ(parms.world[11], eye.z);
        EXPECT_FLOAT_EQ(parms.world[0], 1.0f);
        EXPECT_FLOAT_EQ(parms.world[15], 1.0f);
        EXPECT_FLOAT_EQ(parms.night, 1.0f);
        EXPECT_NEAR(parms.height, 8325.0f, 0.01f);
    }
    sky.skylineNight = false;
    EXPECT_FLOAT_EQ(SkylineShader::ParmsFor(context, sky, false, 0).night, 0.0f);
}

// The hour of the day is no skyline setting: changing it rebuilds nothing.
TEST(SkylineTest, TheHourDoesNotRebuild)
{
    TempFolder home;
    home.UseAsHome();
    Settings settings;
    Sky sky;
    sky.BuildSkyline();
    ASSERT_FALSE(sky.SkylineSettingsChanged());
    for (uint32_t hour : {0u, 10u, 18u, 23u}) {
        settings.HourOfDay = hour;
        EXPECT_FALSE(sky.SkylineSettingsChanged()) << hour;
    }
    settings.SkylineAngle = 45;
    EXPECT_TRUE(sky.SkylineSettingsChanged());
}
