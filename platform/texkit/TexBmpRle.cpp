#include "platform/texkit/TexBmpRle.h"

#include <algorithm>
#include <cstring>

namespace texkit {
namespace {

uint32_t Le16(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

struct RleHeader
{
    uint32_t width = 0, height = 0, bits = 0, colours = 0;
    size_t palette = 0, pixels = 0;
};

bool ReadHeader(const uint8_t* p, size_t size, RleHeader& h)
{
    if (!IsRleBmp(p, size))
        return false;
    const uint32_t headerSize = Le32(p + 14);
    const int32_t width = int32_t(Le32(p + 18)), height = int32_t(Le32(p + 22));
    const uint32_t compression = Le32(p + 30);
    h.bits = Le16(p + 28);
    if (headerSize < 40 || headerSize > size - 14 || width <= 0 || height <= 0 || Le16(p + 26) != 1 ||
        h.bits != (compression == 1 ? 8u : 4u))
        return false;
    h.width = uint32_t(width);
    h.height = uint32_t(height);
    const uint32_t used = Le32(p + 46);
    h.colours = used == 0 || used > (1u << h.bits) ? 1u << h.bits : used;
    h.palette = 14 + size_t(headerSize);
    h.pixels = Le32(p + 10);
    // The palette's entries are four bytes each (blue, green, red, unused), all inside the file
    // and before the pixels.
    return h.palette + size_t(h.colours) * 4 <= size && h.pixels >= h.palette + size_t(h.colours) * 4 &&
           h.pixels < size;
}

} // namespace

bool IsRleBmp(const uint8_t* p, size_t size)
{
    if (!p || size < 54 || p[0] != 'B' || p[1] != 'M')
        return false;
    const uint32_t compression = Le32(p + 30);
    return Le32(p + 14) >= 40 && (compression == 1 || compression == 2);
}

bool RleBmpSize(const uint8_t* p, size_t size, uint32_t& width, uint32_t& height)
{
    RleHeader h;
    if (!ReadHeader(p, size, h))
        return false;
    width = h.width;
    height = h.height;
    return true;
}

bool DecodeRleBmp(const uint8_t* p, size_t size, uint32_t width, uint32_t height, uint8_t* rgba)
{
    RleHeader h;
    if (!ReadHeader(p, size, h) || h.width != width || h.height != height || !rgba)
        return false;
    uint8_t colours[256][4];
    for (uint32_t i = 0; i < 256; ++i) {
        const uint8_t* c = p + h.palette + 4 * size_t(std::min(i, h.colours - 1));
        const uint8_t rgbaColour[4] = {c[2], c[1], c[0], 255};
        std::memcpy(colours[i], rgbaColour, 4);
    }
    // Every pixel the codes leave out is the first colour.
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i)
        std::memcpy(rgba + 4 * i, colours[0], 4);
    const bool four = h.bits == 4;
    // Rows are stored bottom row first; x and y count from the bottom-left.
    uint32_t x = 0, y = 0;
    auto put = [&](uint32_t index) {
        if (x < width && y < height)
            std::memcpy(rgba + 4 * ((size_t(height - 1 - y) * width) + x), colours[index], 4);
        ++x;
    };
    const uint8_t* at = p + h.pixels;
    const uint8_t* end = p + size;
    while (y < height) {
        if (end - at < 2)
            return false;
        const uint32_t count = at[0], value = at[1];
        at += 2;
        if (count > 0) {
            // A run: the one index, or for four bits its two nibbles by turns, clipped to the row.
            const uint32_t n = std::min(count, width > x ? width - x : 0);
            for (uint32_t i = 0; i < n; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of the line
            x = 0;
            ++y;
        } else if (value == 1) { // end of the picture
            break;
        } else if (value == 2) { // a jump right and up
            if (end - at < 2)
                return false;
            x += at[0];
            y += at[1];
            at += 2;
        } else {
            // Literal indices, their bytes padded to an even count.
            const size_t bytes = four ? (value + 1) / 2 : value;
            const size_t padded = bytes + (bytes & 1);
            if (size_t(end - at) < padded)
                return false;
            for (uint32_t i = 0; i < value; ++i) {
                if (x >= width)
                    break;
                put(four ? (i % 2 ? at[i / 2] & 15 : at[i / 2] >> 4) : at[i]);
            }
            at += padded;
        }
    }
    return true;
}

} // namespace texkit
