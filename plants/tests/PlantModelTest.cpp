/*
 * Pins down exact results of the plant code, from style names and ages through model scaling to
 * symbol file names and images. Name parsing, key making and cropping run through tables in which
 * each row holds an input and its expected result. The scale tests describe a box under a path of
 * their own, give a PlantInstance a model and read the size it ends up with. The image tests fill
 * small pixel buffers by hand, alpha in the top byte, so that the expected values can be worked
 * out on paper.
 */
#include "core/ImageAdjust.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModelDb.h"
#include "plants/PlantSymbolCache.h"
#include "plants/tests/PlantTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlantStyleName, ReadsAgeAndSeasons)
{
    struct Case
    {
        const wchar_t* name;
        bool style;
        int age;
        uint32_t seasons;
    };
    // The number is in years and the age in months, so 5 gives 60; a missing or zero number gives
    // 360. Seasons are bits: w 1, sp 2, su 4, f 8, so f_w gives 9. Without a known season all four
    // are set (15), and a zero number gives 15 even with a w behind it. The huge number must not
    // overflow: it is held to 100000 years, 1200000 months.
    const Case cases[] = {
        {L"plantstyle5w", true, 60, 1},           {L"plantstyle5su", true, 60, 4},
        {L"plantstyle10", true, 120, 15},         {L"PlantStyle_sp_su", true, 360, 6},
        {L"plantstyle0w", true, 360, 15},         {L"plantstyle12x", true, 144, 15},
        {L"plantstyle5w_lod0", true, 60, 1},      {L"plantstyle2f_w", true, 24, 9},
        {L"trunk", false, 0, 0},                  {L"plantstyle99999999999999", true, 1200000, 15},
    };
    for (const Case& c : cases) {
        int32_t age = 0;
        uint32_t seasons = 0;
        EXPECT_EQ(ParsePlantStyleName(c.name, age, seasons), c.style) << c.name;
        // For a name that is no style only the return value is checked; age and seasons carry no
        // expectation.
        if (!c.style)
            continue;
        EXPECT_EQ(age, c.age) << c.name;
        EXPECT_EQ(seasons, c.seasons) << c.name;
    }
}

TEST(PlantAgeSteps, HighDetailTreesGrowInStepsOf24Months)
{
    // 35.4 rounds to 35, which is nearer to 24 than to 48; 36 lies halfway and goes up. Age 0
    // gives 3 rather than a step of 0. RoundAge takes halves away from zero, on the negative side
    // too.
    EXPECT_EQ(HdtAgeStep(RoundAge(35.4f)), 24);
    EXPECT_EQ(HdtAgeStep(RoundAge(36.0f)), 48);
    EXPECT_EQ(HdtAgeStep(RoundAge(0.0f)), 3);
    EXPECT_EQ(RoundAge(2.5f), 3);
    EXPECT_EQ(RoundAge(-2.5f), -3);
}

// A 10 in box recorded as maturing at 10 years and 120 in.
TEST(PlantInstanceScale, HeightFollowsTheAge)
{
    const std::wstring path = L"data\\plant\\ScaleBox.bfm";
    DescribeBox(path, 120, 120);
    struct Case
    {
        float age, height;
    };
    // Height grows in proportion, 120 in per 120 months, between two limits. Age 3 would give 3 in
    // but is held to 12, and 99999 is held to 1200.
    for (const Case& c : {Case{120, 120}, Case{180, 180}, Case{360, 360}, Case{1200, 1200}, Case{3, 12},
                          Case{99999, 1200}}) {
        PlantInstance instance(path, c.age, 4);
        GiveBoxVariant(instance, 10, 120);
        EXPECT_NEAR(instance.size.y, c.height, 1e-3) << c.age;
        EXPECT_LE(instance.size.x, 1200.0f);
    }
}

TEST(PlantInstanceScale, ZeroMatureAgeCountsAsNoRecord)
{
    const std::wstring path = L"data\\plant\\NoAge.bfm";
    DescribeBox(path, 0, 120);
    PlantInstance instance(path, 120, 4);
    GiveBoxVariant(instance, 10, 120);
    EXPECT_TRUE(std::isfinite(instance.size.y));
    EXPECT_NEAR(instance.size.y, 60.0f, 1e-3); // 120 of 240 months
}

TEST(PlantInstanceScale, WideModelIsNarrowedNotShortened)
{
    const std::wstring path = L"data\\plant\\Wide.bfm";
    DescribeBox(path, 120, 120);
    PlantInstance instance(path, 120, 4);
    instance.model = std::make_unique<PlantModel>();
    instance.model->model = std::make_unique<Model>(L"wide");
    instance.model->model->ResetParts();
    // Reaching 120 in from a height of 10 takes a factor of 12, which would make the width 2400.
    // Only the width is cut to 1200, so the two directions end up with different factors.
    instance.model->width = 200;
    instance.model->height = 10;
    instance.model->depth = 1;
    instance.model->matureHeight = 120;
    // The model was put in by hand after construction, so the scale has to be worked out again
    // before size is read.
    instance.UpdateScale();
    EXPECT_NEAR(instance.size.y, 120.0f, 1e-3);
    EXPECT_NEAR(instance.size.x, 1200.0f, 1e-3);
}

TEST(PlantInstance, OtherKindsOfFileHaveNoModel)
{
    PlantInstance instance(L"data\\plant\\readme.txt", 120, 4);
    EXPECT_EQ(instance.model, nullptr);
    // Both updates must cope with an instance that has no model, and UpdateMatrix with a null
    // argument as well.
    instance.UpdateScale();
    instance.UpdateMatrix(nullptr);
    // The path compares without regard to case. With no model to choose, a different age and
    // season still match; the path alone decides.
    EXPECT_TRUE(instance.Matches(L"DATA\\plant\\README.TXT", 500, 8));
    EXPECT_FALSE(instance.Matches(L"data\\plant\\other.txt", 120, 4));
}

TEST(PlantKey, FromBotanicalNames)
{
    struct Case
    {
        const wchar_t* botanical;
        const wchar_t* key;
    };
    // One word gives its first four letters, two words give two each (ABGR), three give two, one
    // and one (PIMP), four give their initials (AROG). Words such as x, sp., var. and 2000 don't
    // count, and a hyphen doesn't split a word: Blue-Angel as two words would make HOBA. Too few
    // usable letters leave the key empty.
    const Case cases[] = {
        {L"Abelia x grandiflora", L"ABGR"},
        {L"Acer rubrum 'October Glory'", L"AROG"},
        {L"Quercus", L"QUER"},
        {L"Oak", L""},
        {L"Ab cd ef", L""},
        {L"Rosa sp. gallica", L"ROGA"},
        {L"Hosta 'Blue-Angel' 2000", L"HOBL"},
        {L"Pinus mugo var. pumilio", L"PIMP"},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakePlantKey(c.botanical), c.key) << std::wstring(c.botanical);
}

TEST(PlantSymbolCacheName, FollowsTheModelPath)
{
    // The first folder is replaced by symbol\cache, deeper folders are kept, and the two numbers
    // passed in end up around a fixed 2.
    EXPECT_EQ(PlantSymbolCache::CacheName(L"data\\plant\\Maple.bfm", 4, 0), L"symbol\\cache\\plant\\Maple_4_2_0.dds");
    EXPECT_EQ(PlantSymbolCache::CacheName(L"Custom Data\\plant\\Custom\\Fir.bfm", 8, 7),
              L"symbol\\cache\\plant\\Custom\\Fir_8_2_7.dds");
    // Nothing in a stored path may lead out of the cache folder.
    for (const wchar_t* hostile : {L"data\\..\\..\\..\\etc\\Maple.bfm", L"\\tmp\\x\\Maple.bfm", L"C:\\x\\Maple.bfm",
                                   L"data/../../Maple.bfm"}) {
        const std::wstring name = PlantSymbolCache::CacheName(hostile, 4, 0);
        EXPECT_TRUE(name.starts_with(L"symbol\\cache\\")) << name;
        EXPECT_EQ(name.find(L".."), std::wstring::npos) << name;
        EXPECT_EQ(name.find(L':'), std::wstring::npos) << name;
        // A doubled backslash would mean an empty folder name left over from a rooted path.
        EXPECT_EQ(name.find(L"\\\\"), std::wstring::npos) << name;
    }
}

TEST(PlantSymbolImage, CubeFromAboveIsOpaqueInTheMiddleAndClearAtTheCorners)
{
    const uint32_t side = 256;
    std::vector<uint32_t> render(side * side, 0);
    for (uint32_t y = 64; y < 192; ++y)
        for (uint32_t x = 64; x < 192; ++x)
            render[y * side + x] = 0xFF3080C0u;
    std::vector<uint32_t> out;
    MakeSymbolImage(render, side, out);
    // The output is 1024 x 1024 although the render is only 256 on a side.
    ASSERT_EQ(out.size(), 1024u * 1024u);
    EXPECT_EQ(out[512 * 1024 + 512] >> 24, 255u);
    EXPECT_EQ(out[0] >> 24, 0u);
    EXPECT_EQ(out[1024 * 1024 - 1] >> 24, 0u);
    // A render with nothing drawn must still give a full-size picture, with every pixel zero.
    std::vector<uint32_t> empty(side * side, 0), clear;
    MakeSymbolImage(empty, side, clear);
    ASSERT_EQ(clear.size(), 1024u * 1024u);
    EXPECT_TRUE(std::all_of(clear.begin(), clear.end(), [](uint32_t p) { return p == 0; }));
}

// The crop of a symbol render: a direction spanning less than 16 moves out by 8 at both ends
// before the border of 8, and the border stops at the picture's edges (the width and the height).
TEST(PlantSymbolImage, CropAroundTheDrawnPixels)
{
    struct Case
    {
        int x0, y0, x1, y1; // the drawn pixels, inclusive
        PixelRect crop;
    };
    const Case cases[] = {
        {30, 40, 69, 59, {22, 32, 77, 67}}, // spans 39 and 19: only the border
        {50, 50, 50, 50, {34, 34, 66, 66}}, // one pixel: 8 more each way, then the border
        {40, 40, 55, 56, {24, 32, 71, 64}}, // spans 15 (moved out) and 16 (not)
        {0, 0, 99, 3, {0, 0, 100, 19}},     // against the corner: held to 0 and to the width
    };
    const int side = 100;
    for (const Case& c : cases) {
        // The background is white with zero alpha and the drawn pixels have alpha 1, so the
        // faintest alpha counts as drawn and colour plays no part.
        std::vector<uint32_t> image(size_t(side) * side, 0x00FFFFFFu);
        for (int y = c.y0; y <= c.y1; ++y)
            for (int x = c.x0; x <= c.x1; ++x)
                image[size_t(y) * side + x] = 0x01000000u;
        const PixelRect r = FindOpaqueBounds(image.data(), side, side, side);
        EXPECT_EQ(r.left, c.crop.left) << c.x0;
        EXPECT_EQ(r.top, c.crop.top) << c.x0;
        EXPECT_EQ(r.right, c.crop.right) << c.x0;
        EXPECT_EQ(r.bottom, c.crop.bottom) << c.x0;
    }
    // Nothing drawn: the 16 x 16 corner at the bottom right.
    std::vector<uint32_t> clear(size_t(side) * side, 0x00FFFFFFu);
    const PixelRect none = FindOpaqueBounds(clear.data(), side, side, side);
    EXPECT_EQ(none.left, 84);
    EXPECT_EQ(none.top, 84);
    EXPECT_EQ(none.right, 100);
    EXPECT_EQ(none.bottom, 100);
}

TEST(PlantSymbolImage, AlphaBlurAndTranspose)
{
    // One opaque pixel in a row of seven: a fifth of it over five pixels; the colours stay.
    std::vector<uint32_t> row(7, 0x00102030u), blurred(7, 0xDEADBEEFu);
    row[3] = 0xFF102030u;
    // Columns 1 to 5 have the opaque pixel within two places, so each gets 255 / 5 = 51. The
    // output starts with a different fill, which would show up wherever the blur failed to write.
    BlurAlphaRows(row.data(), blurred.data(), 7, 1, 7);
    const uint32_t expected[] = {0, 51, 51, 51, 51, 51, 0};
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(blurred[size_t(x)] >> 24, expected[x]) << x;
        EXPECT_EQ(blurred[size_t(x)] & 0xFFFFFFu, 0x102030u);
    }
    // The edge pixel repeats: an opaque first pixel counts three times for itself.
    std::vector<uint32_t> edge(4, 0), edgeOut(4, 0);
    edge[0] = 0xFF000000u;
    BlurAlphaRows(edge.data(), edgeOut.data(), 4, 1, 4);
    // Two places left of the edge repeat pixel 0, so 3 * 255 / 5 = 153.
    EXPECT_EQ(edgeOut[0] >> 24, 153u);
    // A square block turned about its diagonal in place; the stride's spare column stays.
    uint32_t block[12] = {1, 2, 3, 90, 4, 5, 6, 91, 7, 8, 9, 92}; // 3 x 3, stride 4
    // Rows start 4 apart, so the 2 at index 1 trades places with the 4 at index 4, while 90 to 92
    // lie outside the 3 x 3 block.
    TransposePixels(block, 3, 3, 4);
    const uint32_t want[12] = {1, 4, 7, 90, 2, 5, 8, 91, 3, 6, 9, 92};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(block[i], want[i]) << i;
}

} // namespace
