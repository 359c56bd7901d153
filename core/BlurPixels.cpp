/*
 * Smooths packed pixels in place, each pass starting from the result of the one before.
 */
#include "core/BlurPixels.h"

void BlurPixels(std::vector<uint32_t>& pixels, int width, int height, int passes)
{
    // Below 3 pixels a side there is no interior, and a buffer too short for the size would be
    // overrun.
    if (width < 3 || height < 3 || pixels.size() < size_t(width) * size_t(height))
        return;
    static const int kKernel[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    std::vector<uint32_t> source;
    for (int pass = 0; pass < passes; ++pass) {
        // Neighbours must be read as they were before this pass, not already blurred.
        source = pixels;
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x) {
                const uint32_t here = source[size_t(y) * size_t(width) + size_t(x)];
                uint32_t out = 0;
                for (int channel = 0; channel < 4; ++channel) {
                    const int shift = 8 * channel;
                    uint32_t value = (here >> shift) & 0xffu;
                    if (value != 0) {
                        int sum = 0;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                sum += kKernel[dy + 1][dx + 1] *
                                       int((source[size_t(y + dy) * size_t(width) + size_t(x + dx)] >> shift) & 0xffu);
                        // The weights add up to 16, so a channel cannot exceed 255 and spill into
                        // the next; a lone 255 becomes 255 * 4 / 16 = 63.
                        value = uint32_t(sum / 16);
                    }
                    out |= value << shift;
                }
                pixels[size_t(y) * size_t(width) + size_t(x)] = out;
            }
    }
}
