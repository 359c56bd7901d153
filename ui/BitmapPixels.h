#pragma once

// A bitmap resource of the program as plain pixels: 32-bit rows from the top (0xAARRGGBB), at
// the screen's scale.
#include <cstdint>
#include <vector>

struct BitmapPixels
{
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Loads bitmap resource id, resized by the interface scale when that is not 1 (each side
// rounded). A missing resource leaves the record with the id, no size and no pixels.
void LoadScaledBitmapPixels(BitmapPixels& record, int id);
