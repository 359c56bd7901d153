#include "render/shaders/BlurRows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <thread>

namespace {

float SrgbToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The 8-bit codes as values, and the values at which encoding moves from one code to the next.
// Encoding looks the code up by the top bits of the value's float representation: each bucket
// spans less than the gap between two codes, so one comparison with the next code's threshold
// settles it.
struct Codes
{
    static constexpr int kShift = 14;
    std::array<float, 256> value{};
    std::array<float, 257> threshold{}; // code n for threshold[n] <= x < threshold[n + 1]
    std::vector<uint8_t> lower;         // the code of each bucket's lowest value

    explicit Codes(bool srgb)
    {
        auto decode = [srgb](double c) { return srgb ? SrgbToLinear(float(c)) : float(c); };
        for (int n = 0; n < 256; ++n)
            value[size_t(n)] = decode(n / 255.0);
        threshold[0] = -1e30f;
        for (int n = 1; n < 256; ++n)
            threshold[size_t(n)] = decode((n - 0.5) / 255.0);
        threshold[256] = 1e30f;
        const uint32_t last = std::bit_cast<uint32_t>(1.0f) >> kShift;
        lower.resize(size_t(last) + 1);
        int n = 0;
        for (uint32_t bucket = 0; bucket <= last; ++bucket) {
            const float x = std::bit_cast<float>(bucket << kShift);
            while (n < 255 && x >= threshold[size_t(n) + 1])
                ++n;
            lower[bucket] = uint8_t(n);
        }
    }

    // The nearest code of x after clamping to 0..1, as the targets store it.
    uint8_t Encode(float x) const
    {
        x = std::min(std::max(x, 0.0f), 1.0f);
        const int n = lower[std::bit_cast<uint32_t>(x) >> kShift];
        return uint8_t(n + (x >= threshold[size_t(n) + 1]));
    }
};

const Codes& CodesOf(bool srgb, bool alpha)
{
    static const Codes srgbCodes(true), linearCodes(false);
    return srgb && !alpha ? srgbCodes : linearCodes;
}

// f over [0, rows) in bands, one thread each.
template <class F>
void ForRowBands(int rows, F&& f)
{
    // As many bands as the rasteriser has threads (one a core, at most 16), of 16 rows at least.
    const int n = std::clamp(int(std::thread::hardware_concurrency()), 1, std::clamp(rows / 16, 1, 16));
    std::vector<std::thread> threads;
    threads.reserve(size_t(n));
    for (int k = 1; k < n; ++k)
        threads.emplace_back([&f, rows, n, k] { f(rows * k / n, rows * (k + 1) / n); });
    f(0, rows / n);
    for (std::thread& t : threads)
        t.join();
}

void Decode(const BlurPicture& picture, std::vector<float>& out)
{
    const Codes& colour = CodesOf(picture.srgb, false);
    const Codes& alpha = CodesOf(picture.srgb, true);
    const size_t rowValues = size_t(picture.width) * 4;
    out.resize(rowValues * size_t(picture.height));
    ForRowBands(picture.height, [&](int first, int last) {
        for (size_t i = size_t(first) * rowValues; i < size_t(last) * rowValues; i += 4) {
            out[i] = colour.value[picture.texels[i]];
            out[i + 1] = colour.value[picture.texels[i + 1]];
            out[i + 2] = colour.value[picture.texels[i + 2]];
            out[i + 3] = alpha.value[picture.texels[i + 3]];
        }
    });
}

void EncodeRow(const float* values, uint8_t* texels, int width, bool srgb)
{
    const Codes& colour = CodesOf(srgb, false);
    const Codes& alpha = CodesOf(srgb, true);
    for (int x = 0; x < width; ++x) {
        texels[4 * x] = colour.Encode(values[4 * x]);
        texels[4 * x + 1] = colour.Encode(values[4 * x + 1]);
        texels[4 * x + 2] = colour.Encode(values[4 * x + 2]);
        texels[4 * x + 3] = alpha.Encode(values[4 * x + 3]);
    }
}

// One round: each row of B the weighted sum of the picture's rows above and below it (clamped to
// the picture), stored in B's encoding; then, while that row is at hand, each texel of the
// picture's row the weighted sum of its neighbours along B's row (clamped to the row), stored in
// the result's encoding.
void BlurRound(BlurPicture& picture, BlurPicture& b, bool srgbResult, const std::vector<float>& weights)
{
    std::vector<float> decoded;
    Decode(picture, decoded);
    const int half = int(weights.size()) / 2;
    const int width = picture.width, height = picture.height;
    const size_t rowValues = size_t(width) * 4;
    b.texels.resize(picture.texels.size());
    const Codes& colour = CodesOf(b.srgb, false);
    const Codes& alpha = CodesOf(b.srgb, true);
    ForRowBands(height, [&](int first, int last) {
        // B's row with its edge texels repeated half the kernel beyond both ends.
        std::vector<float> sum(rowValues), padded(size_t(width + 2 * half) * 4);
        for (int y = first; y < last; ++y) {
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (int t = -half; t <= half; ++t) {
                const float w = weights[size_t(t + half)];
                const float* row = decoded.data() + size_t(std::clamp(y + t, 0, height - 1)) * rowValues;
                for (size_t i = 0; i < rowValues; ++i)
                    sum[i] += w * row[i];
            }
            uint8_t* bRow = b.texels.data() + size_t(y) * rowValues;
            EncodeRow(sum.data(), bRow, width, b.srgb);
            for (int x = -half; x < width + half; ++x) {
                const uint8_t* t = bRow + size_t(std::clamp(x, 0, width - 1)) * 4;
                float* p = padded.data() + size_t(x + half) * 4;
                p[0] = colour.value[t[0]];
                p[1] = colour.value[t[1]];
                p[2] = colour.value[t[2]];
                p[3] = alpha.value[t[3]];
            }
            std::fill(sum.begin(), sum.end(), 0.0f);
            for (int t = 0; t <= 2 * half; ++t) {
                const float w = weights[size_t(t)];
                const float* shifted = padded.data() + size_t(t) * 4;
                for (size_t i = 0; i < rowValues; ++i)
                    sum[i] += w * shifted[i];
            }
            // The picture's own rows are read from their decoded copy only.
            EncodeRow(sum.data(), picture.texels.data() + size_t(y) * rowValues, width, srgbResult);
        }
    });
    picture.srgb = srgbResult;
}

} // namespace

std::vector<float> BlurTapWeights(int taps)
{
    const int half = taps / 2;
    const float sigma = std::max(1.0f, float(half) * 0.5f);
    std::vector<float> weights;
    float total = 0;
    for (int t = -half; t <= half; ++t) {
        weights.push_back(std::exp(-float(t * t) / (2 * sigma * sigma)));
        total += weights.back();
    }
    // The shader divides the weighted sum by the weights' total.
    for (float& w : weights)
        w /= total;
    return weights;
}

void BlurRows(BlurPicture& picture, BlurPicture& b, bool srgbResult, int taps, int repeatCount)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.texels.size() != size_t(picture.width) * size_t(picture.height) * 4)
        return;
    const std::vector<float> weights = BlurTapWeights(taps);
    b.width = picture.width;
    b.height = picture.height;
    for (int i = 0; i < repeatCount; ++i)
        BlurRound(picture, b, srgbResult, weights);
}
