#pragma once

// A 16-bit float of a read-back light target as a float; infinities and NaN stay what they are.
#include <cmath>
#include <cstdint>
#include <cstring>

inline float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h >> 15) << 31, exponent = h >> 10 & 31, mantissa = h & 1023;
    if (exponent == 0)
        return (sign ? -1.0f : 1.0f) * std::ldexp(float(mantissa), -24);
    const uint32_t bits =
        exponent == 31 ? sign | 0x7F800000u | (mantissa << 13) : sign | ((exponent + 112) << 23) | (mantissa << 13);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// One texel of a read-back 16-bit float RGBA target.
struct Half4
{
    uint16_t c[4];
};
