// Font-list entries resolve once through the font system: a Windows name through its metric
// twin, a missing face to its own name with the regular defaults.
#include "core/FontEntry.h"

#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

namespace {

// Resolving without a font system must not mark the entry as resolved; otherwise the plain face
// name would stick and the second call could not find the twin. The test starts and stops the
// window system itself, so it stays outside the fixture, which would have started it already.
TEST(FontEntryTest, WithoutAFontSystemTheFaceAnswersUntilOneRuns)
{
    FontEntry entry(L"Arial");
    EXPECT_EQ(entry.Resolve(), L"Arial");
    EXPECT_FALSE(entry.resolved);
    ASSERT_TRUE(StartWindowSystem());
    EXPECT_EQ(entry.Resolve(), L"Liberation Sans");
    EXPECT_TRUE(entry.resolved);
    StopWindowSystem();
}

// Starts the window system anew for each test. If the start fails, the fatal assertion in SetUp
// keeps the test body from running, but TearDown is still called.
class FontEntryResolveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(StartWindowSystem()); }
    void TearDown() override { StopWindowSystem(); }
};

// The expected families have to be installed where the test runs. The lower-case name shows that
// case does not matter in the lookup.
TEST_F(FontEntryResolveTest, WindowsNamesResolveThroughTheirTwins)
{
    const struct
    {
        const wchar_t* face;
        const wchar_t* family;
    } cases[] = {{L"Arial", L"Liberation Sans"}, {L"times new roman", L"Liberation Serif"},
                 {L"Liberation Mono", L"Liberation Mono"}, {L"DejaVu Sans", L"DejaVu Sans"}};
    for (const auto& c : cases) {
        FontEntry entry(c.face);
        EXPECT_EQ(entry.Resolve(), c.family) << c.face;
        EXPECT_TRUE(entry.resolved);
        // The requested face stays in faceName; the family found for it is kept apart, so the
        // original request is not lost.
        EXPECT_EQ(entry.faceName, c.face);
        EXPECT_EQ(entry.weight, 400) << c.face;
        EXPECT_EQ(entry.style, 0) << c.face;
        EXPECT_EQ(entry.stretch, 5) << c.face;
        // Sans and serif faces of these metrics: ascent near 0.9 em, descent near 0.2 em, the
        // underline below the baseline and the strike-out above it.
        EXPECT_GT(entry.ascent, 0.7f) << c.face;
        EXPECT_LT(entry.ascent, 1.1f) << c.face;
        EXPECT_GT(entry.descent, 0.1f) << c.face;
        EXPECT_LT(entry.descent, 0.4f) << c.face;
        // Line offsets grow downwards from the baseline: an underline has positive values that
        // stay within the descent, and a strike-out starts at a negative one.
        EXPECT_GT(entry.underlineTop, 0.0f) << c.face;
        EXPECT_GT(entry.underlineBottom, entry.underlineTop) << c.face;
        EXPECT_LT(entry.underlineBottom, entry.descent) << c.face;
        EXPECT_LT(entry.strikeOutTop, 0.0f) << c.face;
        EXPECT_GT(entry.strikeOutBottom, entry.strikeOutTop) << c.face;
    }
}

// A face that is not found still counts as resolved, so the search is not repeated. The empty name
// is treated the same way.
TEST_F(FontEntryResolveTest, AMissingFaceKeepsItsNameAndTheDefaults)
{
    for (const wchar_t* face : {L"No Such Face 9137", L""}) {
        FontEntry entry(face);
        EXPECT_EQ(entry.Resolve(), face);
        EXPECT_TRUE(entry.resolved);
        EXPECT_EQ(entry.weight, 400);
        EXPECT_EQ(entry.style, 0);
        EXPECT_EQ(entry.stretch, 5);
        EXPECT_EQ(entry.underlineBottom, 0.0f);
    }
}

TEST_F(FontEntryResolveTest, ResolvesOnlyOnce)
{
    FontEntry entry(L"Arial");
    entry.Resolve();
    // The new face name has no effect, because a resolved entry answers with the family it stored.
    // Another face needs another entry.
    entry.faceName = L"Courier New";
    EXPECT_EQ(entry.Resolve(), L"Liberation Sans");
}

} // namespace

// Though outside the unnamed namespace, this test uses the same fixture class and so belongs to
// the same suite.
TEST_F(FontEntryResolveTest, TheOutputsAndTheUsersLanguage)
{
    FontEntry liberation(L"Liberation Sans");
    // The -1 values show that Resolve really writes its outputs, for a found face and, after the
    // reset below, for a missing one.
    int weight = -1, style = -1, stretch = -1;
    EXPECT_EQ(liberation.Resolve(&weight, &style, &stretch), L"Liberation Sans");
    EXPECT_EQ(weight, 400);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(stretch, 5);
    EXPECT_GT(liberation.ascent, 0.0f);
    EXPECT_GT(liberation.descent, 0.0f);

    FontEntry unknown(L"No Such Face 12345");
    weight = style = stretch = -1;
    EXPECT_EQ(unknown.Resolve(&weight, &style, &stretch), L"No Such Face 12345");
    EXPECT_EQ(weight, 400);
    EXPECT_EQ(style, 0);
    EXPECT_EQ(stretch, 5);
    EXPECT_TRUE(unknown.resolved) << "asked once: the answer is kept";
    // Only an answer read back from the stored family can return this changed text.
    unknown.family = L"kept";
    EXPECT_EQ(unknown.Resolve(), L"kept");

    const std::vector<LocalizedName> german = {{L"en", L"Gardens"}, {L"de", L"Gärten"}};
    const std::vector<LocalizedName> english = {{L"fr", L"Jardins"}, {L"en-US", L"Gardens"}};
    const std::vector<LocalizedName> others = {{L"fr", L"Jardins"}, {L"it", L"Giardini"}};
    // The name is chosen by the language part of the locale, with either - or _ after it, so de_AT
    // finds "de". Without a match an English name is taken, even when it is not the first in the
    // list, as en-US is for de-de. Failing that, the first name is used, and an empty list gives
    // an empty text.
    const struct
    {
        const std::vector<LocalizedName>* names;
        const wchar_t* locale;
        const wchar_t* expected;
    } cases[] = {{&german, L"de-DE", L"Gärten"},  {&german, L"de_AT", L"Gärten"}, {&english, L"de-de", L"Gardens"},
                 {&others, L"de-de", L"Jardins"}, {&others, L"", L"Jardins"},     {&german, L"en-gb", L"Gardens"}};
    for (const auto& c : cases)
        EXPECT_EQ(GetLocalizedFamilyName(*c.names, c.locale), c.expected) << c.locale;
    EXPECT_EQ(GetLocalizedFamilyName({}, L"de-de"), L"");
}
