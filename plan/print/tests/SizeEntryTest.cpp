// The page set-up's preset lists: their counts, order and values.
#include "plan/print/SizeEntry.h"

#include <gtest/gtest.h>

TEST(SizeEntry, TheFiveTablesHoldTheirRows)
{
    EXPECT_EQ(ImperialPrintScales().size(), 10u);
    EXPECT_EQ(MetricPrintScales().size(), 5u);
    EXPECT_EQ(ImperialLotSizes().size(), 9u);
    EXPECT_EQ(MetricLotSizes().size(), 10u);
    EXPECT_EQ(PaperSizes().size(), 27u);
}

TEST(SizeEntry, RowsCarryTheirValues)
{
    struct Case
    {
        const std::vector<SizeEntry>* table;
        size_t row;
        const wchar_t* text;
        float first, second;
    } cases[] = {
        {&ImperialPrintScales(), 5, L"1\" = 10'", 1, 120},
        {&ImperialPrintScales(), 6, L"1\" = 20'", 1, 240},
        {&ImperialPrintScales(), 0, L"1/8\" = 1'", 0.125f, 12},
        // 1 cm of paper and 10 m of design, in inches.
        {&MetricPrintScales(), 4, L"1 cm = 10 m", 0.39370078f, 393.70078f},
        {&MetricPrintScales(), 0, L"1 cm = 2 m", 0.39370078f, 78.740158f},
        {&ImperialLotSizes(), 0, L"100' x 100'", 1200, 1200},
        {&ImperialLotSizes(), 8, L"2100' x 2100'", 25200, 25200},
        {&MetricLotSizes(), 9, L"640 x 640 m", 25196.850f, 25196.850f},
        {&MetricLotSizes(), 0, L"30 x 30 m", 1181.1024f, 1181.1024f},
        {&PaperSizes(), 0, L"Letter (8.5 x 11 in.)", 8.5f, 11},
        {&PaperSizes(), 7, L"A4 (8.3 x 11.7 in.) (210 x 297 mm)", 8.2677164f, 11.692913f},
        {&PaperSizes(), 14, L"Arch D (24 x 36 in.) (600 x 914 mm)", 24, 36},
        {&PaperSizes(), 19, L"ANSI A (8.5 x 11 in.) (216 x 279 mm)", 8.5f, 11},
        {&PaperSizes(), 26, L"Large poster (36 x 54 in.)", 36, 54},
    };
    for (const Case& c : cases) {
        const SizeEntry& row = (*c.table)[c.row];
        EXPECT_EQ(row.text, c.text);
        EXPECT_FLOAT_EQ(row.first, c.first) << row.text.size();
        EXPECT_FLOAT_EQ(row.second, c.second);
    }
}
