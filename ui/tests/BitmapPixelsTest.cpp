// DrawBitmap resources as pixel buffers at the screen's scale.
#include "ui/BitmapPixels.h"
#include "core/tests/FakeCoreHost.h"
#include "ui/UiMetrics.h"

#include <gtest/gtest.h>

namespace {

// The host serves one picture, 10 by 6 with three red rows over three green ones, and a null
// bitmap for other numbers. The test installs it, sets a DPI and loads through
// LoadScaledBitmapPixels, so size, row order and the failed load can all be checked.
struct OneResource : FakeCoreHost
{
    DrawBitmap ResourceBitmap(int number) override
    {
        if (number != 2068)
            return DrawBitmap();
        DrawBitmap picture(10, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                picture.SetPixel(x, y, y < 3 ? 0xFFFF0000u : 0xFF00FF00u); // red over green
        return picture;
    }
};

} // namespace

TEST(BitmapPixels, ResourcesAreScaledByTheInterfaceScale)
{
    OneResource host;
    ScopedHost<CoreHost> guard(host);
    struct Case
    {
        int dpi;
        int width, height;
    };
    // At 120 DPI the scale is 1.25: 12.5 by 7.5 becomes 13 by 8, halves going up.
    for (const Case& c : {Case{96, 10, 6}, Case{144, 15, 9}, Case{120, 13, 8}}) {
        InitUiMetrics(c.dpi);
        BitmapPixels record;
        LoadScaledBitmapPixels(record, 2068);
        EXPECT_EQ(record.id, 2068);
        ASSERT_EQ(record.width, c.width) << c.dpi;
        ASSERT_EQ(record.height, c.height) << c.dpi;
        ASSERT_EQ(record.pixels.size(), size_t(c.width) * c.height);
        EXPECT_EQ(record.pixels.front(), 0xFFFF0000u) << c.dpi; // top row first
        EXPECT_EQ(record.pixels.back(), 0xFF00FF00u) << c.dpi;
    }
    BitmapPixels missing;
    // A leftover width shows that a failed load clears the record.
    missing.width = 4;
    LoadScaledBitmapPixels(missing, 9999);
    EXPECT_EQ(missing.id, 9999);
    EXPECT_EQ(missing.width, 0);
    EXPECT_TRUE(missing.pixels.empty());
    // The metrics are global, so later tests need 96 back.
    InitUiMetrics(96);
}
