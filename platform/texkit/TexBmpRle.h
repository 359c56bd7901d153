#pragma once

// Private to the kit: BMP files whose palette indices are run-length coded (8 bits a pixel,
// compression 1, or 4 bits, compression 2), as Windows and ImageMagick write palette pictures
// and stb does not read.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace texkit {

// The file is a BMP that states one of the two run-length codings (its header may still be
// unusable).
bool IsRleBmp(const uint8_t* p, size_t size);
// Width and height of a usable one: a Windows header of 40 bytes or more, bottom-up rows (a
// coded BMP cannot be top-down), one plane, the depth its coding needs, a palette inside the
// file and pixels after it.
bool RleBmpSize(const uint8_t* p, size_t size, uint32_t& width, uint32_t& height);
// The pixels as RGBA rows, top row first, opaque. Pixels the codes skip (a line or the picture
// ended early, a jump) take the palette's first colour, as the decoders that pre-fill with index 0
// show them. False for an unusable header or codes that reach past a row, the picture or the
// data.
bool DecodeRleBmp(const uint8_t* p, size_t size, uint32_t width, uint32_t height, uint8_t* rgba);

} // namespace texkit
