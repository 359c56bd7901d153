/*
 * Unpacks a row of stored pixels into Float4 values and packs such values back, so code that
 * filters or converts pictures can work in one layout. LoadRow and StoreRow pick the coding from
 * the format for every pixel, and the helpers above them handle halves, packed small floats and
 * 8-bit channels. CanConvertRows is the gate to ask first, because the row functions have no way
 * to report a format they don't handle. Neither applies the sRGB curve, even for the sRGB formats:
 * a caller wanting linear light calls SrgbToLinear after loading and LinearToSrgb before storing.
 * Nothing is shared between calls.
 */
#include "platform/texkit/TexRows.h"

#include "platform/texkit/TexImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace texkit {
namespace {

float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h >> 15) << 31;
    int exponent = (h >> 10) & 31;
    uint32_t mantissa = h & 1023;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            // A subnormal half has no implied leading 1, but as a float it is normal. The mantissa
            // shifts up until bit 10 is set, the exponent dropping each time: h = 1 takes ten
            // shifts, ends at exponent -9 and gives 2^-24.
            exponent = 1;
            while (!(mantissa & 1024)) {
                mantissa <<= 1;
                --exponent;
            }
            mantissa &= 1023;
            bits = sign | uint32_t(exponent + 112) << 23 | mantissa << 13;
        }
    } else if (exponent == 31) {
        // A zero mantissa gives infinity; any other stays a NaN.
        bits = sign | 0x7F800000u | mantissa << 13;
    } else {
        // 112 is the difference between the two exponent biases, 127 and 15.
        bits = sign | uint32_t(exponent + 112) << 23 | mantissa << 13;
    }
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

uint16_t FloatToHalf(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    const uint16_t sign = uint16_t(bits >> 16 & 0x8000);
    const int exponent = int(bits >> 23 & 255) - 127 + 15;
    uint32_t mantissa = bits & 0x7FFFFF;
    if ((bits & 0x7FFFFFFF) > 0x7F800000)
        return uint16_t(sign | 0x7E00); // NaN
    // Too large for a half: becomes infinity, whereas FloatToSmallFloat clamps to its largest
    // finite value.
    if (exponent >= 31)
        return uint16_t(sign | 0x7C00);
    if (exponent <= 0) {
        if (exponent < -10)
            return sign;
        // The result is subnormal, so the implied 1 must be made explicit before shifting. Adding
        // half of the last kept bit rounds to nearest: 2^-25, at exponent -10, shifts by 24 and
        // rounds up to 1, the smallest half.
        mantissa |= 0x800000;
        const int shift = 14 - exponent;
        return uint16_t(sign | ((mantissa + (1u << (shift - 1))) >> shift));
    }
    // Rounding is by addition over exponent and mantissa together, so a full mantissa carries into
    // the exponent: 65520 goes from 0x7BFF to 0x7C00, infinity.
    const uint32_t rounded = (uint32_t(exponent) << 10 | mantissa >> 13) + ((mantissa >> 12) & 1);
    return uint16_t(sign | std::min<uint32_t>(rounded, 0x7C00));
}

// Small floats of the packed format: 6-bit or 5-bit mantissa, 5-bit exponent, no sign.
float SmallFloatToFloat(uint32_t bits, int mantissaBits)
{
    const uint32_t exponent = bits >> mantissaBits & 31;
    const uint32_t mantissa = bits & ((1u << mantissaBits) - 1);
    if (exponent == 0)
        return std::ldexp(float(mantissa), -14 - mantissaBits);
    if (exponent == 31)
        return mantissa ? NAN : INFINITY;
    return std::ldexp(1.0f + float(mantissa) / float(1u << mantissaBits), int(exponent) - 15);
}

uint32_t FloatToSmallFloat(float f, int mantissaBits)
{
    if (!(f > 0))
        return 0; // negative and NaN become 0: the format has no sign
    // The largest finite value, exponent 30 with a full mantissa: 65024 with 6 mantissa bits,
    // 64512 with 5. Infinity is stored as this too.
    const uint32_t maxBits = (30u << mantissaBits) | ((1u << mantissaBits) - 1);
    if (std::isinf(f) || f >= SmallFloatToFloat(maxBits, mantissaBits))
        return maxBits;
    int exponent;
    const float m = std::frexp(f, &exponent); // f = m * 2^exponent, m in [0.5, 1)
    // frexp's mantissa is half the usual 1.x form, hence the 1 taken off before adding the bias:
    // 1.0 comes back as 0.5 * 2^1 and gets e = 15.
    int e = exponent - 1 + 15;
    if (e <= 0) {
        const uint32_t mant = uint32_t(std::lround(std::ldexp(f, 14 + mantissaBits)));
        return std::min(mant, (1u << mantissaBits)); // may round up into the smallest normal
    }
    uint32_t mant = uint32_t(std::lround((m * 2 - 1) * float(1u << mantissaBits)));
    // Rounding filled the mantissa, so the value moves to the next power of two: 1.999 with 6 bits
    // rounds to 64 and is stored as 2.0.
    if (mant == (1u << mantissaBits)) {
        mant = 0;
        ++e;
    }
    return std::min(uint32_t(e) << mantissaBits | mant, maxBits);
}

inline float Unorm8(uint8_t v) { return float(v) * (1.0f / 255.0f); }
inline uint8_t ToUnorm8(float v)
{
    // Written so that NaN also gives 0; both range checks must precede the cast, which is
    // undefined for values a byte can't hold.
    if (!(v > 0))
        return 0;
    if (v >= 1)
        return 255;
    return uint8_t(v * 255.0f + 0.5f);
}

} // namespace

// Input is not clamped: negative values pass through the linear part and values above 1 follow the
// curve. LinearToSrgb differs, turning negatives and NaN into 0.
float SrgbToLinear(float v)
{
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float v)
{
    if (!(v > 0))
        return 0;
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

// Keep this list in step with the switches in LoadRow and StoreRow. A format missing there loads
// as all zeros and stores nothing, without an error.
bool CanConvertRows(uint32_t f)
{
    switch (f) {
    case kR32G32B32A32Float: case kR16G16B16A16Float: case kR32G32Float: case kR11G11B10Float:
    case kR8G8B8A8: case kR8G8B8A8Srgb: case kR16G16Float: case kR32Float: case kR16Float: case kR8:
    case kB8G8R8A8: case kB8G8R8X8: case kB8G8R8A8Srgb: case kB8G8R8X8Srgb: return true;
    default: return false;
    }
}

// src must hold width whole pixels and out width entries; nothing is checked here. Colour channels
// the format lacks load as 0 and a missing alpha as 1, so the pixel counts as opaque. The memcpy
// calls let src have any alignment.
void LoadRow(uint32_t format, const uint8_t* src, uint32_t width, Float4* out)
{
    for (uint32_t x = 0; x < width; ++x) {
        Float4& p = out[x];
        switch (format) {
        case kR32G32B32A32Float: std::memcpy(&p, src + x * 16, 16); break;
        case kR16G16B16A16Float: {
            uint16_t h[4];
            std::memcpy(h, src + x * 8, 8);
            p = {HalfToFloat(h[0]), HalfToFloat(h[1]), HalfToFloat(h[2]), HalfToFloat(h[3])};
            break;
        }
        case kR32G32Float: {
            float v[2];
            std::memcpy(v, src + x * 8, 8);
            p = {v[0], v[1], 0, 1};
            break;
        }
        case kR11G11B10Float: {
            uint32_t v;
            std::memcpy(&v, src + x * 4, 4);
            // Red is the low 11 bits, green the next 11 and blue the top 10, with one mantissa bit
            // fewer. White, 1.0 in each, is 0x781E03C0.
            p = {SmallFloatToFloat(v & 0x7FF, 6), SmallFloatToFloat(v >> 11 & 0x7FF, 6),
                 SmallFloatToFloat(v >> 22, 5), 1};
            break;
        }
        case kR8G8B8A8: case kR8G8B8A8Srgb: {
            const uint8_t* s = src + x * 4;
            p = {Unorm8(s[0]), Unorm8(s[1]), Unorm8(s[2]), Unorm8(s[3])};
            break;
        }
        case kB8G8R8A8: case kB8G8R8A8Srgb: {
            const uint8_t* s = src + x * 4;
            p = {Unorm8(s[2]), Unorm8(s[1]), Unorm8(s[0]), Unorm8(s[3])};
            break;
        }
        case kB8G8R8X8: case kB8G8R8X8Srgb: {
            const uint8_t* s = src + x * 4;
            p = {Unorm8(s[2]), Unorm8(s[1]), Unorm8(s[0]), 1};
            break;
        }
        case kR16G16Float: {
            uint16_t h[2];
            std::memcpy(h, src + x * 4, 4);
            p = {HalfToFloat(h[0]), HalfToFloat(h[1]), 0, 1};
            break;
        }
        case kR32Float: {
            float v;
            std::memcpy(&v, src + x * 4, 4);
            p = {v, 0, 0, 1};
            break;
        }
        case kR16Float: {
            uint16_t h;
            std::memcpy(&h, src + x * 2, 2);
            p = {HalfToFloat(h), 0, 0, 1};
            break;
        }
        case kR8: p = {Unorm8(src[x]), 0, 0, 1}; break;
        default: p = {0, 0, 0, 0}; break;
        }
    }
}

// Channels the format lacks are dropped. The 8-bit formats clamp to 0..1, while the float formats
// keep negative values and those above 1, except the packed one, which has its own limits.
void StoreRow(uint32_t format, const Float4* in, uint32_t width, uint8_t* dst)
{
    for (uint32_t x = 0; x < width; ++x) {
        const Float4& p = in[x];
        switch (format) {
        case kR32G32B32A32Float: std::memcpy(dst + x * 16, &p, 16); break;
        case kR16G16B16A16Float: {
            const uint16_t h[4] = {FloatToHalf(p.r), FloatToHalf(p.g), FloatToHalf(p.b), FloatToHalf(p.a)};
            std::memcpy(dst + x * 8, h, 8);
            break;
        }
        case kR32G32Float: {
            const float v[2] = {p.r, p.g};
            std::memcpy(dst + x * 8, v, 8);
            break;
        }
        case kR11G11B10Float: {
            // No field can spill into its neighbour: FloatToSmallFloat returns at most 0x7BF with
            // 6 mantissa bits, which fits in 11.
            const uint32_t v = FloatToSmallFloat(p.r, 6) | FloatToSmallFloat(p.g, 6) << 11 | FloatToSmallFloat(p.b, 5) << 22;
            std::memcpy(dst + x * 4, &v, 4);
            break;
        }
        case kR8G8B8A8: case kR8G8B8A8Srgb: {
            uint8_t* d = dst + x * 4;
            d[0] = ToUnorm8(p.r), d[1] = ToUnorm8(p.g), d[2] = ToUnorm8(p.b), d[3] = ToUnorm8(p.a);
            break;
        }
        case kB8G8R8A8: case kB8G8R8A8Srgb: case kB8G8R8X8: case kB8G8R8X8Srgb: {
            uint8_t* d = dst + x * 4;
            // The unused byte is written as 255, so the pixel is opaque if the bytes are later
            // read as BGRA.
            const bool x8 = format == kB8G8R8X8 || format == kB8G8R8X8Srgb;
            d[0] = ToUnorm8(p.b), d[1] = ToUnorm8(p.g), d[2] = ToUnorm8(p.r), d[3] = x8 ? 255 : ToUnorm8(p.a);
            break;
        }
        case kR16G16Float: {
            const uint16_t h[2] = {FloatToHalf(p.r), FloatToHalf(p.g)};
            std::memcpy(dst + x * 4, h, 4);
            break;
        }
        case kR32Float: std::memcpy(dst + x * 4, &p.r, 4); break;
        case kR16Float: {
            const uint16_t h = FloatToHalf(p.r);
            std::memcpy(dst + x * 2, &h, 2);
            break;
        }
        case kR8: dst[x] = ToUnorm8(p.r); break;
        default: break;
        }
    }
}

} // namespace texkit
