#pragma once

#include <cmath>
#include <cstdint>

// An overlay colour packed red in the lowest byte, alpha in the highest, as the overlay programs
// read it: red, green and blue in linear light, alpha / 255. Drawn dimmed, the colour turns mid
// grey and keeps its alpha.
inline void OverlayColour(uint32_t packed, bool dimmed, float out[4])
{
    for (int k = 0; k < 3; ++k) {
        const uint32_t byte = dimmed ? 127u : packed >> (8 * k) & 0xFF;
        out[k] = std::pow(float(byte) / 255.0f, 2.2f);
    }
    out[3] = float(packed >> 24 & 0xFF) / 255.0f;
}
