// Glyph outlines and font metrics as the extruded text reads them.
#include "platform/textmesh/GlyphOutlines.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphOutlines, LiberationSansGivesItsCellMetricsAndClosedContours)
{
    GlyphOutlines font;
    if (!font.Open(L"Liberation Sans", false, false))
        GTEST_SKIP() << "Liberation Sans is not installed";
    // Its cell is 1854 + 434 units; the line gap of 67 units is the external leading.
    EXPECT_NEAR(font.ExternalLeading(), 67.0f / 2288.0f, 1e-5f);
    GlyphShape a;
    ASSERT_TRUE(font.Shape(U'A', 0.001f, a));
    EXPECT_EQ(a.contours.size(), 2u); // the outline and the triangle inside
    EXPECT_NEAR(a.advance, 1366.0f / 2288.0f, 1e-4f);
    GlyphShape o;
    ASSERT_TRUE(font.Shape(U'O', 0.001f, o));
    EXPECT_EQ(o.contours.size(), 2u);
    EXPECT_GT(o.contours[0].size(), 16u) << "curves are flattened into many points";
    // The underline lies below the baseline.
    EXPECT_GT(font.UnderlineTop(), 0.0f);
    EXPECT_GT(font.UnderlineBottom(), font.UnderlineTop());
    EXPECT_LT(font.StrikeTop(), 0.0f);
    EXPECT_FALSE(font.Shape(U'\U0010FFFD', 0.001f, a));
}

} // namespace
