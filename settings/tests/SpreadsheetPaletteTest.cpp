#include "settings/SpreadsheetPalette.h"

#include <gtest/gtest.h>

TEST(SpreadsheetPaletteTest, NearestIndex)
{
    struct Case
    {
        uint32_t color;
        unsigned index;
    };
    const Case cases[] = {
        {0x0000FF, 10},                                  // red
        {0xFF0000, 12},                                  // blue, held at 12 and 39
        {0x00FFFF, 13},                                  // yellow, held at 13 and 34
        {0xFFFFFF, 9},  {0x000000, 8},  {0xAB000000, 8}, // the top byte does not count
        {0x000033, 8},                                   // as near to black as to 59
        {0x8B8B8B, 23},                                  // between the greys 23 and 55
        {0x663399, 25},                                  // held at 25 and 61
        {0x333333, 63}, {0x663300, 56},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestSpreadsheetColorIndex(c.color), c.index) << std::hex << c.color;
}
