#pragma once

// Values of little-endian byte records, whatever the alignment of the bytes.
#include <cstdint>
#include <cstring>

inline uint32_t LittleU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline float LittleF32(const uint8_t* p)
{
    const uint32_t bits = LittleU32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
