#pragma once

// A four-tile preview strip (800 x 200) whose every pixel differs from its neighbours and from
// the other tiles' pixels: where a drawn pixel came from can be told by its colour.
#include "platform/draw/DrawBitmap.h"

#include <cstdint>

inline DrawBitmap PatternStrip()
{
    DrawBitmap strip(800, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x)
            strip.SetPixel(x, y,
                           0xFF000000u | uint32_t(x % 200) << 16 | uint32_t(y) << 8 |
                               uint32_t(x / 200) * 60);
    return strip;
}
