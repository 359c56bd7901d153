/*
 * Reads and writes texture files held in memory. Decoding and the search for the last chunk's end
 * both start with ReadHeader, which checks the counts and chunk bounds, so later code can use the
 * offsets without testing them again. The decoder then either takes level 0 as one complete
 * picture, or builds an RGBA8 chain from the separate levels and lays the alpha runs over it. The
 * encoder writes header, levels, alpha chunks and trailer in that order, and TextureFileEnd
 * depends on this order.
 */
#include "render/TextureFile.h"

#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexDds.h"
#include "platform/texkit/TexImage.h"
#include "platform/texkit/TexOps.h"

#include <algorithm>
#include <cstring>

namespace {

// Little-endian and read byte by byte, so the pointer needs no alignment: the bytes 0, 1, 0, 0
// give 256.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
}

// The header in decoded form. Entries of the offset and size tables are checked only up to levels
// and alphaCount; those beyond hold whatever the file had there.
struct Header
{
    uint32_t logicalWidth, logicalHeight, storedWidth, storedHeight, levels, alphaCount;
    bool hasAlpha;
    uint32_t levelOffset[kTextureFileMaxLevels], levelSize[kTextureFileMaxLevels];
    uint32_t alphaOffset[kTextureFileMaxLevels], alphaSize[kTextureFileMaxLevels];
};

// Every count within its table and every chunk inside the file.
bool ReadHeader(const uint8_t* p, size_t size, Header* h)
{
    if (!IsTextureFile(p, size))
        return false;
    h->logicalWidth = U32(p + 8);
    h->logicalHeight = U32(p + 12);
    h->storedWidth = U32(p + 16);
    h->storedHeight = U32(p + 20);
    h->levels = U32(p + 24);
    h->alphaCount = uint32_t(p[28]) | uint32_t(p[29]) << 8;
    h->hasAlpha = (p[30] & 1) != 0;
    if (h->levels < 1 || h->levels > kTextureFileMaxLevels || h->alphaCount > h->levels)
        return false;
    if (h->storedWidth == 0 || h->storedHeight == 0 || h->storedWidth > texkit::kMaxSide ||
        h->storedHeight > texkit::kMaxSide || h->levels > texkit::FullChainLevels(h->storedWidth, h->storedHeight))
        return false;
    // Two tables of 14 entries, 8 bytes each: levels fill bytes 32 to 143, alpha chunks 144 to
    // 255, which ends exactly at the header size. Raising kTextureFileMaxLevels would make them
    // overlap.
    for (uint32_t i = 0; i < kTextureFileMaxLevels; ++i) {
        h->levelOffset[i] = U32(p + 32 + i * 8);
        h->levelSize[i] = U32(p + 36 + i * 8);
        h->alphaOffset[i] = U32(p + 144 + i * 8);
        h->alphaSize[i] = U32(p + 148 + i * 8);
    }
    // The sum is made in 64 bits: offset 0xFFFFFFF0 with 0x20 bytes would wrap to 0x10 in 32 bits
    // and pass. Empty chunks and chunks that begin within the header are refused.
    auto inside = [&](uint32_t offset, uint32_t bytes) {
        return offset >= kTextureFileHeaderSize && bytes > 0 && uint64_t(offset) + bytes <= size;
    };
    for (uint32_t i = 0; i < h->levels; ++i)
        if (!inside(h->levelOffset[i], h->levelSize[i]))
            return false;
    for (uint32_t i = 0; i < h->alphaCount; ++i)
        if (!inside(h->alphaOffset[i], h->alphaSize[i]))
            return false;
    return true;
}

// Reads only the description of a picture, so that its size can be compared with the header before
// pixels are decoded. The first decoder that accepts the bytes decides.
bool ProbeFormat(const uint8_t* bytes, size_t size, texkit::Metadata& meta)
{
    return texkit::GetMetadataFromDDSMemory(bytes, size, texkit::kDdsForceRgb, meta) ||
           texkit::GetMetadataFromTGAMemory(bytes, size, meta) || texkit::GetMetadataFromWICMemory(bytes, size, meta);
}

// Doubles from 4 and stops at 8192, so 1, 2 and 16384 count as no power of two here. For 600 the
// loop ends at 1024, which differs, so the result is false.
bool IsPowerOfTwoSize(uint32_t v)
{
    uint32_t p = 4;
    while (p < v && p < 8192)
        p *= 2;
    return p == v;
}

} // namespace

bool IsTextureFile(const void* bytes, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    return p && size >= kTextureFileHeaderSize && U32(p) == kTextureFileMagic && U32(p + 4) == kTextureFileVersion;
}

bool DecodeAlphaRuns(const uint8_t* chunk, size_t size, uint8_t* rgba, uint32_t width, uint32_t height,
                     size_t rowPitch)
{
    // Runs never continue into the next row. When the chunk ends early, the remaining pixels keep
    // the alpha they had.
    size_t at = 0;
    for (uint32_t y = 0; y < height && at < size; ++y) {
        uint8_t* row = rgba + y * rowPitch;
        uint32_t x = 0;
        while (x < width && at < size) {
            const uint8_t b = chunk[at++];
            if (b != 255) {
                // 255 is the run marker, so a literal opaque pixel is stored as 254.
                row[x++ * 4 + 3] = b == 254 ? 255 : b;
                continue;
            }
            if (size - at < 3)
                return true; // the chunk ends inside a run: decoding stops
            const uint32_t n = uint32_t(chunk[at]) | uint32_t(chunk[at + 1]) << 8;
            const uint8_t v = chunk[at + 2];
            at += 3;
            if (n > width)
                return false;
            // What does not fit in the row is dropped; the next byte starts the next row.
            for (const uint32_t end = std::min(width, x + n); x < end; ++x)
                row[x * 4 + 3] = v;
        }
    }
    return true;
}

// Equal neighbours are gathered up to the row's end or 65535, the most the two count bytes hold.
// Ten zeros become 255, 10, 0, 0; three opaque pixels become 254, 254, 254.
std::vector<uint8_t> EncodeAlphaRuns(const uint8_t* alpha, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = alpha + size_t(y) * width;
        for (uint32_t x = 0; x < width;) {
            uint32_t n = 1;
            while (x + n < width && row[x + n] == row[x] && n < 65535)
                ++n;
            // A literal 254 stands for 255 (255 starts a run), so 254 itself reads back as 255.
            const uint8_t v = row[x] == 254 ? 255 : row[x];
            // A run always takes four bytes, so below four pixels literals are shorter. In a run
            // the value stands in its own byte and 255 needs no replacement.
            if (n >= 4)
                out.insert(out.end(), {255, uint8_t(n), uint8_t(n >> 8), v});
            else
                out.insert(out.end(), n, v == 255 ? 254 : v);
            x += n;
        }
    }
    return out;
}

bool DecodeTextureFile(const void* bytes, size_t size, texkit::ScratchImage& image, TextureFileImage* info)
{
    // Emptied first and filled only after every check has passed, so a failure leaves no image
    // behind; info is likewise written only on success.
    image.Release();
    const auto* p = static_cast<const uint8_t*>(bytes);
    Header h;
    if (!ReadHeader(p, size, &h))
        return false;
    TextureFileImage result;
    result.hasAlpha = h.hasAlpha;
    result.storedWidth = h.storedWidth;
    result.storedHeight = h.storedHeight;
    // A logical size of 0 would give no aspect: the stored size stands in.
    result.logicalWidth = h.logicalWidth ? h.logicalWidth : h.storedWidth;
    result.logicalHeight = h.logicalHeight ? h.logicalHeight : h.storedHeight;
    texkit::Metadata meta;
    if (!ProbeFormat(p + h.levelOffset[0], h.levelSize[0], meta))
        return false;
    if (meta.width > h.storedWidth || meta.height > h.storedHeight)
        return false;
    // The format of level 0 selects the layout. Anything but RGBA8 is taken whole from that one
    // chunk, with the mip levels it may contain; further level chunks and the alpha chunks are not
    // read, and the stored size becomes the picture's real one.
    if (meta.format != texkit::kR8G8B8A8) {
        texkit::ScratchImage whole;
        if (!texkit::LoadFromAnyMemory(p + h.levelOffset[0], h.levelSize[0], whole))
            return false;
        const texkit::Metadata& m = whole.GetMetadata();
        if (m.width > h.storedWidth || m.height > h.storedHeight)
            return false;
        result.storedWidth = m.width;
        result.storedHeight = m.height;
        image = std::move(whole);
    } else {
        // Level 0 is the stored size itself; the header alone never sizes the allocation.
        if (meta.width != h.storedWidth || meta.height != h.storedHeight)
            return false;
        texkit::ScratchImage levels;
        if (!levels.Initialize2D(texkit::kR8G8B8A8, h.storedWidth, h.storedHeight, 1, h.levels))
            return false;
        for (uint32_t i = 0; i < h.levels; ++i) {
            texkit::ScratchImage picture;
            const texkit::Image* level = levels.GetImage(i, 0);
            texkit::Metadata probed;
            // The probed size is tested before the decoder runs, and the decoded size again
            // afterwards, because the copy below must not exceed the level. A smaller picture is
            // allowed and lands in the top left corner.
            if (!ProbeFormat(p + h.levelOffset[i], h.levelSize[i], probed) || probed.width > level->width ||
                probed.height > level->height || !texkit::LoadFromAnyMemory(p + h.levelOffset[i], h.levelSize[i], picture))
                return false;
            const texkit::Image& src = picture.GetImages()[0];
            if (src.width > level->width || src.height > level->height)
                return false;
            if (!texkit::CopyRectangle(src, 0, 0, src.width, src.height, *level, texkit::kFilterPoint, 0, 0))
                return false;
        }
        // Must follow the level copies, which would otherwise overwrite the alpha. Levels from
        // alphaCount on keep the alpha of their own picture.
        for (uint32_t i = 0; i < h.alphaCount; ++i) {
            const texkit::Image* level = levels.GetImage(i, 0);
            if (!DecodeAlphaRuns(p + h.alphaOffset[i], h.alphaSize[i], level->pixels, level->width, level->height,
                                 level->rowPitch))
                return false;
        }
        image = std::move(levels);
    }
    // Stored 1000 x 600 with logical 500 x 300 counts as padded; stored 1024 x 512 with logical
    // 1000 x 500 does not, since both sides are powers of two.
    if (!(IsPowerOfTwoSize(result.storedWidth) && IsPowerOfTwoSize(result.storedHeight)))
        result.padded = result.storedWidth != result.logicalWidth || result.storedHeight != result.logicalHeight;
    if (info)
        *info = result;
    return true;
}

size_t TextureFileEnd(const void* bytes, size_t size)
{
    Header h;
    if (!ReadHeader(static_cast<const uint8_t*>(bytes), size, &h))
        return 0;
    // Alpha chunks are written after all levels, so the last of them ends the picture part;
    // without any, the last level does.
    if (h.alphaCount)
        return size_t(h.alphaOffset[h.alphaCount - 1]) + h.alphaSize[h.alphaCount - 1];
    return size_t(h.levelOffset[h.levels - 1]) + h.levelSize[h.levels - 1];
}

bool EncodeTextureFile(const TextureFileContent& c, std::vector<uint8_t>& out)
{
    if (c.levels.empty() || c.levels.size() > kTextureFileMaxLevels || c.alphaChunks.size() > c.levels.size())
        return false;
    // Offsets and sizes are 32-bit fields, so the whole file, trailer included, must stay within
    // their range. On false, out is untouched.
    uint64_t total = kTextureFileHeaderSize + c.trailerAndDocument.size();
    for (const auto& l : c.levels)
        total += l.size();
    for (const auto& a : c.alphaChunks)
        total += a.size();
    if (total > 0xFFFFFFFFu)
        return false;
    std::vector<uint8_t> file(kTextureFileHeaderSize, 0);
    PutU32(&file[0], kTextureFileMagic);
    PutU32(&file[4], kTextureFileVersion);
    PutU32(&file[8], c.logicalWidth);
    PutU32(&file[12], c.logicalHeight);
    PutU32(&file[16], c.storedWidth);
    PutU32(&file[20], c.storedHeight);
    PutU32(&file[24], uint32_t(c.levels.size()));
    file[28] = uint8_t(c.alphaChunks.size());
    file[30] = c.hasAlpha ? 1 : 0;
    file.reserve(size_t(total));
    for (size_t i = 0; i < c.levels.size(); ++i) {
        // The offset is the file's length before the chunk is appended: the first level starts at
        // 256, and if it has 1000 bytes the second starts at 1256.
        PutU32(&file[32 + i * 8], uint32_t(file.size()));
        PutU32(&file[36 + i * 8], uint32_t(c.levels[i].size()));
        file.insert(file.end(), c.levels[i].begin(), c.levels[i].end());
    }
    for (size_t i = 0; i < c.alphaChunks.size(); ++i) {
        PutU32(&file[144 + i * 8], uint32_t(file.size()));
        PutU32(&file[148 + i * 8], uint32_t(c.alphaChunks[i].size()));
        file.insert(file.end(), c.alphaChunks[i].begin(), c.alphaChunks[i].end());
    }
    file.insert(file.end(), c.trailerAndDocument.begin(), c.trailerAndDocument.end());
    out = std::move(file);
    return true;
}
