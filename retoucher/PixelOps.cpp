/*
 * Pixel work on whole pictures: blending layers, smoothing, 3 x 3 filters, recolouring, masks,
 * fills and resizing. A pixel holds red, green and blue from bit 16 down, and its top byte serves
 * as the weight of a layer. A missing mask selects everything, a nonzero mask pixel selects its
 * place, and many operations pass over key pixels. Functions either change a picture in place or
 * return a new one, and pictures that do not fit together lead to an early return. Both fills set
 * up a FillContext through Prepare and then index source, target and mask with one shared offset.
 */
#include "retoucher/PixelOps.h"

#include "retoucher/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace retoucher {

namespace {

// Also serves as the null and empty check for its callers. Strides are not compared, so it is
// enough for access through Row but not for one offset shared between buffers.
bool SameSize(const Image* a, const Image* b)
{
    return a && b && !a->IsEmpty() && !b->IsEmpty() && a->Width() == b->Width() && a->Height() == b->Height();
}

// Tests the whole pixel, top byte included; how strong a soft mask is there plays no part.
bool Selected(const Image* mask, int x, int y)
{
    return !mask || mask->Row(y)[x] != 0;
}

int Channel(uint32_t pixel, int shift)
{
    return int(pixel >> shift & 255);
}

// Cuts the fraction before limiting the range: 254.9 gives 254, -3.2 gives 0 and 300 gives 255.
uint32_t Clamp255(float value)
{
    return uint32_t(std::clamp(int(value), 0, 255));
}

// Leaves the top byte 0. Each part must be at most 255 already, or it would spill into the channel
// above.
uint32_t PackRgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r << 16 | g << 8 | b;
}

// 1 2 1 / 2 4 2 / 1 2 1 over one byte of the 3 x 3 neighbourhood, shifted right by 4.
int Smooth121(const uint32_t* above, const uint32_t* row, const uint32_t* below, int x, int shift)
{
    // The weights add up to 16, so the shift by 4 keeps a flat area as it is: 255 * 16 = 4080, and
    // 4080 >> 4 = 255. The caller must stay one pixel inside the picture's edge.
    const int s = Channel(above[x - 1], shift) + 2 * Channel(above[x], shift) + Channel(above[x + 1], shift) +
                  2 * Channel(row[x - 1], shift) + 4 * Channel(row[x], shift) + 2 * Channel(row[x + 1], shift) +
                  Channel(below[x - 1], shift) + 2 * Channel(below[x], shift) + Channel(below[x + 1], shift);
    return s >> 4;
}

// Runs the smoothing passes of one byte over the inner pixels; make(old pixel, level) gives
// the new pixel. Each pass reads the previous one's result.
template <class Make>
void SmoothPasses(Image& image, int passes, int shift, Make make)
{
    const int w = image.Width(), h = image.Height();
    // Below three pixels a side there is no inner pixel. In larger pictures the outermost rows and
    // columns keep their old values.
    if (image.IsEmpty() || w < 3 || h < 3)
        return;
    // Neighbours must be read from an untouched copy, or pixels already smoothed in this pass
    // would flow into the next ones. If the copy cannot be made, the picture stays as it was.
    std::unique_ptr<Image> previous = image.Clone();
    if (!previous)
        return;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 1; y < h - 1; ++y) {
            const uint32_t* above = previous->Row(y - 1);
            const uint32_t* row = previous->Row(y);
            const uint32_t* below = previous->Row(y + 1);
            uint32_t* out = image.Row(y);
            for (int x = 1; x < w - 1; ++x)
                out[x] = make(row[x], Smooth121(above, row, below, x, shift));
        }
        // The finished pass becomes the input of the next; after the last one the copy would be
        // wasted.
        if (pass + 1 < passes)
            image.CopyTo(previous.get());
    }
}

// Compares channel by channel, not by overall distance, and ignores the top byte. With tolerance
// 10 a red of 100 accepts 90 to 110, and green and blue must pass the same test.
bool Matches(const FillContext& c, uint32_t pixel)
{
    return unsigned(std::abs(Channel(pixel, 16) - Channel(c.matchColor, 16))) <= c.tolerance &&
           unsigned(std::abs(Channel(pixel, 8) - Channel(c.matchColor, 8))) <= c.tolerance &&
           unsigned(std::abs(Channel(pixel, 0) - Channel(c.matchColor, 0))) <= c.tolerance;
}

// Sets the context up for source and target; false when they (or the mask) do not fit.
bool Prepare(FillContext& c, const Image* source, Image* target, uint32_t color, unsigned tolerance,
             const Image* mask, bool spareKeys)
{
    // The fills use one offset for all the buffers, so equal sizes are not enough: the strides
    // must match too. Source and target may be the same picture.
    if (!SameSize(source, target) || source->Stride() != target->Stride() ||
        (mask && (!SameSize(source, mask) || mask->Stride() != source->Stride())))
        return false;
    c.width = source->Width();
    c.height = source->Height();
    c.stride = source->Stride();
    c.tolerance = tolerance;
    c.fillColor = ColorRefToPixel(color);
    // Plain pointers into the pictures' buffers, usable only while those buffers exist.
    c.source = source->GetPixels();
    c.target = target->GetPixels();
    c.mask = mask ? mask->GetPixels() : nullptr;
    c.spareKeys = spareKeys;
    return true;
}

} // namespace

void FillContext::Release()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(visited);
}

// Mixes by the layer's own weight, its top byte: 0 leaves the picture alone, 255 takes the layer's
// colour in full. With weight 51, w is 0.2, so 100 under 200 becomes 80 + 40 = 120. The mask only
// decides where, not how much.
void BlendLayer(Image* picture, const Image* layer, const Image* mask, bool spareKeys)
{
    if (!SameSize(picture, layer) || (mask && !SameSize(picture, mask)))
        return;
    for (int y = 0; y < picture->Height(); ++y) {
        uint32_t* out = picture->Row(y);
        const uint32_t* in = layer->Row(y);
        for (int x = 0; x < picture->Width(); ++x) {
            if (!Selected(mask, x, y) || (spareKeys && IsKeyPixel(out[x])))
                continue;
            const uint32_t l = in[x];
            const float w = float(l >> 24) / 255.0f;
            if (w <= 0)
                continue;
            // Key pixels are a marker, not a colour to mix. One in the layer is written as such at
            // any weight above 0, and one in the picture is replaced by the layer's pixel whole.
            if (IsKeyPixel(l)) {
                out[x] = kKeyColor;
            } else if (IsKeyPixel(out[x])) {
                out[x] = l;
            } else {
                const uint32_t p = out[x];
                uint32_t c[3];
                for (int i = 0; i < 3; ++i)
                    c[i] = uint32_t((1 - w) * float(Channel(p, 16 - 8 * i)) + w * float(Channel(l, 16 - 8 * i)));
                out[x] = PackRgb(c[0], c[1], c[2]);
            }
        }
    }
}

std::unique_ptr<Image> BlendImages(const Image* a, const Image* b, float f)
{
    if (!SameSize(a, b))
        return nullptr;
    // clamp lets NaN through, and turning NaN into an integer is undefined, so it is caught first
    // and yields the first picture's colours.
    f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
    auto result = std::make_unique<Image>();
    if (!result->Create(a->Width(), a->Height()))
        return nullptr;
    for (int y = 0; y < a->Height(); ++y) {
        const uint32_t* pa = a->Row(y);
        const uint32_t* pb = b->Row(y);
        uint32_t* out = result->Row(y);
        for (int x = 0; x < a->Width(); ++x) {
            uint32_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = uint32_t(float(Channel(pa[x], 16 - 8 * i)) * (1 - f) + float(Channel(pb[x], 16 - 8 * i)) * f);
            out[x] = PackRgb(c[0], c[1], c[2]);
        }
    }
    return result;
}

// No mixing here, unlike BlendLayer: any nonzero weight, even 1, replaces the whole pixel, top
// byte included.
void PasteLayer(Image* picture, const Image* layer)
{
    if (!SameSize(picture, layer))
        return;
    for (int y = 0; y < picture->Height(); ++y) {
        uint32_t* out = picture->Row(y);
        const uint32_t* in = layer->Row(y);
        for (int x = 0; x < picture->Width(); ++x)
            if (in[x] >> 24)
                out[x] = in[x];
    }
}

void SetLayerAlpha(Image* layer, int weight)
{
    if (!layer || layer->IsEmpty())
        return;
    // The weight is limited before the shift so that it fits the top byte. Key pixels get weight 0
    // below, which makes BlendLayer and PasteLayer pass over them.
    const uint32_t w = uint32_t(std::clamp(weight, 0, 255)) << 24;
    for (int y = 0; y < layer->Height(); ++y) {
        uint32_t* row = layer->Row(y);
        for (int x = 0; x < layer->Width(); ++x)
            row[x] = IsKeyPixel(row[x]) ? row[x] & 0xFFFFFF : w | row[x];
    }
}

// Takes the weight from layer pixels that land outside the bounds and keeps their colour. The
// layer's pixel (0, 0) lies at the placement's top left corner; right and bottom are exclusive.
// With placement.left = -5 and bounds.left = 0, columns 0 to 4 lose their weight.
void ClipLayer(Image* layer, const Rect& placement, const Rect& bounds)
{
    if (!layer || layer->IsEmpty())
        return;
    // The placement and the layer may differ in size, so only the part common to both is walked.
    const int w = std::min(placement.Width(), layer->Width()), h = std::min(placement.Height(), layer->Height());
    for (int y = 0; y < h; ++y) {
        uint32_t* row = layer->Row(y);
        const int py = y + placement.top;
        for (int x = 0; x < w; ++x) {
            const int px = x + placement.left;
            if (px < bounds.left || px >= bounds.right || py < bounds.top || py >= bounds.bottom)
                row[x] &= 0xFFFFFF;
        }
    }
}

void CopyAlpha(Image* target, const Image* source)
{
    if (!SameSize(target, source))
        return;
    for (int y = 0; y < target->Height(); ++y) {
        uint32_t* out = target->Row(y);
        const uint32_t* in = source->Row(y);
        for (int x = 0; x < target->Width(); ++x)
            out[x] = (out[x] & 0xFFFFFF) | (in[x] & 0xFF000000u);
    }
}

void Image::SmoothAlpha(int passes)
{
    // Works on the weight byte and keeps the colour. Key pixels end with weight 0, though their
    // old weight still enters their neighbours' sums.
    SmoothPasses(*this, passes, 24, [](uint32_t old, int level) {
        return IsKeyPixel(old) ? old & 0xFFFFFF : (old & 0xFFFFFF) | uint32_t(level) << 24;
    });
}

void Image::SmoothMask(int passes)
{
    // Reads only the lowest byte and writes it to all three channels, so the mask is expected to
    // be grey; the top byte becomes 0.
    SmoothPasses(*this, passes, 0, [](uint32_t, int level) {
        const uint32_t g = uint32_t(level);
        return PackRgb(g, g, g);
    });
}

namespace {

// The 3 x 3 weighted sum of one inner pixel, each channel times scale, truncated and clamped.
uint32_t Convolve(const uint32_t* rows[3], int x, const float weights[9], float scale)
{
    // Weights run row by row from the top left, with index 4 the pixel itself. Key neighbours are
    // summed like any other colour.
    float sum[3] = {0, 0, 0};
    for (int r = 0; r < 3; ++r)
        for (int d = -1; d <= 1; ++d) {
            const uint32_t p = rows[r][x + d];
            const float w = weights[r * 3 + d + 1];
            sum[0] += w * float(Channel(p, 16));
            sum[1] += w * float(Channel(p, 8));
            sum[2] += w * float(Channel(p, 0));
        }
    return PackRgb(Clamp255(sum[0] * scale), Clamp255(sum[1] * scale), Clamp255(sum[2] * scale));
}

void SharpenWeights(int amount, float weights[9], float& scale)
{
    // The centre and its four neighbours add up to x - 8, so the scale keeps flat areas unchanged.
    // The minimum of 9 keeps the divisor at 1 or more. A larger amount sharpens less: 9 gives
    // centre 9 and sides -2, while 108 gives 1.08 and -0.02.
    const int x = std::max(amount, 9);
    const float k[9] = {0, -2, 0, -2, float(x), -2, 0, -2, 0};
    std::copy(k, k + 9, weights);
    scale = 1.0f / float(x - 8);
}

} // namespace

std::unique_ptr<Image> Image::Convolve3x3(const Image* mask, const float weights[9], float scale) const
{
    std::unique_ptr<Image> result = Clone();
    // A mask that does not fit or a picture too small for the window yields an unchanged copy;
    // null comes back only when the copy itself fails.
    if (!result || (mask && !SameSize(this, mask)) || m_height < 3 || m_width < 3)
        return result;
    for (int y = 1; y < m_height - 1; ++y) {
        const uint32_t* rows[3] = {Row(y - 1), Row(y), Row(y + 1)};
        uint32_t* out = result->Row(y);
        // Sums are read from this picture and written to the copy, so results do not feed into
        // each other. Unselected, key and edge pixels keep the copied value, top byte included.
        for (int x = 1; x < m_width - 1; ++x)
            if (Selected(mask, x, y) && !IsKeyPixel(rows[1][x]))
                out[x] = Convolve(rows, x, weights, scale);
    }
    return result;
}

std::unique_ptr<Image> Image::Blur(const Image* mask, int centre) const
{
    // The eight outer weights add up to 12, hence the divisor centre + 12. A centre of 4 gives the
    // usual 1 2 1 pattern over 16; a larger one blurs less.
    const float k[9] = {1, 2, 1, 2, float(centre), 2, 1, 2, 1};
    return Convolve3x3(mask, k, 1.0f / float(centre + 12));
}

std::unique_ptr<Image> Image::Sharpen(const Image* mask, int amount) const
{
    float k[9], scale;
    SharpenWeights(amount, k, scale);
    return Convolve3x3(mask, k, scale);
}

void SharpenPixels(uint32_t* pixels, int width, int height, int stride, int amount)
{
    if (!pixels || width < 3 || height < 3)
        return;
    float k[9], scale;
    SharpenWeights(amount, k, scale);
    // The stride counts pixels, and the last row is taken only up to its width, so nothing is read
    // past the final pixel. The copy keeps neighbours unsharpened while the buffer is overwritten.
    std::vector<uint32_t> copy(size_t(stride) * (height - 1) + width);
    std::memcpy(copy.data(), pixels, copy.size() * 4);
    for (int y = 1; y < height - 1; ++y) {
        const uint32_t* rows[3] = {&copy[size_t(y - 1) * stride], &copy[size_t(y) * stride],
                                   &copy[size_t(y + 1) * stride]};
        uint32_t* out = pixels + size_t(y) * stride;
        // Keeps the top byte, which Image::Sharpen clears in the pixels it filters. Key pixels are
        // not spared here.
        for (int x = 1; x < width - 1; ++x)
            out[x] = (rows[1][x] & 0xFF000000u) | Convolve(rows, x, k, scale);
    }
}

std::unique_ptr<Image> Image::ApplyColorMatrix(const Image* mask, const float m[12]) const
{
    std::unique_ptr<Image> result = Clone();
    if (!result || (mask && !SameSize(this, mask)))
        return result;
    for (int y = 0; y < m_height; ++y) {
        uint32_t* out = result->Row(y);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = out[x];
            if (!Selected(mask, x, y) || IsKeyPixel(p))
                continue;
            const float r = float(Channel(p, 16)), g = float(Channel(p, 8)), b = float(Channel(p, 0));
            // m is laid out by input: m[0] to m[2] are red's share in the new red, green and blue,
            // then green's and blue's follow, and m[9] to m[11] are added at the end. A unit
            // matrix with m[9] = 10 only lifts red by 10.
            out[x] = PackRgb(Clamp255(r * m[0] + g * m[3] + b * m[6] + m[9]), Clamp255(r * m[1] + g * m[4] + b * m[7] + m[10]),
                         Clamp255(r * m[2] + g * m[5] + b * m[8] + m[11]));
        }
    }
    return result;
}

// Writes only pixels within reach of the colour and leaves the rest as they are, so calls for
// several colours add up in one mask. Where two reach the same pixel, the later value replaces the
// earlier. The caller provides the starting mask.
void Image::SimilarityMask(const Image& source, uint32_t color, int tolerance)
{
    if (!SameSize(this, &source))
        return;
    const uint32_t c = ColorRefToPixel(color);
    // Tolerance 255 takes every colour in full, not merely almost.
    const bool everything = tolerance >= 255;
    // The floor of 1 avoids a division by zero below; its radius of 0.75 admits the exact colour
    // only, as any other is at least 1 away.
    const float radius = float(std::max(tolerance, 1)) * 0.75f;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* in = source.Row(y);
        uint32_t* out = Row(y);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = in[x];
            if (IsKeyPixel(p))
                continue;
            if (everything) {
                out[x] = 0xFFFFFF;
                continue;
            }
            const float dr = float(Channel(p, 16) - Channel(c, 16)), dg = float(Channel(p, 8) - Channel(c, 8)),
                        db = float(Channel(p, 0) - Channel(c, 0));
            const float d2 = dr * dr + dg * dg + db * db;
            if (d2 < radius * radius) {
                // Full at the colour itself and falling evenly to the rim. Tolerance 80 gives
                // radius 60, so a pixel 30 away gets 0.5 * 255, cut to 127.
                const uint32_t grey = uint32_t((1 - std::sqrt(d2) / radius) * 255);
                out[x] = PackRgb(grey, grey, grey);
            }
        }
    }
}

void Image::Colorize(const Image& softMask, uint32_t color, float strength)
{
    if (!SameSize(this, &softMask))
        return;
    const uint32_t c = ColorRefToPixel(color);
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* m = softMask.Row(y);
        uint32_t* out = Row(y);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t p = out[x];
            if (IsKeyPixel(p) || !(m[x] & 255))
                continue;
            // The low byte decides above whether to work and the red byte how strongly, so the
            // mask should be grey. With mask 255 and strength 0.5, a channel of 100 moves to 150
            // towards 200.
            const float w = float(Channel(m[x], 16)) / 255.0f * strength;
            uint32_t ch[3];
            for (int i = 0; i < 3; ++i) {
                const float v = float(Channel(p, 16 - 8 * i));
                ch[i] = Clamp255((float(Channel(c, 16 - 8 * i)) - v) * w + v);
            }
            out[x] = PackRgb(ch[0], ch[1], ch[2]);
        }
    }
}

void InvertMask(Image* mask)
{
    if (!mask || mask->IsEmpty())
        return;
    for (int y = 0; y < mask->Height(); ++y) {
        uint32_t* row = mask->Row(y);
        // Only full white counts as selected. Anything less, a soft grey included, becomes white,
        // so inverting twice does not bring greys back. The top byte is kept.
        for (int x = 0; x < mask->Width(); ++x)
            row[x] = (row[x] & 0xFF000000u) | ((row[x] & 0xFFFFFF) == 0xFFFFFF ? 0 : 0xFFFFFF);
    }
}

// Without a mask the whole picture is filled. The pixel is stored with all four bytes, so the
// caller also chooses the top byte.
void Image::FillSelected(const Image* mask, uint32_t pixel)
{
    if (IsEmpty() || (mask && !SameSize(this, mask)))
        return;
    for (int y = 0; y < m_height; ++y) {
        uint32_t* row = Row(y);
        for (int x = 0; x < m_width; ++x)
            if (Selected(mask, x, y))
                row[x] = pixel;
    }
}

void Image::FillUnselected(const Image* mask, uint32_t pixel)
{
    // A missing mask means everything is selected, which leaves nothing to fill.
    if (!mask || !SameSize(this, mask))
        return;
    for (int y = 0; y < m_height; ++y) {
        uint32_t* row = Row(y);
        const uint32_t* m = mask->Row(y);
        for (int x = 0; x < m_width; ++x)
            if (!m[x])
                row[x] = pixel;
    }
}

void FloodFill(FillContext& c, const Image* source, Image* target, uint32_t color, unsigned tolerance, Point seed,
               const Image* mask, bool spareKeys)
{
    // Prepare must run before the seed is tested, since it sets the width, height and mask used
    // there. An unselected seed fills nothing.
    if (!source || !target || !Prepare(c, source, target, color, tolerance, mask, spareKeys) || seed.x < 0 ||
        seed.y < 0 || seed.x >= c.width || seed.y >= c.height || (c.mask && !c.mask[size_t(seed.y) * c.stride + seed.x]))
        return;
    c.matchColor = c.source[size_t(seed.y) * c.stride + seed.x];
    // One byte for each pixel, packed by width; the pictures are indexed by stride, so the two
    // offsets must not be mixed up.
    c.visited.assign(size_t(c.width) * c.height, 0);
    // Mask and key pixels are not tested here: the fill walks through such pixels when their
    // colour matches, and paint merely leaves them unpainted.
    const auto open = [&](int x, int y) {
        return !c.visited[size_t(y) * c.width + x] && Matches(c, c.source[size_t(y) * c.stride + x]);
    };
    // Marks before painting: with source and target one picture, a painted pixel is never
    // tested again.
    const auto paint = [&](int x, int y) {
        c.visited[size_t(y) * c.width + x] = 1;
        const size_t at = size_t(y) * c.stride + x;
        if ((!c.mask || c.mask[at]) && !(c.spareKeys && IsKeyPixel(c.source[at])))
            c.target[at] = c.fillColor;
    };
    // A span fill: each popped point grows into its whole span in its row, and every run of open
    // pixels above and below the span is pushed once. No bound: the fill always completes.
    std::vector<std::pair<int, int>> stack{{seed.x, seed.y}};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Two spans can push points of the same run before it is filled, so a popped point may be
        // done by now.
        if (c.visited[size_t(y) * c.width + x])
            continue;
        int left = x, right = x;
        while (left > 0 && open(left - 1, y))
            --left;
        while (right + 1 < c.width && open(right + 1, y))
            ++right;
        for (int i = left; i <= right; ++i)
            paint(i, y);
        for (const int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= c.height)
                continue;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                // Only the first open pixel of a run is pushed, because filling it spreads over
                // the rest. Open, open, closed, open gives two points, at the first and the
                // fourth.
                const bool o = open(i, ny);
                if (o && !inRun)
                    stack.emplace_back(i, ny);
                inRun = o;
            }
        }
    }
}

void FillSimilarAt(FillContext& c, const Image* source, Image* target, uint32_t color, unsigned tolerance, Point seed,
                   const Image* mask, bool spareKeys)
{
    if (!source || source->IsEmpty() || seed.x < 0 || seed.y < 0 || seed.x >= source->Width() ||
        seed.y >= source->Height())
        return;
    // The match colour is passed by value, so it holds even when the fill paints over the seed
    // itself. The mask is not asked about the seed.
    FillSimilar(c, source, target, color, tolerance, source->Row(seed.y)[seed.x], mask, spareKeys);
}

void FillSimilar(FillContext& c, const Image* source, Image* target, uint32_t color, unsigned tolerance,
                 uint32_t match, const Image* mask, bool spareKeys)
{
    if (!source || !target || !Prepare(c, source, target, color, tolerance, mask, spareKeys))
        return;
    // Touches matching pixels anywhere, connected or not. Each is tested before it is written and
    // not visited again, so source and target may be one picture without a visited map.
    c.matchColor = match;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const size_t at = size_t(y) * c.stride + x;
            if ((!c.mask || c.mask[at]) && Matches(c, c.source[at]) && !(c.spareKeys && IsKeyPixel(c.source[at])))
                c.target[at] = c.fillColor;
        }
}

std::unique_ptr<Image> Image::Resize(int width, int height) const
{
    if (IsEmpty())
        return nullptr;
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The same size gives an exact copy, with the top bytes kept; a real resize sets them to 255,
    // or writes the key colour.
    if (width == m_width && height == m_height)
        return Clone();
    auto result = std::make_unique<Image>();
    if (!result->Create(width, height))
        return nullptr;
    const float fx = float(m_width) / float(width), fy = float(m_height) / float(height);
    // Picks how many source pixels a side are averaged: 1 for steps below 1.5, otherwise 3, as an
    // even window has no centre. Halving thus reads 3 x 3, and enlarging reads a single pixel. The
    // window does not grow further, so beyond step 3 some source pixels are not read.
    const auto window = [](float step) {
        const int w = std::clamp(int(std::lround(step)), 1, 3);
        return w == 2 ? 3 : w;
    };
    const int rx = window(fx) / 2, ry = window(fy) / 2;
    float sumY = 0;
    for (int y = 0; y < height; ++y, sumY += fy) {
        // The position is a running float sum, and rounding could carry it to the edge, so it is
        // held to the last row.
        const int sy = std::min(int(sumY), m_height - 1);
        uint32_t* out = result->Row(y);
        float sumX = 0;
        for (int x = 0; x < width; ++x, sumX += fx) {
            const int sx = std::min(int(sumX), m_width - 1);
            int r = 0, g = 0, b = 0, count = 0;
            for (int dy = -ry; dy <= ry; ++dy) {
                const int py = sy + dy;
                if (py < 0 || py >= m_height)
                    continue;
                const uint32_t* row = Row(py);
                for (int dx = -rx; dx <= rx; ++dx) {
                    const int px = sx + dx;
                    // Skipped neighbours are left out of the count as well, so edges do not darken
                    // and the key colour does not bleed into the average.
                    if (px < 0 || px >= m_width || IsKeyPixel(row[px]))
                        continue;
                    const int w = dx == 0 && dy == 0 ? 4 : 1;
                    r += w * Channel(row[px], 16);
                    g += w * Channel(row[px], 8);
                    b += w * Channel(row[px], 0);
                    count += w;
                }
            }
            // Nothing but key pixels in the window, so the result stays key.
            if (count == 0) {
                out[x] = kKeyColor;
            } else if (count == 1) {
                out[x] = 0xFF000000u | PackRgb(uint32_t(r), uint32_t(g), uint32_t(b));
            } else {
                // A full window counts 4 + 8 = 12. A single pixel read on its own counts 4, and
                // dividing by 4 returns its exact value.
                const float inv = 1.0f / float(count);
                out[x] = 0xFF000000u |
                         PackRgb(uint32_t(float(r) * inv), uint32_t(float(g) * inv), uint32_t(float(b) * inv));
            }
        }
    }
    return result;
}

} // namespace retoucher
