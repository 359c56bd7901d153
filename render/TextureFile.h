#pragma once

// The program's texture file (".bft"): a 256-byte header, up to 14 levels each stored as a
// complete picture file of its pre-computed size, optional run-length coded alpha channels per
// level and, for underlays, a trailer with the source document after the last chunk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace texkit {
class ScratchImage;
}

constexpr uint32_t kTextureFileMagic = 0x12427898;
constexpr uint32_t kTextureFileVersion = 100;
constexpr size_t kTextureFileHeaderSize = 256;
constexpr uint32_t kTextureFileMaxLevels = 14;
constexpr uint32_t kEmbeddedDocumentMagic = 0x48571923;
constexpr size_t kEmbeddedDocumentTrailerSize = 552;

// True when the bytes begin with the magic and version (and hold a whole header).
bool IsTextureFile(const void* bytes, size_t size);

struct TextureFileImage
{
    uint32_t logicalWidth = 0, logicalHeight = 0;
    uint32_t storedWidth = 0, storedHeight = 0;
    bool hasAlpha = false;
    bool padded = false; // the stored size is not a power of two and differs from the logical one
};

// Decodes the picture part. A header whose counts exceed the tables, a chunk reaching past the
// end, a level picture larger than its level, or an alpha run longer than a row: false.
bool DecodeTextureFile(const void* bytes, size_t size, texkit::ScratchImage& image, TextureFileImage* info);

// Where the last chunk ends (the trailer's offset); 0 for a file that is not sound.
size_t TextureFileEnd(const void* bytes, size_t size);

// Run-length coding of one level's alpha bytes (rows of width bytes).
std::vector<uint8_t> EncodeAlphaRuns(const uint8_t* alpha, uint32_t width, uint32_t height);
// Fills the alpha bytes of an RGBA8 level from a chunk; false for a run longer than the width.
bool DecodeAlphaRuns(const uint8_t* chunk, size_t size, uint8_t* rgba, uint32_t width, uint32_t height,
                     size_t rowPitch);

// What the writer puts in a file: each level's picture file, optional alpha chunks (at most
// one per level), the header's flag, and the trailer with its document (empty when none).
struct TextureFileContent
{
    uint32_t logicalWidth = 0, logicalHeight = 0;
    uint32_t storedWidth = 0, storedHeight = 0;
    bool hasAlpha = false;
    std::vector<std::vector<uint8_t>> levels;
    std::vector<std::vector<uint8_t>> alphaChunks;
    std::vector<uint8_t> trailerAndDocument;
};
// False when the counts exceed the tables or the file would pass 4 GiB.
bool EncodeTextureFile(const TextureFileContent& content, std::vector<uint8_t>& out);
