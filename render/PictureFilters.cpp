/*
 * Applies a small weighted sum to the colour channels of a picture, in place.
 */
#include "render/PictureFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

void FilterImage3x3(uint32_t* pixels, int width, int height, int stride, float scale, float centre)
{
    if (!pixels || width < 3 || height < 3)
        return;
    // Results overwrite the picture while later pixels still need their neighbours' old values, so
    // all reads come from this copy.
    const std::vector<uint32_t> source(pixels, pixels + size_t(stride) * size_t(height));
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const size_t at = size_t(y) * size_t(stride) + size_t(x);
            uint32_t out = source[at] & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                auto channel = [&](size_t i) { return float(source[i] >> (8 * c) & 255); };
                // A flat area keeps its value when (centre - 8) * scale is 1: with centre 9 and
                // scale 1, a channel of 100 gives 900 - 800 = 100.
                const float sum = channel(at) * centre -
                                  2 * (channel(at - 1) + channel(at + 1) + channel(at - size_t(stride)) +
                                       channel(at + size_t(stride)));
                const float v = std::clamp(sum * scale, 0.0f, 255.0f);
                out |= uint32_t(std::lround(v)) << (8 * c);
            }
            pixels[at] = out;
        }
    }
}
