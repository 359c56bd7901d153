#pragma once

// Filters of 32-bit pictures (8-bit red, green, blue, alpha) read back from the GPU.
#include <cstdint>

// Each colour channel of every interior pixel becomes the 3 x 3 neighbourhood weighted by
// (0, -2, 0 / -2, centre, -2 / 0, -2, 0) times scale, held in 0..255; border rows and columns
// and alpha stay.
void FilterImage3x3(uint32_t* pixels, int width, int height, int stride, float scale, float centre);
