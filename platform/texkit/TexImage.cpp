/*
 * Answers questions about DXGI format numbers and lays out picture sets in a single zeroed pixel
 * block. FormatBytes is the root: a size of 0 marks a format as unknown, ComputePitch turns the
 * size into row and level sizes, and Initialize adds those up to place each image. The other
 * Initialize forms go through Initialize, so its limits hold for them too. The image pointers lead
 * into the set's own block and die with Release or the next Initialize.
 */
#include "platform/texkit/TexImage.h"

#include <cstring>
#include <new>

namespace texkit {

bool IsCompressed(uint32_t f)
{
    switch (f) {
    case kBC1: case kBC1Srgb: case kBC2: case kBC2Srgb: case kBC3: case kBC3Srgb: case kBC4: case kBC5: return true;
    default: return false;
    }
}

// Also true for block formats the kit cannot hold: 98 passes here, while FormatBytes gives 0 for
// it.
bool IsCompressedRange(uint32_t f) { return (f >= 70 && f <= 84) || (f >= 94 && f <= 99); }

bool IsFloatFormat(uint32_t f)
{
    switch (f) {
    case 2: case 6: case 10: case 16: case 26: case 34: case 41: case 54: return true;
    default: return false;
    }
}

bool IsSrgb(uint32_t f) { return f == kR8G8B8A8Srgb || f == kBC1Srgb || f == kBC2Srgb || f == kBC3Srgb || f == kB8G8R8A8Srgb || f == kB8G8R8X8Srgb; }

uint32_t MakeSrgb(uint32_t f)
{
    switch (f) {
    case kR8G8B8A8: return kR8G8B8A8Srgb;
    case kBC1: return kBC1Srgb;
    case kBC2: return kBC2Srgb;
    case kBC3: return kBC3Srgb;
    case kB8G8R8A8: return kB8G8R8A8Srgb;
    case kB8G8R8X8: return kB8G8R8X8Srgb;
    default: return f;
    }
}

uint32_t MakeLinear(uint32_t f)
{
    switch (f) {
    case kR8G8B8A8Srgb: return kR8G8B8A8;
    case kBC1Srgb: return kBC1;
    case kBC2Srgb: return kBC2;
    case kBC3Srgb: return kBC3;
    case kB8G8R8A8Srgb: return kB8G8R8A8;
    case kB8G8R8X8Srgb: return kB8G8R8X8;
    default: return f;
    }
}

uint32_t FormatBytes(uint32_t f)
{
    switch (f) {
    case kR32G32B32A32Float: return 16;
    case kR16G16B16A16Float: case kR32G32Float: return 8;
    case kR11G11B10Float: case kR8G8B8A8: case kR8G8B8A8Srgb: case kR16G16Float: case kR32Float:
    case kB8G8R8A8: case kB8G8R8X8: case kB8G8R8A8Srgb: case kB8G8R8X8Srgb: return 4;
    case kR16Float: return 2;
    case kR8: return 1;
    case kBC1: case kBC1Srgb: case kBC4: return 8;
    case kBC2: case kBC2Srgb: case kBC3: case kBC3Srgb: case kBC5: return 16;
    default: return 0;
    }
}

bool IsKnownFormat(uint32_t f) { return FormatBytes(f) != 0; }

// The outputs are left unwritten for an unknown format. Rows are packed with no padding.
bool ComputePitch(uint32_t format, uint32_t width, uint32_t height, size_t* rowPitch, size_t* slicePitch)
{
    const uint32_t bytes = FormatBytes(format);
    if (bytes == 0)
        return false;
    if (IsCompressed(format)) {
        // Sides round up to whole blocks: a 5 x 5 BC1 level has 2 x 2 blocks, so 16 bytes per row
        // and 32 in all.
        const size_t bw = (size_t(width) + 3) / 4, bh = (size_t(height) + 3) / 4;
        *rowPitch = (bw ? bw : 1) * bytes;
        *slicePitch = *rowPitch * (bh ? bh : 1);
    } else {
        *rowPitch = size_t(width) * bytes;
        *slicePitch = *rowPitch * height;
    }
    return true;
}

uint32_t FullChainLevels(uint32_t width, uint32_t height)
{
    // Each side halves rounding down and stops at 1, so the longer side decides: 5 x 3 goes to 2 x
    // 1 and 1 x 1, three levels. A side of kMaxSide gives 15.
    uint32_t levels = 1;
    while (width > 1 || height > 1) {
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        ++levels;
    }
    return levels;
}

bool ScratchImage::Initialize(const Metadata& meta)
{
    // Released before any check, so a refusal leaves the set empty. The metadata passed in must
    // not be this set's own, which is reset here before it is read.
    Release();
    if (!IsKnownFormat(meta.format) || meta.width == 0 || meta.height == 0 || meta.width > kMaxSide ||
        meta.height > kMaxSide || meta.arraySize == 0 || meta.arraySize > kMaxItems * 6 || meta.mipLevels == 0 ||
        meta.mipLevels > FullChainLevels(meta.width, meta.height))
        return false;
    size_t total = 0;
    for (uint32_t item = 0; item < meta.arraySize; ++item) {
        uint32_t w = meta.width, h = meta.height;
        for (uint32_t level = 0; level < meta.mipLevels; ++level) {
            Image image;
            image.width = w;
            image.height = h;
            image.format = meta.format;
            ComputePitch(meta.format, w, h, &image.rowPitch, &image.slicePitch);
            image.pixels = reinterpret_cast<uint8_t*>(total); // offset until the block exists
            total += image.slicePitch;
            m_images.push_back(image);
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
    }
    // A set larger than 2 GiB is refused rather than attempted.
    if (total > (size_t(1) << 31)) {
        m_images.clear();
        return false;
    }
    try {
        m_pixels.assign(total, 0);
    } catch (const std::bad_alloc&) {
        m_images.clear();
        return false;
    }
    // From here on m_pixels must keep its buffer: a reallocation would leave the images pointing
    // at freed memory. Moving the set is fine, since a moved vector hands over its buffer.
    for (Image& image : m_images)
        image.pixels = m_pixels.data() + reinterpret_cast<size_t>(image.pixels);
    m_meta = meta;
    // The flag survives only when the items make whole cubes: 12 items keep it, 8 lose it and
    // become a plain array without an error.
    m_meta.cube = meta.cube && meta.arraySize % 6 == 0;
    return true;
}

bool ScratchImage::Initialize2D(uint32_t format, uint32_t width, uint32_t height, uint32_t arraySize, uint32_t levels)
{
    Metadata meta;
    meta.format = format;
    meta.width = width;
    meta.height = height;
    meta.arraySize = arraySize;
    meta.mipLevels = levels ? levels : FullChainLevels(width, height);
    return Initialize(meta);
}

bool ScratchImage::InitializeCube(uint32_t format, uint32_t width, uint32_t height, uint32_t cubes, uint32_t levels)
{
    Metadata meta;
    meta.format = format;
    meta.width = width;
    meta.height = height;
    meta.arraySize = cubes * 6;
    meta.mipLevels = levels ? levels : FullChainLevels(width, height);
    meta.cube = true;
    return Initialize(meta);
}

bool ScratchImage::InitializeFromImage(const Image& image)
{
    // The source must not lie in this set, since Initialize2D frees the old block before the copy.
    if (!image.pixels || !Initialize2D(image.format, image.width, image.height, 1, 1))
        return false;
    const Image& dst = m_images[0];
    // Rows of blocks for compressed formats: an 8 x 8 BC1 level has 32 / 16 = 2. Copying row by
    // row lets the source have a wider pitch than the packed destination.
    const size_t rows = dst.slicePitch / dst.rowPitch;
    for (size_t y = 0; y < rows; ++y)
        std::memcpy(dst.pixels + y * dst.rowPitch, image.pixels + y * image.rowPitch, dst.rowPitch);
    return true;
}

void ScratchImage::Release()
{
    m_images.clear();
    m_pixels.clear();
    // clear keeps the capacity, so this asks for the memory back.
    m_pixels.shrink_to_fit();
    m_meta = Metadata();
}

const Image* ScratchImage::GetImage(uint32_t level, uint32_t item) const
{
    if (level >= m_meta.mipLevels || item >= m_meta.arraySize)
        return nullptr;
    // With 3 levels per item, level 1 of item 2 is image 2 * 3 + 1 = 7.
    return &m_images[size_t(item) * m_meta.mipLevels + level];
}

} // namespace texkit
