/*
 * Converts, resizes, copies and block-compresses picture sets, with float rows as the common
 * ground: LoadRow reads a row of one format, FilterRow changes its sRGB encoding where needed, and
 * StoreRow writes it in another. Block formats pass through 8-bit RGBA, coded by squish for colour
 * and by the channel coder here for BC4 and BC5. Operations that return a set build it in a local
 * result and move it to the output at the end, so a refusal leaves the output as it was and the
 * input may be the same set. Compress and ResizeInto split their rows over threads with ForBands.
 */
#include "platform/texkit/TexOps.h"

#include "platform/texkit/TexRows.h"

#include <squish.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace texkit {
namespace {

// squish does the colour blocks with its range fit: a 2048 x 2048 chain in about 0.13 s instead
// of 3 s with cluster fit, for an RMS error of 3.9 instead of 3.1 on photographs. The one- and
// two-channel blocks are ours: the packaged squish writes colour blocks for its BC4 and BC5.
int SquishFlags(uint32_t format)
{
    // Three kinds of answer: a positive squish flag; a negative number for the channel coder,
    // where -flags - 3 gives the channel count (-4 is 1, -5 is 2); and 0 for a format that cannot
    // be compressed to.
    switch (MakeLinear(format)) {
    case kBC1: return squish::kDxt1;
    case kBC2: return squish::kDxt3;
    case kBC3: return squish::kDxt5;
    case kBC4: return -4;
    case kBC5: return -5;
    default: return 0;
    }
}

// The eight values of a single-channel block.
void ChannelPalette(uint8_t a, uint8_t b, int palette[8])
{
    // The order of the ends picks the form, with no separate flag: a > b gives six steps between
    // them, otherwise four steps plus exact 0 and 255. Divisions truncate: ends 255 and 0 give 6 *
    // 255 / 7 = 218 for index 2 and 36 for index 7.
    palette[0] = a;
    palette[1] = b;
    if (a > b) {
        for (int i = 2; i < 8; ++i)
            palette[i] = ((8 - i) * a + (i - 1) * b) / 7;
    } else {
        for (int i = 2; i < 6; ++i)
            palette[i] = ((6 - i) * a + (i - 1) * b) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
}

void EncodeChannelBlock(const uint8_t values[16], uint8_t block[8])
{
    uint8_t lo = 255, hi = 0;
    for (int i = 0; i < 16; ++i)
        lo = std::min(lo, values[i]), hi = std::max(hi, values[i]);
    if (lo == hi) { // a > b is impossible: the six-value form with equal ends
        // Index 0 for all 16 pixels, which decodes to palette[0], the exact value.
        std::memset(block, 0, 8);
        block[0] = block[1] = lo;
        return;
    }
    int palette[8];
    // The larger end goes first, which selects the eight-value form. The two end bytes written
    // below must keep this order, or the decoder would build another palette.
    ChannelPalette(hi, lo, palette);
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) {
        int best = 0;
        // Only a strictly smaller distance wins, so a tie keeps the lower index.
        for (int k = 1; k < 8; ++k)
            if (std::abs(palette[k] - values[i]) < std::abs(palette[best] - values[i]))
                best = k;
        // Three bits per pixel, pixel 0 lowest: pixel 5 sits at bits 15 to 17, across index bytes
        // 1 and 2.
        bits |= uint64_t(best) << (3 * i);
    }
    block[0] = hi;
    block[1] = lo;
    for (int i = 0; i < 6; ++i)
        block[2 + i] = uint8_t(bits >> (8 * i));
}

void DecodeChannelBlock(const uint8_t block[8], uint8_t values[16])
{
    int palette[8];
    ChannelPalette(block[0], block[1], palette);
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i)
        bits |= uint64_t(block[2 + i]) << (8 * i);
    // The shift binds tighter than the mask, so this takes the three bits of pixel i.
    for (int i = 0; i < 16; ++i)
        values[i] = uint8_t(palette[bits >> (3 * i) & 7]);
}

// channels: 1 (red) or 2 (red, green); blocks of 8 bytes per channel.
void CompressChannels(const uint8_t* rgba, uint32_t width, uint32_t height, int channels, uint8_t* out)
{
    const uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx)
            for (int c = 0; c < channels; ++c) {
                uint8_t values[16];
                for (int i = 0; i < 16; ++i) {
                    // Blocks over the right or bottom edge repeat the last column or row: at width
                    // 5 the second block reads column 4 four times. Filling with other values
                    // could widen the block's range and coarsen the palette for the real pixels.
                    const uint32_t x = std::min(width - 1, bx * 4 + uint32_t(i % 4));
                    const uint32_t y = std::min(height - 1, by * 4 + uint32_t(i / 4));
                    values[i] = rgba[(size_t(y) * width + x) * 4 + size_t(c)];
                }
                // Blocks are packed with no row padding, matching the pitch ComputePitch gives.
                // With two channels the red block comes before the green one.
                EncodeChannelBlock(values, out + ((size_t(by) * bw + bx) * channels + size_t(c)) * 8);
            }
}

void DecompressChannels(const uint8_t* blocks, uint32_t width, uint32_t height, int channels, uint8_t* rgba)
{
    const uint32_t bw = (width + 3) / 4, bh = (height + 3) / 4;
    for (uint32_t by = 0; by < bh; ++by)
        for (uint32_t bx = 0; bx < bw; ++bx)
            for (int c = 0; c < channels; ++c) {
                uint8_t values[16];
                DecodeChannelBlock(blocks + ((size_t(by) * bw + bx) * channels + size_t(c)) * 8, values);
                for (int i = 0; i < 16; ++i) {
                    const uint32_t x = bx * 4 + uint32_t(i % 4), y = by * 4 + uint32_t(i / 4);
                    // Pixels of an edge block beyond the picture have no place in rgba and are
                    // dropped. Only the coded channels are written, so the caller fills in the
                    // rest.
                    if (x < width && y < height)
                        rgba[(size_t(y) * width + x) * 4 + size_t(c)] = values[i];
                }
            }
}

// Colour blocks one at a time through squish's block calls. Its whole-picture calls run an
// OpenMP team of one thread per processor; called from our band threads, every band started a
// team of its own whose threads then spun idle: half of a program start's processor time on a
// 15-processor machine went to that spinning, and the teams outlived the call.
void CompressColourBlocks(const uint8_t* rgba, uint32_t width, uint32_t height, int flags, uint8_t* out,
                          size_t rowPitch)
{
    const size_t blockBytes = (flags & squish::kDxt1) ? 8 : 16;
    for (uint32_t y = 0; y < height; y += 4) {
        uint8_t* block = out + size_t(y / 4) * rowPitch;
        for (uint32_t x = 0; x < width; x += 4, block += blockBytes) {
            uint8_t source[16 * 4] = {};
            int mask = 0;
            for (uint32_t py = 0; py < 4; ++py)
                for (uint32_t px = 0; px < 4; ++px)
                    if (x + px < width && y + py < height) {
                        std::memcpy(&source[(py * 4 + px) * 4], &rgba[(size_t(y + py) * width + x + px) * 4], 4);
                        mask |= 1 << (py * 4 + px);
                    }
            // The mask tells squish which of the 16 pixels count, so the zeroed ones past an edge
            // do not pull on the colours. At width 5 the second block has only its left column:
            // bits 0, 4, 8 and 12, or 0x1111.
            squish::CompressMasked(source, mask, block, flags);
        }
    }
}

void DecompressColourBlocks(const uint8_t* blocks, size_t rowPitch, uint32_t width, uint32_t height, int flags,
                            uint8_t* rgba)
{
    const size_t blockBytes = (flags & squish::kDxt1) ? 8 : 16;
    for (uint32_t y = 0; y < height; y += 4) {
        const uint8_t* block = blocks + size_t(y / 4) * rowPitch;
        for (uint32_t x = 0; x < width; x += 4, block += blockBytes) {
            uint8_t target[16 * 4];
            // squish writes 16 whole pixels, so the block is decoded aside and only the part
            // inside the picture is copied.
            squish::Decompress(target, block, flags);
            for (uint32_t py = 0; py < 4; ++py)
                for (uint32_t px = 0; px < 4; ++px)
                    if (x + px < width && y + py < height)
                        std::memcpy(&rgba[(size_t(y + py) * width + x + px) * 4], &target[(py * 4 + px) * 4], 4);
        }
    }
}

// The pixels of work below which a band is not worth a thread's start and join: the small
// levels of a mip chain and small pictures run in the caller's thread.
constexpr size_t kBandPixels = size_t(1) << 16;

// Runs body(first, end) over [0, count) split into bands, one thread per band, where each of
// the count items is about itemPixels pixels of work.
template <class Body>
void ForBands(size_t count, size_t itemPixels, Body body)
{
    // One thread per kBandPixels of work, held down by the processor count, by 8 and by a minimum
    // of 8 items a thread. Compressing 256 x 256 means 64 block rows of 1024 pixels, so worth is 1
    // and it runs in the caller; 2048 x 2048 gives 64, and the other limits decide.
    const size_t worth = std::max<size_t>(1, count * std::max<size_t>(1, itemPixels) / kBandPixels);
    // hardware_concurrency may return 0 when the count is unknown.
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({processors, 8, worth, std::max<size_t>(1, count / 8)});
    if (threads == 1) {
        body(size_t(0), count);
        return;
    }
    // Rounded up so that the bands cover everything: 65 items over 8 threads make bands of 9, the
    // last holding 2.
    const size_t band = (count + threads - 1) / threads;
    std::vector<std::thread> workers;
    // first is captured by value because the loop moves on while the thread runs. The body is
    // copied too, but what it refers to is shared, so a band may write only to its own rows.
    for (size_t first = 0; first < count; first += band)
        workers.emplace_back([=] { body(first, std::min(count, first + band)); });
    // The join must come before returning, because the bodies refer to locals of the caller.
    for (std::thread& t : workers)
        t.join();
}

// Pixels between linear and sRGB encodings; a row whose encoding stays is left as it is, untouched
// pixel by pixel.
void FilterRow(Float4* row, uint32_t width, uint32_t filter, uint32_t inFormat, uint32_t outFormat)
{
    const bool linearise = (filter & kFilterSrgbIn) || IsSrgb(inFormat);
    const bool encode = (filter & kFilterSrgbOut) || IsSrgb(outFormat);
    // With both set the values would be decoded and encoded straight back; with neither there is
    // nothing to do. Alpha is kept as it is in either conversion.
    if (linearise == encode)
        return;
    for (uint32_t x = 0; x < width; ++x) {
        Float4& p = row[x];
        p = linearise ? Float4{SrgbToLinear(p.r), SrgbToLinear(p.g), SrgbToLinear(p.b), p.a}
                      : Float4{LinearToSrgb(p.r), LinearToSrgb(p.g), LinearToSrgb(p.b), p.a};
    }
}

// Weights of a one-dimensional resampling: for each target pixel the source pixels and their
// weights, normalised to sum to 1.
struct Taps
{
    // Entry i describes target pixel i: its source pixels run from start[i] for count[i] pixels.
    std::vector<uint32_t> start, count;
    std::vector<float> weights; // count[i] entries from offset[i]
    std::vector<size_t> offset;
};

// Builds a tent filter, or a single nearest tap for kFilterPoint. Shrinking widens the tent with
// the scale so that source pixels are not skipped; enlarging keeps a half-width of 1, which is
// linear interpolation. Halving 8 pixels to 4, target 1 has its centre at 3 and takes sources 1 to
// 4 with 0.25, 0.75, 0.75 and 0.25, normalised to 1/8, 3/8, 3/8 and 1/8.
Taps MakeTaps(uint32_t from, uint32_t to, uint32_t filter)
{
    Taps taps;
    const double scale = double(from) / double(to);
    const bool point = (filter & 0xF00000) == kFilterPoint;
    const double support = point ? 0 : std::max(1.0, scale); // tent half-width in source pixels
    for (uint32_t i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale;
        taps.offset.push_back(taps.weights.size());
        if (point) {
            // Going from 4 to 2, the centres 1 and 3 take sources 1 and 3; from 2 to 4 each source
            // is taken twice.
            taps.start.push_back(std::min(uint32_t(centre), from - 1));
            taps.count.push_back(1);
            taps.weights.push_back(1);
            continue;
        }
        const auto weight = [&](int64_t s) {
            // Sample s has its centre at s + 0.5, the same half-pixel rule as the target's centre;
            // without it the picture would shift.
            return std::max(0.0, 1.0 - std::fabs((s + 0.5) - centre) / support);
        };
        // Taps past the picture are cut off, and the normalising below makes up for them. Target 0
        // of a halving keeps 0.75, 0.75 and 0.25, which become 3/7, 3/7 and 1/7.
        int64_t first = std::max<int64_t>(0, int64_t(std::floor(centre - support)));
        int64_t last = std::min<int64_t>(from - 1, int64_t(std::ceil(centre + support)));
        // The tent's feet weigh nothing: a halving would spend a fifth of its sums on them.
        while (first < last && weight(first) <= 0)
            ++first;
        while (last > first && weight(last) <= 0)
            --last;
        double sum = 0;
        const size_t at = taps.weights.size();
        for (int64_t s = first; s <= last; ++s) {
            const double w = weight(s);
            taps.weights.push_back(float(w));
            sum += w;
        }
        if (sum <= 0) { // a target between two samples of a point-like tap: nearest
            for (size_t k = at; k < taps.weights.size(); ++k)
                taps.weights[k] = 0;
            taps.weights[at + std::min<size_t>(taps.weights.size() - at - 1, size_t(centre - first))] = 1;
            sum = 1;
        }
        for (size_t k = at; k < taps.weights.size(); ++k)
            taps.weights[k] = float(taps.weights[k] / sum);
        taps.start.push_back(uint32_t(first));
        taps.count.push_back(uint32_t(last - first + 1));
    }
    return taps;
}

// Resizes in two passes over a float picture as wide as the target and as high as the source, so
// the work grows with the sum of the two tap counts and not their product. Where the formats or
// flags ask for it, rows are linearised after loading and encoded again before storing, so the
// sums run on linear values.
bool ResizeInto(const Image& in, const Image& out, uint32_t filter)
{
    if (!CanConvertRows(in.format) || !CanConvertRows(out.format))
        return false;
    const Taps tx = MakeTaps(in.width, out.width, filter);
    const Taps ty = MakeTaps(in.height, out.height, filter);
    // Horizontal pass over every source row, then the vertical pass.
    std::vector<Float4> horizontal(size_t(out.width) * in.height);
    // A row's work: loading it, and one product per tap.
    ForBands(in.height, in.width + tx.weights.size(), [&](size_t first, size_t end) {
        // Each band has its own row buffer; the source and the taps are shared but only read.
        std::vector<Float4> row(in.width);
        for (size_t y = first; y < end; ++y) {
            LoadRow(in.format, in.pixels + y * in.rowPitch, in.width, row.data());
            FilterRow(row.data(), in.width, filter & kFilterSrgbIn, in.format, kR32G32B32A32Float);
            Float4* dst = &horizontal[y * out.width];
            for (uint32_t x = 0; x < out.width; ++x) {
                Float4 sum = {0, 0, 0, 0};
                const float* w = &tx.weights[tx.offset[x]];
                for (uint32_t k = 0; k < tx.count[x]; ++k) {
                    const Float4& p = row[tx.start[x] + k];
                    sum.r += p.r * w[k], sum.g += p.g * w[k], sum.b += p.b * w[k], sum.a += p.a * w[k];
                }
                dst[x] = sum;
            }
        }
    });
    // Average taps per target row, used only to estimate the work; the sums below use the exact
    // ty.count.
    const size_t tapsPerRow = std::max<size_t>(1, ty.weights.size() / out.height);
    // Must start after the first pass has been joined, because a target row reads intermediate
    // rows that different bands may have written.
    ForBands(out.height, size_t(out.width) * tapsPerRow, [&](size_t first, size_t end) {
        std::vector<Float4> row(out.width);
        for (size_t y = first; y < end; ++y) {
            std::fill(row.begin(), row.end(), Float4{0, 0, 0, 0});
            const float* w = &ty.weights[ty.offset[y]];
            for (uint32_t k = 0; k < ty.count[y]; ++k) {
                // Whole rows are added up tap by tap, so memory is read along the rows and not
                // down the columns.
                const Float4* src = &horizontal[size_t(ty.start[y] + k) * out.width];
                for (uint32_t x = 0; x < out.width; ++x) {
                    row[x].r += src[x].r * w[k], row[x].g += src[x].g * w[k];
                    row[x].b += src[x].b * w[k], row[x].a += src[x].a * w[k];
                }
            }
            FilterRow(row.data(), out.width, filter & kFilterSrgbOut, kR32G32B32A32Float, out.format);
            StoreRow(out.format, row.data(), out.width, out.pixels + y * out.rowPitch);
        }
    });
    return true;
}

// An empty set of the input's items and levels in another format.
bool SameShape(const ScratchImage& input, uint32_t format, ScratchImage& result)
{
    Metadata meta = input.GetMetadata();
    meta.format = format;
    return result.Initialize(meta);
}

} // namespace

// Decodes each image to 8-bit RGBA and then stores it in the wanted format, so a float target
// gains no precision over 8 bits. FilterRow is not used: asking for a plain format from an sRGB
// one keeps the encoded values.
bool Decompress(const ScratchImage& input, uint32_t format, ScratchImage& output)
{
    const Metadata& meta = input.GetMetadata();
    if (input.Empty() || !IsCompressed(meta.format) || !CanConvertRows(format))
        return false;
    ScratchImage result;
    if (!SameShape(input, format, result))
        return false;
    const int flags = SquishFlags(meta.format);
    for (size_t i = 0; i < input.GetImageCount(); ++i) {
        const Image& src = input.GetImages()[i];
        const Image& dst = result.GetImages()[i];
        std::vector<uint8_t> rgba(size_t(src.width) * src.height * 4);
        if (flags < 0)
            DecompressChannels(src.pixels, src.width, src.height, -flags - 3, rgba.data());
        else
            DecompressColourBlocks(src.pixels, src.rowPitch, src.width, src.height, flags, rgba.data());
        std::vector<Float4> row(src.width);
        for (uint32_t y = 0; y < src.height; ++y) {
            uint8_t* line = &rgba[size_t(y) * src.width * 4];
            // The buffer starts at zero and the channel decoder writes only red, or red and green;
            // without this step alpha would stay 0.
            if (MakeLinear(meta.format) == kBC5 || MakeLinear(meta.format) == kBC4)
                for (uint32_t x = 0; x < src.width; ++x) { // two- and one-channel blocks: no blue, opaque
                    line[x * 4 + 2] = 0;
                    line[x * 4 + 3] = 255;
                    if (MakeLinear(meta.format) == kBC4)
                        line[x * 4 + 1] = 0;
                }
            LoadRow(kR8G8B8A8, line, src.width, row.data());
            StoreRow(format, row.data(), src.width, dst.pixels + y * dst.rowPitch);
        }
    }
    output = std::move(result);
    return true;
}

// Bands take whole rows of blocks, so the 4 x 4 grid falls the same way however many threads run.
// The alpha threshold matters only for BC1.
bool Compress(const ScratchImage& input, uint32_t format, float alphaThreshold, ScratchImage& output)
{
    const Metadata& meta = input.GetMetadata();
    const int flags = SquishFlags(format);
    if (input.Empty() || flags == 0 || !CanConvertRows(meta.format))
        return false;
    ScratchImage result;
    if (!SameShape(input, format, result))
        return false;
    // Scaled to a byte and rounded: 0.5 gives 128, so alpha 127 turns to 0 and 128 to 255. At 0 no
    // pixel is below the threshold and all become opaque.
    const uint8_t threshold = uint8_t(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (size_t i = 0; i < input.GetImageCount(); ++i) {
        const Image& src = input.GetImages()[i];
        const Image& dst = result.GetImages()[i];
        const size_t blockRows = (src.height + 3) / 4;
        ForBands(blockRows, size_t(src.width) * 4, [&](size_t first, size_t end) {
            std::vector<Float4> row(src.width);
            // Only the last band can end in a partial block row: height 10 makes 3 block rows, and
            // a band holding just the third has min(12, 10) - 8 = 2 pixel rows.
            const uint32_t rows = uint32_t(std::min<size_t>(end * 4, src.height) - first * 4);
            std::vector<uint8_t> rgba(size_t(src.width) * rows * 4);
            for (uint32_t y = 0; y < rows; ++y) {
                LoadRow(src.format, src.pixels + (first * 4 + y) * src.rowPitch, src.width, row.data());
                uint8_t* line = &rgba[size_t(y) * src.width * 4];
                StoreRow(kR8G8B8A8, row.data(), src.width, line);
                if (flags == squish::kDxt1) // one alpha bit: squish makes pixels below 128 clear
                    for (uint32_t x = 0; x < src.width; ++x)
                        line[x * 4 + 3] = line[x * 4 + 3] < threshold ? 0 : 255;
            }
            // The band's pixels start at row 0 of rgba, so only the destination moves on to the
            // band's first block row.
            if (flags < 0)
                CompressChannels(rgba.data(), src.width, rows, -flags - 3, dst.pixels + first * dst.rowPitch);
            else
                CompressColourBlocks(rgba.data(), src.width, rows, flags | squish::kColourRangeFit,
                                     dst.pixels + first * dst.rowPitch, dst.rowPitch);
        });
    }
    output = std::move(result);
    return true;
}

// Changes the format row by row in the caller's thread; the unnamed float parameter has no effect.
// Between two sRGB formats, or two plain ones without sRGB flags, FilterRow leaves the values
// alone.
bool Convert(const ScratchImage& input, uint32_t format, uint32_t filter, float, ScratchImage& output)
{
    const Metadata& meta = input.GetMetadata();
    if (input.Empty() || !CanConvertRows(meta.format) || !CanConvertRows(format))
        return false;
    ScratchImage result;
    if (!SameShape(input, format, result))
        return false;
    for (size_t i = 0; i < input.GetImageCount(); ++i) {
        const Image& src = input.GetImages()[i];
        const Image& dst = result.GetImages()[i];
        std::vector<Float4> row(src.width);
        for (uint32_t y = 0; y < src.height; ++y) {
            LoadRow(src.format, src.pixels + y * src.rowPitch, src.width, row.data());
            FilterRow(row.data(), src.width, filter, src.format, format);
            StoreRow(format, row.data(), src.width, dst.pixels + y * dst.rowPitch);
        }
    }
    output = std::move(result);
    return true;
}

bool Resize(const Image& input, uint32_t width, uint32_t height, uint32_t filter, ScratchImage& output)
{
    if (!input.pixels || width == 0 || height == 0)
        return false;
    ScratchImage result;
    if (!result.Initialize2D(input.format, width, height, 1, 1))
        return false;
    // Both sRGB flags are removed, so the format alone decides: an sRGB picture is averaged in
    // linear light, any other as its values stand.
    if (!ResizeInto(input, result.GetImages()[0], filter & ~kFilterSrgbOut & ~kFilterSrgbIn))
        return false;
    output = std::move(result);
    return true;
}

// Takes level 0 of each item and builds the rest anew; lower levels of the input are ignored. More
// levels than the full chain are refused by Initialize. The sRGB flags are passed on, unlike in
// Resize: with a plain format give both or neither, since one alone would convert the values again
// at each level.
bool GenerateMipMaps(const ScratchImage& input, uint32_t filter, uint32_t levels, ScratchImage& output)
{
    const Metadata& meta = input.GetMetadata();
    if (input.Empty() || !CanConvertRows(meta.format))
        return false;
    Metadata outMeta = meta;
    outMeta.mipLevels = levels ? levels : FullChainLevels(meta.width, meta.height);
    ScratchImage result;
    if (!result.Initialize(outMeta))
        return false;
    for (uint32_t item = 0; item < meta.arraySize; ++item) {
        const Image* top = input.GetImage(0, item);
        const Image* dst0 = result.GetImage(0, item);
        // One copy does the whole level: format and sides are equal and both sets are packed, so
        // the layouts match.
        std::memcpy(dst0->pixels, top->pixels, dst0->slicePitch);
        // Each level is made from the one just above it, which must therefore be finished first.
        // This keeps the taps few, where filtering from the top would need ever wider tents.
        for (uint32_t level = 1; level < outMeta.mipLevels; ++level)
            if (!ResizeInto(*result.GetImage(level - 1, item), *result.GetImage(level, item), filter))
                return false;
    }
    output = std::move(result);
    return true;
}

// Copies the part of the rectangle that fits both pictures: a start outside either is refused,
// while a rectangle running over an edge is cut and still returns true. Rows of equal format are
// copied as bytes, so the filter does nothing then, and the two regions must not overlap.
bool CopyRectangle(const Image& source, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
                   const Image& destination, uint32_t filter, uint32_t x, uint32_t y)
{
    if (!source.pixels || !destination.pixels || !CanConvertRows(source.format) ||
        !CanConvertRows(destination.format) || left >= source.width || top >= source.height ||
        x >= destination.width || y >= destination.height)
        return false;
    // Subtracting after the checks above cannot wrap, as left + width could. Width 20 from left 90
    // of a 100 wide source to x 60 of a 64 wide target gives min(20, 10, 4) = 4.
    width = std::min({width, source.width - left, destination.width - x});
    height = std::min({height, source.height - top, destination.height - y});
    const uint32_t sb = FormatBytes(source.format), db = FormatBytes(destination.format);
    std::vector<Float4> row(width);
    for (uint32_t r = 0; r < height; ++r) {
        const uint8_t* s = source.pixels + size_t(top + r) * source.rowPitch + size_t(left) * sb;
        uint8_t* d = destination.pixels + size_t(y + r) * destination.rowPitch + size_t(x) * db;
        if (source.format == destination.format) {
            std::memcpy(d, s, size_t(width) * sb);
            continue;
        }
        LoadRow(source.format, s, width, row.data());
        FilterRow(row.data(), width, filter, source.format, destination.format);
        StoreRow(destination.format, row.data(), width, d);
    }
    return true;
}

} // namespace texkit
