#include "app/ScreenMetrics.h"

#include "core/ScreenScale.h"

#include <gtest/gtest.h>

// The DPI that start-up stores is the one every layer scales its pixel lengths by.
TEST(ScreenMetrics, StoredDpiScalesPixelLengths)
{
    const struct
    {
        int dpi;
        float scale;
        int scaled;
    } cases[] = {{120, 1.25f, 13}, {72, 1.0f, 8}, {96, 1.0f, 10}};
    for (const auto& c : cases) {
        g_ScreenMetrics.SetDpi(c.dpi);
        EXPECT_EQ(g_ScreenMetrics.Dpi, c.dpi);
        EXPECT_FLOAT_EQ(g_ScreenMetrics.DpiScale, c.scale);
        EXPECT_EQ(ScaleForDpi(10), c.scaled) << c.dpi;
    }
}
