// Font-list entries resolve once through the font system: a Windows name through its metric
// twin, a missing face to its own name with the regular defaults.
#include "core/FontEntry.h"

#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

namespace {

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

class FontEntryResolveTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(StartWindowSystem()); }
    void TearDown() override { StopWindowSystem(); }
};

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
        EXPECT_GT(entry.underlineTop, 0.0f) << c.face;
        EXPECT_GT(entry.underlineBottom, entry.underlineTop) << c.face;
        EXPECT_LT(entry.underlineBottom, entry.descent) << c.face;
        EXPECT_LT(entry.strikeOutTop, 0.0f) << c.face;
        EXPECT_GT(entry.strikeOutBottom, entry.strikeOutTop) << c.face;
    }
}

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
    entry.faceName = L"Courier New";
    EXPECT_EQ(entry.Resolve(), L"Liberation Sans");
}

} // namespace
