// The preset widths and types the line style dialog offers, and their sample pictures.
#include "plan/dimensions/LineStyleTables.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LineStyleTables, SevenWidthsInBothUnitSystemsAndSixTypes)
{
    // Both width columns are in inches. The metric one holds round millimetre sizes divided by
    // 25.4: 20 mm gives 0.7874016 and 600 mm gives 23.622047.
    struct Row
    {
        float width, metric;
        int pen;
    };
    const Row rows[] = {{0.1f, 0.0984252f, 1}, {1, 0.7874016f, 2},  {2, 1.968504f, 3},   {4, 3.937008f, 6},
                        {6, 5.905512f, 8},     {12, 11.811024f, 10}, {24, 23.622047f, 14}};
    const auto& table = LineWidthTable();
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_FLOAT_EQ(table[i].Width, rows[i].width) << i;
        EXPECT_NEAR(table[i].MetricWidth, rows[i].metric, 1e-6f) << i;
        EXPECT_EQ(table[i].PenWidth, rows[i].pen) << i;
    }
    const auto& styles = LineStyleTable();
    // Each row's Style equals its index, so a type number can be used directly as a row number.
    for (size_t i = 0; i < styles.size(); ++i)
        EXPECT_EQ(styles[i].Style, int(i));
}

TEST(LineStyleTables, SamplesAreMagentaWithABlackLineFromThreePixelsIn)
{
    const DrawBitmap sample = LineSample(60, 16, 3, 1, 6);
    ASSERT_EQ(sample.Width(), 60);
    ASSERT_EQ(sample.Height(), 16);
    // The mask drops the top byte, so only the colour is compared. Magenta reads the same with red
    // and blue swapped.
    const uint32_t magenta = sample.Pixel(0, 0) & 0x00FFFFFFu;
    EXPECT_EQ(magenta, 0x00FF00FFu);
    EXPECT_EQ(sample.Pixel(2, 8) & 0x00FFFFFFu, magenta);
    // In row 8 the line covers x = 3 to at least 53 and has ended by 55; row 1 lies above it.
    EXPECT_EQ(sample.Pixel(3, 8) & 0x00FFFFFFu, 0u);
    EXPECT_EQ(sample.Pixel(53, 8) & 0x00FFFFFFu, 0u);
    EXPECT_EQ(sample.Pixel(55, 8) & 0x00FFFFFFu, magenta);
    EXPECT_EQ(sample.Pixel(30, 1) & 0x00FFFFFFu, magenta);
}

} // namespace
