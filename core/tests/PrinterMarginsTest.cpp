#include "core/PrinterMargins.h"

#include <gtest/gtest.h>

namespace {

TEST(PrinterMarginsTest, MarginsInInches)
{
    struct Case
    {
        PrinterDeviceCaps caps;
        float left, top, right, bottom;
    };
    const Case cases[] = {
        // Letter at 600 dpi with a quarter inch all round.
        {{4800, 6300, 600, 600, 150, 150, 5100, 6600}, 0.25f, 0.25f, 0.25f, 0.25f},
        // Uneven margins and resolutions.
        {{2000, 3000, 300, 200, 30, 20, 2100, 3100}, 0.1f, 0.1f, 70.0f / 300, 80.0f / 200},
        // No unprintable area.
        {{2550, 3300, 300, 300, 0, 0, 2550, 3300}, 0, 0, 0, 0},
        // A device without resolution (no printer): no margins rather than a division by zero.
        {{2550, 3300, 0, 0, 10, 10, 2600, 3400}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float leftTop[2] = {-1, -1}, rightBottom[2] = {-1, -1};
        GetPrinterMargins(c.caps, leftTop, rightBottom);
        EXPECT_FLOAT_EQ(leftTop[0], c.left);
        EXPECT_FLOAT_EQ(leftTop[1], c.top);
        EXPECT_FLOAT_EQ(rightBottom[0], c.right);
        EXPECT_FLOAT_EQ(rightBottom[1], c.bottom);
    }
}

} // namespace
