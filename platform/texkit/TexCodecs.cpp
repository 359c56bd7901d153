#include "platform/texkit/TexCodecs.h"

#include "platform/texkit/TexBmpRle.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexRows.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace texkit {
namespace {

thread_local char t_refusal[160];

bool Refuse(const char* format, uint32_t w, uint32_t h, size_t size)
{
    std::snprintf(t_refusal, sizeof t_refusal, format, w, h, size);
    return false;
}

// The header of an uncompressed or run-length coded TGA that stb reads: colour-mapped, true
// colour or grey, 8 to 32 bits.
bool LooksLikeTga(const uint8_t* p, size_t size)
{
    if (!p || size < 18)
        return false;
    const uint8_t mapType = p[1], type = p[2], bits = p[16];
    if (mapType > 1)
        return false;
    const uint8_t base = type & ~8;
    if (type != base + (type & 8) || (base != 1 && base != 2 && base != 3))
        return false;
    if ((base == 1) != (mapType == 1))
        return false;
    if (base == 1) {
        const uint8_t entryBits = p[7];
        if ((bits != 8 && bits != 16) || (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32))
            return false;
    } else if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) {
        return false;
    }
    const uint32_t width = p[12] | p[13] << 8, height = p[14] | p[15] << 8;
    if (width == 0 || height == 0)
        return false;
    // The pixels must be there before the decoder allocates for them: a run-length packet
    // covers at most 128 pixels in at least two bytes.
    const uint64_t pixels = uint64_t(width) * height;
    const uint64_t data = size - 18;
    if (type & 8 ? data >= (pixels + 127) / 128 * 2 : data >= pixels * ((bits + 7) / 8))
        return true;
    return Refuse("TGA states %u x %u pixels, more than its %zu bytes hold", width, height, size);
}

bool LooksLikeWic(const uint8_t* p, size_t size)
{
    if (!p || size < 8)
        return false;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return std::memcmp(p, png, 8) == 0 || (p[0] == 0xFF && p[1] == 0xD8) || (p[0] == 'B' && p[1] == 'M') ||
           std::memcmp(p, "GIF8", 4) == 0;
}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Le32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The JPEG decoder takes a coding table that a scan names but no segment defined, or one
// whose code counts overflow their lengths, from memory it never set, and asserts on what it
// finds there (ending the program). The tables are checked before it decodes.
bool JpegTablesUsable(const uint8_t* p, size_t size)
{
    bool defined[2][4] = {};
    bool progressive = false;
    size_t at = 2;
    while (at + 1 < size) {
        if (p[at] != 0xFF || p[at + 1] == 0xFF) { // coded data, or a fill byte before a marker
            ++at;
            continue;
        }
        const uint8_t marker = p[at + 1];
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // a stuffed byte in the coded data, or a marker without a length
            continue;
        }
        if (marker == 0xD9 || at + 4 > size)
            break;
        const size_t length = size_t(p[at + 2]) << 8 | p[at + 3];
        if (length < 2 || length > size - at - 2)
            break; // cut short: the decoder reports it
        const uint8_t* segment = p + at + 4;
        const size_t bytes = length - 2;
        if (marker == 0xC2)
            progressive = true;
        if (marker == 0xC4) {
            for (size_t k = 0; k < bytes;) {
                if (bytes - k < 17)
                    return false;
                const int kind = segment[k] >> 4, id = segment[k] & 15;
                if (kind > 1 || id > 3)
                    return false;
                uint32_t codes = 0, total = 0;
                for (int bits = 1; bits <= 16; ++bits) {
                    const uint32_t count = segment[k + size_t(bits)];
                    total += count;
                    codes += count;
                    if (codes > (1u << bits))
                        return false;
                    codes <<= 1;
                }
                if (total == 0 || total > 256 || total > bytes - k - 17)
                    return false;
                defined[kind][id] = true;
                k += 17 + total;
            }
        } else if (marker == 0xDA) {
            const size_t components = bytes > 0 ? segment[0] : 0;
            if (components == 0 || bytes < 4 + 2 * components)
                return false;
            const uint8_t first = segment[1 + 2 * components], last = segment[2 + 2 * components];
            const uint8_t refining = segment[3 + 2 * components] >> 4;
            // A baseline scan reads both tables of every component, whatever its spectral
            // selection says; of a progressive frame's scans, a DC scan that refines reads no
            // codes and the others read the tables of their band.
            const bool dc = !progressive || (first == 0 && refining == 0),
                       ac = !progressive || last > 0;
            for (size_t c = 0; c < components; ++c) {
                const uint8_t tables = segment[2 + 2 * c];
                if ((dc && (tables >> 4 > 3 || !defined[0][tables >> 4])) ||
                    (ac && ((tables & 15) > 3 || !defined[1][tables & 15])))
                    return false;
            }
        }
        at += 2 + length;
    }
    return true;
}

// The decoders size their buffers from the header alone and fill whatever the data does not
// cover, so a few hundred bytes claiming 16384 x 16384 would cost a gigabyte. Each format has a
// densest possible coding; a header stating more pixels than the file's bytes can carry at that
// density is refused before anything is allocated.
bool BackedByBytes(const uint8_t* p, size_t size, uint32_t w, uint32_t h)
{
    const uint64_t pixels = uint64_t(w) * h;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(p, png, 8) == 0) {
        // Deflate expands at most 1032-fold; the rows need their bits at the header's depth.
        if (size < 29)
            return Refuse("PNG header of %u x %u cut short (%zu bytes)", w, h, size);
        static const uint8_t channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
        const uint8_t depth = p[24], type = p[25];
        const uint64_t bits = uint64_t(depth) * (type < 7 ? channelsOf[type] : 0);
        if (bits == 0)
            return Refuse("PNG of %u x %u has an unknown pixel type (%zu bytes)", w, h, size);
        // The decoder gathers the data chunks into one block sized by their stated lengths.
        uint64_t data = 0;
        for (size_t at = 8; at + 8 <= size;) {
            const uint32_t length = Be32(p + at);
            if (length > size - at - 8)
                return Refuse("PNG of %u x %u has a chunk reaching past its %zu bytes", w, h, size);
            if (std::memcmp(p + at + 4, "IDAT", 4) == 0)
                data += length;
            if (std::memcmp(p + at + 4, "IEND", 4) == 0)
                break;
            at += size_t(length) + 12;
        }
        if ((pixels * bits + 7) / 8 > data * 1032)
            return Refuse("PNG states %u x %u pixels, more than its %zu bytes can hold", w, h, size);
        return true;
    }
    if (p[0] == 0xFF && p[1] == 0xD8) {
        // Every 8 x 8 block of the full-resolution component costs at least one bit.
        if (pixels > uint64_t(size) * 512)
            return Refuse("JPEG states %u x %u pixels, more than its %zu bytes can hold", w, h, size);
        if (!JpegTablesUsable(p, size))
            return Refuse("JPEG of %u x %u names a coding table it does not hold (%zu bytes)", w, h, size);
        return true;
    }
    if (IsRleBmp(p, size)) {
        // A run of two bytes codes at most 255 pixels.
        if (pixels > uint64_t(size) * 128)
            return Refuse("BMP states %u x %u pixels, more than its %zu coded bytes can hold", w, h, size);
        return true;
    }
    if (p[0] == 'B' && p[1] == 'M') {
        // Uncompressed rows, each padded to four bytes, from the pixel offset on.
        if (size < 30)
            return Refuse("BMP header of %u x %u cut short (%zu bytes)", w, h, size);
        const uint32_t headerSize = Le32(p + 14);
        const uint32_t bpp = headerSize == 12 ? uint32_t(p[24] | p[25] << 8) : uint32_t(p[28] | p[29] << 8);
        if (bpp == 0 || bpp > 32)
            return Refuse("BMP of %u x %u has an unknown pixel size (%zu bytes)", w, h, size);
        const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
        uint64_t start = Le32(p + 10);
        if (start < 14 + uint64_t(headerSize))
            start = 14 + uint64_t(headerSize);
        if (start > size || stride * h > size - start)
            return Refuse("BMP states %u x %u pixels, more than its %zu bytes hold", w, h, size);
        return true;
    }
    if (std::memcmp(p, "GIF8", 4) == 0) {
        // A 12-bit LZW code stands for at most 4096 pixels.
        if (pixels > uint64_t(size) * 2731)
            return Refuse("GIF states %u x %u pixels, more than its %zu bytes can hold", w, h, size);
        return true;
    }
    return true; // TGA: its own check has run
}

// The size of a picture the kit decodes: stb's reading of its header, or ours of a coded BMP.
bool StatedSize(const uint8_t* p, size_t size, int& w, int& h)
{
    uint32_t rw = 0, rh = 0;
    if (IsRleBmp(p, size)) {
        if (!RleBmpSize(p, size, rw, rh) || rw > uint32_t(INT_MAX) || rh > uint32_t(INT_MAX))
            return false;
        w = int(rw);
        h = int(rh);
        return true;
    }
    int comp = 0;
    return stbi_info_from_memory(p, int(size), &w, &h, &comp) != 0;
}

bool Info(const void* bytes, size_t size, Metadata& meta)
{
    if (size > size_t(INT_MAX))
        return false;
    int w = 0, h = 0;
    if (!StatedSize(static_cast<const uint8_t*>(bytes), size, w, h))
        return false;
    if (w <= 0 || h <= 0 || uint32_t(w) > kMaxSide || uint32_t(h) > kMaxSide)
        return Refuse("picture of %u x %u is larger than the largest side the kit takes (%zu bytes)", uint32_t(w),
                      uint32_t(h), size);
    if (!BackedByBytes(static_cast<const uint8_t*>(bytes), size, uint32_t(w), uint32_t(h)))
        return false;
    meta = Metadata();
    meta.width = uint32_t(w);
    meta.height = uint32_t(h);
    meta.format = kR8G8B8A8;
    return true;
}

bool Decode(const void* bytes, size_t size, ScratchImage& image)
{
    image.Release();
    Metadata meta;
    if (!Info(bytes, size, meta))
        return false;
    if (IsRleBmp(static_cast<const uint8_t*>(bytes), size)) {
        if (!image.Initialize2D(kR8G8B8A8, meta.width, meta.height, 1, 1))
            return false;
        if (DecodeRleBmp(static_cast<const uint8_t*>(bytes), size, meta.width, meta.height, image.GetPixels()))
            return true;
        image.Release();
        return false;
    }
    int w = 0, h = 0, comp = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &w, &h, &comp, 4), stbi_image_free);
    if (!pixels || uint32_t(w) != meta.width || uint32_t(h) != meta.height)
        return false;
    if (!image.Initialize2D(kR8G8B8A8, meta.width, meta.height, 1, 1))
        return false;
    std::memcpy(image.GetPixels(), pixels.get(), size_t(w) * h * 4);
    return true;
}

void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

} // namespace

void EncodeTiff(std::vector<uint8_t>& out, const uint8_t* rgba, uint32_t w, uint32_t h)
{
    auto put16 = [&out](uint32_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    constexpr uint32_t kEntries = 13;
    constexpr uint32_t kIfd = 8;
    constexpr uint32_t kExtra = kIfd + 2 + kEntries * 12 + 4; // bits per sample, then resolutions
    constexpr uint32_t kPixels = kExtra + 6 + 16;
    const uint32_t bytes = w * h * 3;
    out.clear();
    out.reserve(kPixels + size_t(bytes));
    out.insert(out.end(), {'I', 'I', 42, 0});
    put32(kIfd);
    put16(kEntries);
    auto entry = [&](uint32_t tag, uint32_t type, uint32_t count, uint32_t value) {
        put16(tag);
        put16(type);
        put32(count);
        if (type == 3 && count == 1) {
            put16(value);
            put16(0);
        } else {
            put32(value);
        }
    };
    constexpr uint32_t kShort = 3, kLong = 4, kRational = 5;
    entry(256, kLong, 1, w);
    entry(257, kLong, 1, h);
    entry(258, kShort, 3, kExtra);
    entry(259, kShort, 1, 1); // no compression
    entry(262, kShort, 1, 2); // RGB
    entry(273, kLong, 1, kPixels);
    entry(277, kShort, 1, 3);
    entry(278, kLong, 1, h);
    entry(279, kLong, 1, bytes);
    entry(282, kRational, 1, kExtra + 6);
    entry(283, kRational, 1, kExtra + 14);
    entry(284, kShort, 1, 1); // chunky
    entry(296, kShort, 1, 2); // inches
    put32(0);
    put16(8);
    put16(8);
    put16(8);
    for (int i = 0; i < 2; ++i) {
        put32(96);
        put32(1);
    }
    for (size_t i = 0, n = size_t(w) * h; i < n; ++i)
        out.insert(out.end(), rgba + i * 4, rgba + i * 4 + 3);
}

const char* LastRefusal() { return t_refusal; }

bool PictureBounded(const void* bytes, size_t size, uint32_t maxSide)
{
    t_refusal[0] = 0;
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (!p || size < 8)
        return true;
    if (LooksLikeWic(p, size)) {
        int w = 0, h = 0;
        if (size > size_t(INT_MAX) || !StatedSize(p, size, w, h)) {
            std::snprintf(t_refusal, sizeof t_refusal, "picture header cannot be read (%zu bytes)", size);
            return false;
        }
        if (w <= 0 || h <= 0 || uint32_t(w) > maxSide || uint32_t(h) > maxSide)
            return Refuse("picture of %u x %u is larger than the largest side taken (%zu bytes)", uint32_t(w),
                          uint32_t(h), size);
        return BackedByBytes(p, size, uint32_t(w), uint32_t(h));
    }
    // An icon file holds its pictures whole, PNG ones read by the PNG decoder.
    if (p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0) {
        const uint32_t count = p[4] | uint32_t(p[5]) << 8;
        for (uint32_t i = 0; i < count && 6 + 16 * size_t(i + 1) <= size; ++i) {
            const uint8_t* entry = p + 6 + 16 * size_t(i);
            const uint32_t length = Le32(entry + 8), offset = Le32(entry + 12);
            if (offset >= size || length > size - offset || length < 8 || !LooksLikeWic(p + offset, length))
                continue;
            if (!PictureBounded(p + offset, length, maxSide))
                return false;
        }
    }
    return true;
}

bool GetMetadataFromTGAMemory(const void* bytes, size_t size, Metadata& metadata)
{
    t_refusal[0] = 0;
    return LooksLikeTga(static_cast<const uint8_t*>(bytes), size) && Info(bytes, size, metadata);
}

bool LoadFromTGAMemory(const void* bytes, size_t size, ScratchImage& image)
{
    t_refusal[0] = 0;
    image.Release();
    return LooksLikeTga(static_cast<const uint8_t*>(bytes), size) && Decode(bytes, size, image);
}

bool GetMetadataFromWICMemory(const void* bytes, size_t size, Metadata& metadata)
{
    t_refusal[0] = 0;
    return LooksLikeWic(static_cast<const uint8_t*>(bytes), size) && Info(bytes, size, metadata);
}

bool GetStatedSizeFromWICMemory(const void* bytes, size_t size, uint32_t& width, uint32_t& height)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    if (!LooksLikeWic(p, size))
        return false;
    // Read from the headers here: the decoder's own look refuses what it could not decode, a
    // picture of over a gigabyte among them.
    uint32_t w = 0, h = 0;
    if (p[0] == 0x89) {
        if (size >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0) {
            w = Be32(p + 16);
            h = Be32(p + 20);
        }
    } else if (p[0] == 'B') {
        if (size >= 26) {
            const int32_t sw = int32_t(Le32(p + 18)), sh = int32_t(Le32(p + 22));
            w = sw > 0 ? uint32_t(sw) : 0;
            h = sh == INT32_MIN ? 0 : uint32_t(sh < 0 ? -sh : sh);
        }
    } else if (p[0] == 0xFF) {
        // The first start-of-frame segment (C0 to CF but the table markers C4, C8 and CC).
        for (size_t at = 2; at + 9 <= size;) {
            if (p[at] != 0xFF) {
                ++at;
                continue;
            }
            const uint8_t marker = p[at + 1];
            if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += marker == 0xFF ? 1 : 2;
                continue;
            }
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                h = uint32_t(p[at + 5]) << 8 | p[at + 6];
                w = uint32_t(p[at + 7]) << 8 | p[at + 8];
                break;
            }
            if (marker == 0xD9 || marker == 0xDA)
                break;
            at += 2 + (size_t(p[at + 2]) << 8 | p[at + 3]);
        }
    } else if (size >= 10) {
        w = p[6] | uint32_t(p[7]) << 8;
        h = p[8] | uint32_t(p[9]) << 8;
    }
    if (w == 0 || h == 0)
        return false;
    width = w;
    height = h;
    return true;
}

bool LoadFromWICMemory(const void* bytes, size_t size, ScratchImage& image)
{
    t_refusal[0] = 0;
    image.Release();
    return LooksLikeWic(static_cast<const uint8_t*>(bytes), size) && Decode(bytes, size, image);
}

bool SaveToMemory(const Image& image, Container container, std::vector<uint8_t>& out, int jpegQuality)
{
    out.clear();
    if (!image.pixels || image.width == 0 || image.height == 0 ||
        !CanConvertRows(image.format) || image.width > kMaxSide || image.height > kMaxSide)
        return false;
    std::vector<uint8_t> rgba(size_t(image.width) * image.height * 4);
    std::vector<Float4> row(image.width);
    for (uint32_t y = 0; y < image.height; ++y) {
        uint8_t* line = &rgba[size_t(y) * image.width * 4];
        if (image.format == kR8G8B8A8 || image.format == kR8G8B8A8Srgb) {
            std::memcpy(line, image.pixels + y * image.rowPitch, size_t(image.width) * 4);
            continue;
        }
        LoadRow(image.format, image.pixels + y * image.rowPitch, image.width, row.data());
        StoreRow(kR8G8B8A8, row.data(), image.width, line);
    }
    const int w = int(image.width), h = int(image.height);
    int ok = 0;
    switch (container) {
    case Container::Png: ok = stbi_write_png_to_func(AppendBytes, &out, w, h, 4, rgba.data(), w * 4); break;
    case Container::Jpeg: ok = stbi_write_jpg_to_func(AppendBytes, &out, w, h, 4, rgba.data(), jpegQuality); break;
    case Container::Bmp: ok = stbi_write_bmp_to_func(AppendBytes, &out, w, h, 4, rgba.data()); break;
    case Container::Tga: ok = stbi_write_tga_to_func(AppendBytes, &out, w, h, 4, rgba.data()); break;
    case Container::Tiff:
        EncodeTiff(out, rgba.data(), image.width, image.height);
        ok = 1;
        break;
    }
    if (!ok)
        out.clear();
    return ok != 0;
}

bool LoadFromAnyMemory(const void* bytes, size_t size, ScratchImage& image)
{
    return LoadFromDDSMemory(bytes, size, kDdsForceRgb, image) || LoadFromTGAMemory(bytes, size, image) ||
           LoadFromWICMemory(bytes, size, image);
}

} // namespace texkit
