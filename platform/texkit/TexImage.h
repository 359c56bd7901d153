#pragma once

// CPU pictures of the texture kit: a set of images (array items, each with its mip chain) in one
// pixel block, described by DXGI format numbers so that stored files and log lines keep them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace texkit {

// The pixel formats the kit reads, writes and converts (DXGI numbers).
enum Format : uint32_t {
    kUnknown = 0,
    kR32G32B32A32Float = 2,
    kR16G16B16A16Float = 10,
    kR32G32Float = 16,
    kR11G11B10Float = 26,
    kR8G8B8A8 = 28,
    kR8G8B8A8Srgb = 29,
    kR16G16Float = 34,
    kR32Float = 41,
    kR16Float = 54,
    kR8 = 61,
    kBC1 = 71,
    kBC1Srgb = 72,
    kBC2 = 74,
    kBC2Srgb = 75,
    kBC3 = 77,
    kBC3Srgb = 78,
    kBC4 = 80,
    kBC5 = 83,
    kB8G8R8A8 = 87,
    kB8G8R8X8 = 88,
    kB8G8R8A8Srgb = 91,
    kB8G8R8X8Srgb = 93,
};

// Largest side, level count and item count the kit accepts from a file.
constexpr uint32_t kMaxSide = 16384;
constexpr uint32_t kMaxLevels = 15;
constexpr uint32_t kMaxItems = 2048;

bool IsKnownFormat(uint32_t format);
bool IsCompressed(uint32_t format);
// Formats 70 to 84 and 94 to 99: the block-compressed range as callers test it.
bool IsCompressedRange(uint32_t format);
bool IsFloatFormat(uint32_t format);
bool IsSrgb(uint32_t format);
uint32_t MakeSrgb(uint32_t format);   // the sRGB form, or the format itself when it has none
uint32_t MakeLinear(uint32_t format); // the plain form of an sRGB format
// Bytes per pixel of an uncompressed format; bytes per 4x4 block of a compressed one.
uint32_t FormatBytes(uint32_t format);
// Row pitch (rows of blocks for compressed formats) and level size; false for an unknown format.
bool ComputePitch(uint32_t format, uint32_t width, uint32_t height, size_t* rowPitch, size_t* slicePitch);
// Levels of a full chain down to 1 x 1.
uint32_t FullChainLevels(uint32_t width, uint32_t height);

struct Image
{
    uint32_t width = 0, height = 0;
    uint32_t format = kUnknown;
    size_t rowPitch = 0, slicePitch = 0;
    uint8_t* pixels = nullptr;
};

struct Metadata
{
    uint32_t width = 0, height = 0;
    uint32_t arraySize = 1; // items; six per cube
    uint32_t mipLevels = 1;
    uint32_t format = kUnknown;
    bool cube = false;
};

class ScratchImage
{
public:
    ScratchImage() = default;
    ScratchImage(ScratchImage&&) = default;
    ScratchImage& operator=(ScratchImage&&) = default;

    // levels 0: the full chain. False (and empty) for sizes or formats the kit cannot hold.
    bool Initialize2D(uint32_t format, uint32_t width, uint32_t height, uint32_t arraySize, uint32_t levels);
    bool InitializeCube(uint32_t format, uint32_t width, uint32_t height, uint32_t cubes, uint32_t levels);
    bool Initialize(const Metadata& metadata);
    // One item with one level, a copy of the image.
    bool InitializeFromImage(const Image& image);
    void Release();

    bool Empty() const { return m_images.empty(); }
    const Metadata& GetMetadata() const { return m_meta; }
    // Items in order, each with its levels in order.
    const Image* GetImages() const { return m_images.data(); }
    size_t GetImageCount() const { return m_images.size(); }
    const Image* GetImage(uint32_t level, uint32_t item) const;
    uint8_t* GetPixels() { return m_pixels.data(); }
    const uint8_t* GetPixels() const { return m_pixels.data(); }
    size_t GetPixelsSize() const { return m_pixels.size(); }
    // The cube flag of a six-item set that is one.
    void SetCube(bool cube) { m_meta.cube = cube && m_meta.arraySize % 6 == 0; }

private:
    Metadata m_meta;
    std::vector<Image> m_images;
    std::vector<uint8_t> m_pixels;
};

} // namespace texkit
