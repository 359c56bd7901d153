#pragma once

// Private to the kit: rows of pixels as four floats per pixel, whatever their stored format.
#include <cstddef>
#include <cstdint>

namespace texkit {

struct Float4
{
    float r, g, b, a;
};

// Uncompressed formats only; false for any other.
bool CanConvertRows(uint32_t format);
void LoadRow(uint32_t format, const uint8_t* src, uint32_t width, Float4* out);
void StoreRow(uint32_t format, const Float4* in, uint32_t width, uint8_t* dst);

float SrgbToLinear(float v);
float LinearToSrgb(float v);

} // namespace texkit
