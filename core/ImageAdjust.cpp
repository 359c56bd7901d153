/*
 * Processes 32-bit pixel blocks in plain loops: recolouring through a single colour matrix,
 * sharpening, gradients, smoothing, an alpha blur, a transpose and two searches for the box of
 * visible pixels. The functions that take pixels return without writing when the pointer is null
 * or the size does not suit them. Where a result depends on neighbours, source and output are kept
 * apart, so that pixels already written do not feed into later ones. The one state kept between
 * calls is g_kernel, which SharpenKernel hands out for writing and FilterImage3x3 reads, so its
 * weights must be set before filtering.
 */
#include "core/ImageAdjust.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Entry m[i][j] is the share of input channel i in output channel j, because colours are row
// vectors multiplied from the left.
struct Mat3
{
    double m[3][3];
};

// a then b, for row vectors: v * a * b.
Mat3 Then(const Mat3& a, const Mat3& b)
{
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// The three rotations take the sine and cosine of the angle; negating the sine gives the inverse,
// which is how HueRotation undoes its turns.
Mat3 RotX(double s, double c) { return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}}; }
Mat3 RotY(double s, double c) { return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}}; }
Mat3 RotZ(double s, double c) { return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}}; }
// Keeps x and y and adds x * dx + y * dy to z, so negated arguments undo it.
Mat3 ShearZ(double dx, double dy) { return {{{1, 0, dx}, {0, 1, dy}, {0, 0, 1}}}; }

// Luminance weights of red, green and blue. They add up to 1, which lets Saturation leave grey at
// its level.
constexpr double kWeights[3] = {0.3, 0.59, 0.11};

// Rotation of hues about the grey axis that keeps luminance: grey is turned onto the blue axis,
// the space sheared so that equal luminance lies flat, turned, and everything undone.
Mat3 HueRotation(double angle)
{
    // Sines and cosines of the two turns that bring grey onto the third axis: (1, 1, 1) becomes
    // (1, 0, 1.414) after RotX and (0, 0, 1.732) after RotY.
    const double xs = 0.70710677, xc = 0.70710677, ys = -0.57735026, yc = 0.8164966;
    Mat3 m = Then(RotX(xs, xc), RotY(ys, yc));
    // The luminance weights expressed in the turned space. l[2] comes to 1 / sqrt(3), about 0.577,
    // so the divisions below are never by zero.
    double l[3];
    for (int j = 0; j < 3; ++j)
        l[j] = kWeights[0] * m.m[0][j] + kWeights[1] * m.m[1][j] + kWeights[2] * m.m[2][j];
    const double sx = l[0] / l[2], sy = l[1] / l[2];
    // After this shear z is luminance divided by l[2], so the turn about z cannot change it. Grey
    // has x = y = 0 here and passes through unmoved.
    m = Then(m, ShearZ(sx, sy));
    m = Then(m, RotZ(std::sin(angle), std::cos(angle)));
    m = Then(m, ShearZ(-sx, -sy));
    m = Then(m, RotY(-ys, yc));
    return Then(m, RotX(-xs, xc));
}

// Blends each channel with the pixel's luminance: output j is luminance * (1 - s) + s * input j.
// At s = 0 all three channels equal the luminance, at 1 nothing changes, and above 1 colours move
// away from grey.
Mat3 Saturation(double s)
{
    Mat3 m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = kWeights[i] * (1 - s) + (i == j ? s : 0);
    return m;
}

// Can be changed through SharpenKernel. These starting weights add up to 11 - 8 = 3, so a scale of
// about 1/3 holds the level of a flat area.
float g_kernel[9] = {0, -2, 0, -2, 11, -2, 0, -2, 0};

} // namespace

void AdjustImageColors(const uint32_t* source, uint32_t* destination, int width, int height, int sourcePitch,
                       int destinationPitch, int brightness, int contrast, int saturation, int hue, uint32_t tint,
                       bool swapRedBlue)
{
    if (!source || !destination || width <= 0 || height <= 0)
        return;
    // The positive side is four times as steep: 100 gives a factor of 5, while -100 gives 0 and
    // -20 gives 0.8.
    const double s = saturation > 0 ? 1 + 4.0 * saturation / 100 : 1 + saturation / 100.0;
    const double c = 1 + contrast / 100.0;
    // 100 is half a turn, so -100 and 100 reach the same hue.
    const double angle = hue / 100.0 * 3.14159265358979323846;
    Mat3 contrastMat{};
    contrastMat.m[0][0] = contrastMat.m[1][1] = contrastMat.m[2][2] = c;
    // Row vectors meet the leftmost matrix first: hue, then saturation, then contrast. The product
    // is formed once, so each pixel costs one multiplication by a matrix.
    const Mat3 m = Then(Then(HueRotation(angle), Saturation(s)), contrastMat);
    float mf[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            mf[i][j] = float(m.m[i][j]);
    // The first part holds the middle level 127.5 in place under contrast; the second adds up to
    // 89.25 levels at brightness 100. Brightness 10 with contrast -2 gives 2.55 + 8.925 = 11.475.
    const float offset = float((1 - c) * 0.5 * 255 + brightness / 100.0 * 0.35 * 255);
    // Without a tint every scale below becomes 255 / 255 = 1.
    const uint32_t t = tint ? tint : 0xFFFFFFFFu;
    const float tintScale[3] = {float(t & 255) / 255.0f, float(t >> 8 & 255) / 255.0f, float(t >> 16 & 255) / 255.0f};
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = source + ptrdiff_t(y) * sourcePitch;
        uint32_t* dst = destination + ptrdiff_t(y) * destinationPitch;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = src[x];
            float in[3] = {float(v & 255), float(v >> 8 & 255), float(v >> 16 & 255)};
            // The matrix and the tint expect red first, so blue-first pixels are swapped on the
            // way in and back on the way out. The tint itself is read with red in its lowest byte
            // in both cases.
            if (swapRedBlue)
                std::swap(in[0], in[2]);
            for (int i = 0; i < 3; ++i)
                in[i] *= tintScale[i];
            uint32_t out[3];
            for (int j = 0; j < 3; ++j) {
                const float value = in[0] * mf[0][j] + in[1] * mf[1][j] + in[2] * mf[2][j] + offset;
                // The conversion drops the fraction before the clamp, so 244.8 is stored as 244.
                out[j] = uint32_t(std::clamp(int(value), 0, 255));
            }
            if (swapRedBlue)
                std::swap(out[0], out[2]);
            dst[x] = (v & 0xFF000000u) | out[2] << 16 | out[1] << 8 | out[0];
        }
    }
}

float* SharpenKernel() { return g_kernel; }

void FilterImage3x3(uint32_t* pixels, int width, int height, int pitch, int, float scale)
{
    if (!pixels || width < 3 || height < 3)
        return;
    // Neighbours are read from this tightly packed copy; pixels between width and pitch are
    // neither read nor written.
    std::vector<uint32_t> copy(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy(pixels + ptrdiff_t(y) * pitch, pixels + ptrdiff_t(y) * pitch + width, copy.begin() + ptrdiff_t(y) * width);
    // Starting from the copy gives the border its old values, since the loops below skip it.
    std::vector<uint32_t> result = copy;
    for (int y = 1; y + 1 < height; ++y)
        for (int x = 1; x + 1 < width; ++x) {
            uint32_t value = copy[size_t(y) * width + x] & 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel) {
                float sum = 0;
                for (int ky = -1; ky <= 1; ++ky)
                    for (int kx = -1; kx <= 1; ++kx)
                        sum += float(copy[size_t(y + ky) * width + x + kx] >> (channel * 8) & 255) *
                               g_kernel[(ky + 1) * 3 + kx + 1];
                value |= uint32_t(std::clamp(int(sum * scale), 0, 255)) << (channel * 8);
            }
            result[size_t(y) * width + x] = value;
        }
    for (int y = 0; y < height; ++y)
        std::copy(result.begin() + ptrdiff_t(y) * width, result.begin() + ptrdiff_t(y + 1) * width,
                  pixels + ptrdiff_t(y) * pitch);
}

void FillGradient(uint32_t* pixels, int width, int height, int pitch, uint32_t start, uint32_t end, bool swap)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    std::vector<uint32_t> row(static_cast<size_t>(width), 0u);
    // A single column would divide by zero; with step 0 it simply takes the start colour.
    const float step = width > 1 ? 1.0f / float(width - 1) : 0.0f;
    float t = 0.0f;
    for (int x = 0; x < width; ++x, t += step) {
        uint32_t channels[3];
        for (int channel = 0; channel < 3; ++channel) {
            const float a = float(start >> (channel * 8) & 255) / 255.0f;
            const float b = float(end >> (channel * 8) & 255) / 255.0f;
            // Truncated, not rounded: from 0 to 255 over five pixels the middle one has t = 0.5
            // and gets 127. The clamp catches a t that float summing has carried slightly past 1.
            const int v = int((a + (b - a) * t) * 255.0f);
            channels[channel] = uint32_t(std::clamp(v, 0, 255));
        }
        row[size_t(x)] = swap ? (channels[0] << 16 | channels[1] << 8 | channels[2])
                              : (0xFF000000u | channels[2] << 16 | channels[1] << 8 | channels[0]);
    }
    for (int y = 0; y < height; ++y)
        std::copy(row.begin(), row.end(), pixels + ptrdiff_t(y) * pitch);
}

void SmoothPixels(uint32_t* pixels, int width, int height, int passes)
{
    if (!pixels || width <= 2 || height <= 2 || passes <= 0)
        return;
    const size_t count = size_t(width) * size_t(height);
    // Each pass reads pixels and writes work; copying back at its end gives the next pass the
    // smoothed values. The border in work keeps its first copy.
    std::vector<uint32_t> work(pixels, pixels + count);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 1; y < height - 1; ++y) {
            const uint32_t* above = pixels + size_t(y - 1) * size_t(width);
            const uint32_t* line = above + width;
            const uint32_t* below = line + width;
            uint32_t* out = work.data() + size_t(y) * size_t(width);
            for (int x = 1; x < width - 1; ++x) {
                uint32_t value = 0;
                for (int shift = 0; shift < 32; shift += 8) {
                    const auto at = [shift](const uint32_t* row, int column) { return (row[column] >> shift) & 255u; };
                    uint32_t v = at(line, x);
                    // A centre of 160 among zeros becomes 640 / 16 = 40. Alpha is averaged by the
                    // same rule as the colours.
                    if (v != 0)
                        v = (4 * v + 2 * (at(line, x - 1) + at(line, x + 1) + at(above, x) + at(below, x)) +
                             at(above, x - 1) + at(above, x + 1) + at(below, x - 1) + at(below, x + 1)) /
                            16;
                    value |= v << shift;
                }
                out[x] = value;
            }
        }
        std::copy(work.begin(), work.end(), pixels);
    }
}

void BlurAlphaRows(const uint32_t* source, uint32_t* destination, int width, int height, int stride)
{
    if (!source || !destination || width <= 0 || height <= 0 || stride < width)
        return;
    const auto alphaAt = [width](const uint32_t* line, int x) {
        return line[std::clamp(x, 0, width - 1)] >> 24;
    };
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = source + ptrdiff_t(y) * stride;
        uint32_t* out = destination + ptrdiff_t(y) * stride;
        // A running sum over columns x - 2 to x + 2, so the cost per pixel does not grow with the
        // window. For alphas 255, 0, 0, 0, 0 the first sum counts the end column three times: 765
        // / 5 = 153.
        uint32_t sum = 0;
        for (int k = -2; k <= 2; ++k)
            sum += alphaAt(in, k);
        for (int x = 0; x < width; ++x) {
            out[x] = (in[x] & 0x00FFFFFFu) | ((sum / 5) << 24);
            // Moves the window one column on. The leaving column is read again from the source,
            // which must therefore still hold its old alpha.
            sum += alphaAt(in, x + 3);
            sum -= alphaAt(in, x - 2);
        }
    }
}

void TransposePixels(uint32_t* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 0 || width != height || stride < width)
        return;
    // Starting right of the diagonal visits each pair once; a second visit would swap it back.
    for (int r = 0; r < height; ++r)
        for (int c = r + 1; c < width; ++c)
            std::swap(pixels[ptrdiff_t(r) * stride + c], pixels[ptrdiff_t(c) * stride + r]);
}

namespace {

// The first index below count that has something (count when none does) and the last one, searched
// from the end but not below the first (count when none does).
template <class Has> void OpaqueSpan(int count, Has has, int& first, int& last)
{
    first = 0;
    while (first < count && !has(first))
        ++first;
    last = count - 1;
    while (last > first && !has(last))
        --last;
    if (first == count)
        last = count;
}

// Moves a span of less than 16 out by 8 at both ends, then adds the border of 8, held to 0..limit.
void OpaqueMargins(int& low, int& high, int limit)
{
    // A span from 20 to 30 with limit 100 first becomes 12 to 38, then 4 to 46.
    if (high - low < 16) {
        low -= 8;
        high += 8;
    }
    low = std::max(low - 8, 0);
    high = std::min(high + 8, limit);
}

} // namespace

PixelRect FindOpaqueRect(const uint32_t* pixels, int width, int height, int pitch)
{
    if (!pixels || width <= 2 || height <= 2 || pitch < width)
        return PixelRect{};
    // Impossible extremes, so the first visible pixel sets all four; maxX still at -1 afterwards
    // means none was found.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + ptrdiff_t(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x] > 0xFFFFFFu) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    }
    if (maxX < minX)
        return PixelRect{};
    // Right and bottom lie one past the last pixel: a single pixel at (3, 4) gives (3, 4, 4, 5).
    return PixelRect{minX, minY, maxX + 1, maxY + 1};
}

PixelRect FindOpaqueBounds(const uint32_t* pixels, int width, int height, int stride)
{
    if (!pixels || width <= 2 || height <= 2 || stride < width)
        return PixelRect{};
    // Any value above 0xFFFFFF has a non-zero top byte, which is the alpha.
    const auto opaque = [&](int x, int y) { return pixels[ptrdiff_t(y) * stride + x] > 0xFFFFFFu; };
    PixelRect r;
    OpaqueSpan(
        height,
        [&](int y) {
            for (int x = 0; x < width; ++x)
                if (opaque(x, y))
                    return true;
            return false;
        },
        r.top, r.bottom);
    // Only the rows from top to bottom count for the columns.
    OpaqueSpan(
        width,
        [&](int x) {
            // The bottom is still an inclusive index here, hence <=. It equals height when no row
            // had a visible pixel, and the second test then keeps the read inside the block.
            for (int y = r.top; y <= r.bottom && y < height; ++y)
                if (opaque(x, y))
                    return true;
            return false;
        },
        r.left, r.right);
    OpaqueMargins(r.left, r.right, width);
    OpaqueMargins(r.top, r.bottom, height);
    return r;
}
