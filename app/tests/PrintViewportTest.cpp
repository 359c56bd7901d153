// Print Viewport's picture: 4096 pixels along the long side of the view, the other side by the
// view's aspect, rounded.
#include "app/AppWin.h"

#include <gtest/gtest.h>

TEST(PrintViewportTest, ThePictureKeepsTheViewsAspectOn4096Pixels)
{
    const struct
    {
        float aspect;
        int width, height;
    } cases[] = {
        {1.0f, 4096, 4096},
        {2.0f, 4096, 2048},
        {0.5f, 2048, 4096},
        // 4096 / 1.5 = 2730.67 rounds up; 4096 * 0.75 = 3072 exactly.
        {1.5f, 4096, 2731},
        {0.75f, 3072, 4096},
    };
    for (const auto& c : cases) {
        int size[2] = {0, 0};
        AppWin::PrintViewportSize(c.aspect, size);
        EXPECT_EQ(size[0], c.width) << c.aspect;
        EXPECT_EQ(size[1], c.height) << c.aspect;
    }
}
