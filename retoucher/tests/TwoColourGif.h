#pragma once

// A GIF written by hand, byte for byte, for the tests of the editor's reading of GIF files.
#include <string>

namespace retoucher {

// A 4 x 2 GIF, its two left columns red (200, 40, 40) and its right ones blue (40, 90, 220), as
// the format lays it out: a palette of four colours, LZW codes of 3 bits, a clear code before
// every second pixel so that the code table never outgrows them.
inline std::string TwoColourGif()
{
    std::string gif = "GIF87a";
    // 4 x 2 pixels, a table of four colours for the whole file.
    gif += std::string("\x04\x00\x02\x00\x81\x00\x00", 7);
    // Red, blue, black, white.
    gif += std::string("\xC8\x28\x28\x28\x5A\xDC\x00\x00\x00\xFF\xFF\xFF", 12);
    // The one picture: at 0, 0, 4 x 2, no colours of its own.
    gif += std::string("\x2C\x00\x00\x00\x00\x04\x00\x02\x00\x00", 10);
    std::string coded;
    unsigned bits = 0, count = 0;
    // Clear (4), two pixels, ..., the end (5); the lowest bits first.
    for (unsigned code : {4, 0, 0, 4, 1, 1, 4, 0, 0, 4, 1, 1, 5}) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            coded += char(bits & 0xFF);
    }
    if (count)
        coded += char(bits & 0xFF);
    // The smallest code size, the codes in one block, the empty block that ends them, the
    // file's trailer.
    gif += char(2);
    gif += char(coded.size());
    gif += coded;
    gif += std::string("\x00\x3B", 2);
    return gif;
}

} // namespace retoucher
