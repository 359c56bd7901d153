#pragma once

// TGA, PNG, JPEG, BMP and GIF pictures through stb_image and stb_image_write. Every picture is
// read as RGBA8; pictures larger than the kit's largest side are refused before decoding.
#include "platform/texkit/TexImage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace texkit {

// TGA: a picture whose alpha is zero everywhere keeps it (no "opaque after all" guess).
bool GetMetadataFromTGAMemory(const void* bytes, size_t size, Metadata& metadata);
bool LoadFromTGAMemory(const void* bytes, size_t size, ScratchImage& image);
// The other picture formats the platform decodes: PNG, JPEG, BMP, GIF (first frame).
bool GetMetadataFromWICMemory(const void* bytes, size_t size, Metadata& metadata);
bool LoadFromWICMemory(const void* bytes, size_t size, ScratchImage& image);
// The width and height a PNG, JPEG, BMP or GIF file's header states, whatever the kit takes:
// for a caller that tells a picture too large from a damaged file. False when none is stated.
bool GetStatedSizeFromWICMemory(const void* bytes, size_t size, uint32_t& width, uint32_t& height);
// DDS (forced to RGB), then TGA, then the other formats: the order pictures are tried in.
bool LoadFromAnyMemory(const void* bytes, size_t size, ScratchImage& image);

// Why the last metadata or load call of this thread refused a picture before decoding it (its
// stated size larger than the kit takes or than its bytes can hold); empty when none was.
const char* LastRefusal();

// Whether a picture's header and chunks ask for no more than a decoder outside the kit should
// allocate, checked before that decoder sees the bytes: a PNG, JPEG, BMP or GIF (also inside an
// icon file) is read by the kit's own header reader, its sides within maxSide, its stated size
// backed by its bytes and every PNG chunk inside the file (the PNG decoder allocates a chunk's
// stated length before it reads it). True for formats the kit does not know. Sets LastRefusal when
// not.
bool PictureBounded(const void* bytes, size_t size, uint32_t maxSide);

enum class Container { Bmp, Png, Jpeg, Tiff, Tga };
// The image (any uncompressed format; converted to RGBA8 for writing). JPEG quality 1 to 100.
// TIFF has no writer here: false.
bool SaveToMemory(const Image& image, Container container, std::vector<uint8_t>& out, int jpegQuality = 100);
// A baseline TIFF of 8-bit RGB (the alpha left out: a saved picture is opaque), uncompressed, in
// one strip: every TIFF reader takes it. w x h RGBA pixels, rows packed.
void EncodeTiff(std::vector<uint8_t>& out, const uint8_t* rgba, uint32_t w, uint32_t h);

} // namespace texkit
