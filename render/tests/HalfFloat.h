#pragma once

// A 16-bit float of a read-back light target as a float; infinities and NaN stay what they are.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// A read-back target as floats, four to a texel.
inline std::vector<float> HalfTexelsToFloats(const std::vector<Half4>& half)
{
    std::vector<float> out(half.size() * 4);
    for (size_t i = 0; i < half.size(); ++i)
        for (int k = 0; k < 4; ++k)
            out[i * 4 + size_t(k)] = HalfToFloat(half[i].c[k]);
    return out;
}

inline int NonFiniteCount(const std::vector<float>& values)
{
    int bad = 0;
    for (float v : values)
        bad += std::isfinite(v) ? 0 : 1;
    return bad;
}
