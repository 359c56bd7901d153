/*
 * Converts red, green and blue by a 2.2 power curve and carries the top byte over unchanged.
 */
#include "app/ProgramIdentity.h"

#include <algorithm>
#include <cmath>

uint32_t LinearizeColor(uint32_t color)
{
    uint32_t result = color & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c = ((color >> shift) & 0xFFu) / 255.0;
        // The cast cuts off the fraction: 128 becomes 55.98 and is stored as 55.
        const uint32_t linear = std::min<uint32_t>(255u, static_cast<uint32_t>(255.0 * std::pow(c, 2.2)));
        result |= linear << shift;
    }
    return result;
}
