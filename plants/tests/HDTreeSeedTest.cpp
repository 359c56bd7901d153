/*
 * Tests reading, writing, choosing and blending of tree styles, with no file written to disk by
 * the tests themselves. The text a default style writes serves as the base. The parsing tests
 * change single lines of it, read the result through a stream and check the styles that come out,
 * so they depend on the defaults that the first test pins down. The tests for choosing and
 * blending build their styles directly in memory.
 */
#include "document/PersistStream.h"
#include "plants/HDTreeSeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of a stream's text, without their ends.
std::vector<std::wstring> SplitLines(const std::wstring& text)
{
    // A line end that closes the text adds no empty last entry, while empty lines in between are
    // kept. Without a final line end the rest of the text is the last line, and stepping 2 past
    // the end just stops the loop.
    std::vector<std::wstring> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(L"\r\n", at);
        if (end == std::wstring::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::wstring OneDefaultStyleText()
{
    // The base holds exactly one style, so an edit of a key such as NumTrunks lands in style 0.
    HDTreeSeed seed(L"data\\hdplant\\Test.hdt");
    seed.Styles.push_back(std::make_unique<HDTreeStyle>());
    PersistStream out;
    seed.Write(out);
    return out.Text();
}

// The text with the first occurrence of a line after the given line replaced.
std::wstring Replace(std::wstring text, const std::wstring& from, const std::wstring& to, size_t after = 0)
{
    // This matches a piece of text, not a whole line, so a short pattern can also hit the start of
    // a longer value. When the caller's own search for a start position failed, it passes npos
    // here, nothing is found and the test reports it.
    const size_t at = text.find(from, after);
    EXPECT_NE(at, std::wstring::npos) << std::string(from.begin(), from.end());
    // With no match the text goes back unchanged after the failure is recorded, since replacing at
    // npos would throw.
    if (at != std::wstring::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::unique_ptr<HDTreeSeed> ReadSeed(const std::wstring& text)
{
    auto seed = std::make_unique<HDTreeSeed>(L"data\\hdplant\\Test.hdt");
    PersistStream in(text);
    seed->Read(in);
    return seed;
}

} // namespace

TEST(HDTreeSeed, ADefaultStyleWritesItsKeysInOrderAndReadsBackByteForByte)
{
    const std::wstring text = OneDefaultStyleText();
    const std::vector<std::wstring> lines = SplitLines(text);
    const std::vector<std::wstring> head = {
        L"TreeVersion=103", L"ShadowsEnabled=1", L"ShadowIntensity=30", L"SkeletonEnabled=0", L"NumStyles=1",
        L"FileVersion=104", L"Age=60",           L"Seed=0",             L"Seasons=15",        L"ExcludeTwigs=0",
        L"NumTrunks=1",     L"Var=0",            L"TrunkLen=2",         L"P0=0,240",          L"P1=1,240"};
    // Stops the test before the loop can index past the lines that were written.
    ASSERT_GE(lines.size(), head.size());
    for (size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ(lines[i], head[i]) << i;

    auto seed = ReadSeed(text);
    ASSERT_EQ(seed->Styles.size(), 1u);
    PersistStream again;
    seed->Write(again);
    // Comparing the whole text also covers the keys after the listed head.
    EXPECT_EQ(again.Text(), text);
}

TEST(HDTreeSeed, ReadingFillsWhatTheFileLeavesOutAndMendsOldValues)
{
    const std::wstring base = OneDefaultStyleText();
    // No "Var" lines at all: every curve still reads its points.
    {
        std::wstring text;
        // Searching backwards from position 0 can only match at the start, so this drops just the
        // lines that begin with the key.
        for (const std::wstring& line : SplitLines(base))
            if (line.rfind(L"Var=", 0) != 0)
                text += line + L"\r\n";
        // The two ends get different values, 300 and 100, so the checks at 0 and 1 show that both
        // points were read and not the default 240.
        text = Replace(text, L"TrunkLen=2\r\nP0=0,240\r\nP1=1,240", L"TrunkLen=2\r\nP0=0,300\r\nP1=1,100");
        auto seed = ReadSeed(text);
        ASSERT_EQ(seed->Styles.size(), 1u);
        HDTreeStyle& s = *seed->Styles[0];
        EXPECT_FLOAT_EQ(s.Levels[0].Len.Eval(0, false), 300);
        EXPECT_FLOAT_EQ(s.Levels[0].Len.Eval(1, false), 100);
        EXPECT_FLOAT_EQ(s.Foliage[0].Size.Eval(0, false), 6);
        EXPECT_TRUE(s.Foliage[0].Enabled);
    }
    // An older file mirrored the pitch of symmetric branches; no trunks reads as one; the
    // endpoint flag follows Attach; an unknown leaf form is the default one.
    {
        std::wstring text = Replace(base, L"FileVersion=104", L"FileVersion=103");
        text = Replace(text, L"BranchYawSymmetry=0", L"BranchYawSymmetry=1");
        // The same pair of points can stand under other curves, so the search starts at the pitch
        // key to change the right one.
        const size_t pitch = text.find(L"BranchPitch=2");
        text = Replace(text, L"P0=0,0\r\nP1=1,0", L"P0=0,30\r\nP1=1,30", pitch);
        text = Replace(text, L"NumTrunks=1", L"NumTrunks=0");
        const size_t layer = text.find(L"FoliageEnabled=1");
        // Putting the same line back changes nothing, but it fails the test if no such line
        // follows the layer's start. The flag read as true below therefore comes from the changed
        // Attach.
        text = Replace(text, L"UseEndpoint=0", L"UseEndpoint=0", layer);
        text = Replace(text, L"Attach=0", L"Attach=2", layer);
        text = Replace(text, L"FoliageType=Default", L"FoliageType=Nonesuch", layer);
        auto seed = ReadSeed(text);
        ASSERT_EQ(seed->Styles.size(), 1u);
        HDTreeStyle& s = *seed->Styles[0];
        const auto& points = s.Levels[1].Children.Pitch.GetCurve().points;
        ASSERT_EQ(points.size(), 2u);
        EXPECT_FLOAT_EQ(points[0].position.x, 0);
        // The second number of a point is held in z: 30 in the text comes back as -30 because the
        // version is 103 and the symmetry is on.
        EXPECT_FLOAT_EQ(points[0].position.z, -30);
        EXPECT_FLOAT_EQ(points[1].position.z, -30);
        EXPECT_EQ(s.NumTrunks, 1);
        EXPECT_TRUE(s.Foliage[0].Placement.UseEnd);
        EXPECT_EQ(s.Foliage[0].TypeName, L"Default");
        EXPECT_EQ(s.Foliage[0].TypeIndex, 0);
    }
    // The current version does not mirror.
    {
        std::wstring text = Replace(base, L"BranchYawSymmetry=0", L"BranchYawSymmetry=1");
        const size_t pitch = text.find(L"BranchPitch=2");
        text = Replace(text, L"P0=0,0\r\nP1=1,0", L"P0=0,30\r\nP1=1,30", pitch);
        auto seed = ReadSeed(text);
        EXPECT_FLOAT_EQ(seed->Styles[0]->Levels[1].Children.Pitch.GetCurve().points[0].position.z, 30);
    }
}

TEST(HDTreeSeed, CountsFromTheFileAreBounded)
{
    const std::wstring base = OneDefaultStyleText();
    struct Case
    {
        const wchar_t* from;
        const wchar_t* to;
        size_t styles;
        int trunks;
    };
    // Each row gives an edit, the number of styles expected and the trunks of the first one. Trunk
    // counts are held between 1 and 20, so 500 gives 20 and -7 gives 1. Where no style is expected
    // the trunk number is not looked at.
    const Case cases[] = {
        {L"TreeVersion=103", L"TreeVersion=102", 0, 0}, // obsolete: nothing is read
        {L"NumStyles=1", L"NumStyles=1000000000", 1, 1}, // styles stop at the end of the text
        {L"NumStyles=1", L"NumStyles=-3", 0, 0},
        {L"NumTrunks=1", L"NumTrunks=500", 1, 20},
        {L"NumTrunks=1", L"NumTrunks=-7", 1, 1},
    };
    for (const Case& c : cases) {
        auto seed = ReadSeed(Replace(base, c.from, c.to));
        ASSERT_EQ(seed->Styles.size(), c.styles) << std::wstring(c.to).size();
        if (c.styles) {
            EXPECT_EQ(seed->Styles[0]->NumTrunks, c.trunks);
        }
    }
    // A number that is not one keeps the default.
    auto seed = ReadSeed(Replace(base, L"Age=60", L"Age=nan"));
    ASSERT_EQ(seed->Styles.size(), 1u);
    EXPECT_FLOAT_EQ(seed->Styles[0]->Age, 60);
}

TEST(HDTreeSeed, StylesAreChosenByAgeAndSeason)
{
    HDTreeSeed seed(L"t.hdt");
    // The older style goes in first, so list order runs against age order and the lower style must
    // come out as index 1.
    for (float age : {120.0f, 60.0f}) {
        auto s = std::make_unique<HDTreeStyle>();
        s->Age = age;
        s->Seasons = 15;
        seed.Styles.push_back(std::move(s));
    }
    // Its age matches the request for 90 exactly, so a choice that ignored seasons would return
    // it.
    auto never = std::make_unique<HDTreeStyle>();
    never->Age = 90;
    never->Seasons = 0;
    seed.Styles.push_back(std::move(never));
    struct Case
    {
        float age;
        uint32_t seasons;
        bool found;
        int lower, upper;
        float factor;
    };
    // Styles: 0 is 120 months, 1 is 60 months, 2 (90 months) is for no season.
    const Case cases[] = {
        {90, 4, true, 1, 0, 0.5f}, {30, 4, true, 1, 1, 0}, {200, 4, true, 0, 0, 0}, {120, 1, true, 0, 0, 0},
        {90, 16, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that a failed choice still sets both indices and the factor to 0.
        int lower = -1, upper = -1;
        float factor = -1;
        EXPECT_EQ(seed.PickStyles(c.age, c.seasons, lower, upper, factor), c.found) << c.age;
        EXPECT_EQ(lower, c.lower) << c.age;
        EXPECT_EQ(upper, c.upper) << c.age;
        EXPECT_FLOAT_EQ(factor, c.factor) << c.age;
    }
    HDTreeSeed empty(L"e.hdt");
    int lower = -1, upper = -1;
    float factor = -1;
    EXPECT_FALSE(empty.PickStyles(60, 15, lower, upper, factor));
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
}

TEST(HDTreeSeed, BlendingInterpolatesTrunksAndTakesTheUpperLeavesPastHalfway)
{
    HDTreeStyle a, b;
    a.NumTrunks = 10;
    b.NumTrunks = 40;
    a.Levels[0].Len.SetFlat(100);
    b.Levels[0].Len.SetFlat(300);
    b.Foliage[0].Attach = 3;
    b.Foliage[1].Enabled = true;
    HDTreeStyle r(a);
    r.Blend(a, b, 0.5f);
    EXPECT_EQ(r.NumTrunks, 20); // 25, at most 20
    EXPECT_FLOAT_EQ(r.Levels[0].Len.Eval(0.5f, false), 200);
    // Leaves are taken whole from one style, not mixed: at exactly 0.5 they are still those of the
    // first.
    EXPECT_EQ(r.Foliage[0].Attach, 0);
    HDTreeStyle later(a);
    later.Blend(a, b, 0.75f);
    EXPECT_EQ(later.Foliage[0].Attach, 3);
    EXPECT_TRUE(later.Foliage[1].Enabled);
    // 10 + 0.25 * (12 - 10) = 10.5, a tie that shows which way the count is rounded.
    b.NumTrunks = 12;
    HDTreeStyle few(a);
    few.Blend(a, b, 0.25f);
    EXPECT_EQ(few.NumTrunks, 11); // 10.5 rounds away from zero
}
