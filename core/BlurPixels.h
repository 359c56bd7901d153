#pragma once

#include <cstdint>
#include <vector>

// Passes of the 3 x 3 kernel 1 2 1 / 2 4 2 / 1 2 1 over 16 on each byte channel of packed
// pixels (row by row, width per row): interior pixels only, and each channel of a pixel only
// where that channel is not 0, so transparent or blank edges stay as they are.
void BlurPixels(std::vector<uint32_t>& pixels, int width, int height, int passes);
