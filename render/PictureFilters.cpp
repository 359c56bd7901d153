#include "render/PictureFilters.h"

#include <algorithm>
#include <cmath>
#include <vector>

void FilterImage3x3(uint32_t* pixels, int width, int height, int stride, float scale, float centre)
{
    if (!pixels || width < 3 || height < 3)
        return;
    const std::vector<uint32_t> source(pixels, pixels + size_t(stride) * size_t(height));
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const size_t at = size_t(y) * size_t(stride) + size_t(x);
            uint32_t out = source[at] & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                auto channel = [&](size_t i) { return float(source[i] >> (8 * c) & 255); };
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

void MedianFilterImage(uint32_t* pixels, int width, int height, int radius)
{
    if (!pixels || width <= 0 || height <= 0 || radius <= 0)
        return;
    const std::vector<uint32_t> source(pixels, pixels + size_t(width) * size_t(height));
    std::vector<uint8_t> window;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t out = source[size_t(y) * size_t(width) + size_t(x)] & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                window.clear();
                for (int dy = -radius; dy <= radius; ++dy)
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int sx = std::clamp(x + dx, 0, width - 1), sy = std::clamp(y + dy, 0, height - 1);
                        window.push_back(uint8_t(source[size_t(sy) * size_t(width) + size_t(sx)] >> (8 * c)));
                    }
                auto middle = window.begin() + std::ptrdiff_t(window.size() / 2);
                std::nth_element(window.begin(), middle, window.end());
                out |= uint32_t(*middle) << (8 * c);
            }
            pixels[size_t(y) * size_t(width) + size_t(x)] = out;
        }
    }
}
