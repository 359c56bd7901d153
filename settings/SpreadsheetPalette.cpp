/*
 * Finds the palette entry closest to a colour by comparing squared distances in red, green and
 * blue over the whole table.
 */
#include "settings/SpreadsheetPalette.h"

namespace {

// 0xRRGGBB, entry 0 is index 8.
constexpr uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

} // namespace

unsigned NearestSpreadsheetColorIndex(uint32_t color)
{
    const double r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    // Far above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is
    // always accepted.
    double best = 1e14;
    unsigned index = 0;
    for (unsigned i = 0; i < 56; ++i) {
        // The byte orders differ: the colour has red in its low byte, the palette in its high one.
        // Pure red, 0x0000FF, therefore matches 0xFF0000 at entry 2 and returns 10.
        const double dr = r - double(kPalette[i] >> 16);
        const double dg = g - double((kPalette[i] >> 8) & 0xFF);
        const double db = b - double(kPalette[i] & 0xFF);
        const double d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            index = i;
        }
    }
    return index + 8;
}
