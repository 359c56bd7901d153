/*
 * Reads and writes DDS textures in memory with either header style: the legacy pixel format block
 * or the extended header that a DX10 code announces. Both readers go through Parse, which settles
 * the layout and checks that the file holds all the pixel bytes, so the loader copies without
 * further bounds checks. While copying, the loader turns 24-bit BGR into RGBA, fills unused alpha
 * bytes and swaps channels where the caller asked for RGB. The writer fills in a legacy pixel
 * format first and falls back to the extended header when that cannot describe the picture.
 */
#include "platform/texkit/TexDds.h"

#include <cstring>

namespace texkit {
namespace {

constexpr uint32_t kMagic = 0x20534444; // "DDS "
constexpr size_t kHeaderSize = 124;
constexpr size_t kExtSize = 20;

// The first letter lands in the lowest byte, so the result equals U32 of the same four bytes in a
// file: DX10 gives 0x30315844. The casts through uint8_t keep a negative char from setting the
// upper bits.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

constexpr uint32_t kPfAlphaPixels = 0x1, kPfFourCC = 0x4, kPfRgb = 0x40, kPfLuminance = 0x20000;
// kCaps2AllFaces is six bits, one for each cube face.
constexpr uint32_t kCaps2Cube = 0x200, kCaps2AllFaces = 0xFC00, kCaps2Volume = 0x200000;
constexpr uint32_t kMiscCube = 0x4;

// Assembled byte by byte, so the address needs no alignment and the host's byte order does not
// matter.
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v), p[1] = uint8_t(v >> 8), p[2] = uint8_t(v >> 16), p[3] = uint8_t(v >> 24);
}

// How the stored pixels differ from the format they are read as.
enum class Expand { None, Bgr24, Rgbx32 };

// What Parse learns. storedFormat differs from meta.format only when kDdsForceRgb turned a BGR
// format into RGBA, and the loader takes that difference as its cue to swap channels. dataOffset
// counts from the magic number, not from the header.
struct Parsed
{
    Metadata meta;
    uint32_t storedFormat = kUnknown; // format of the bytes in the file
    Expand expand = Expand::None;
    size_t dataOffset = 0;
};

// Maps the 32-byte pixel format block to a kit format, by code if the code flag is set and
// otherwise by bit count and exact channel masks. The masks describe a little-endian value, so a
// red mask of 0xFF means that red is the first byte. When it returns false, format is left
// unwritten.
bool LegacyFormat(const uint8_t* pf, uint32_t* format, Expand* expand)
{
    const uint32_t flags = U32(pf + 4), fourCC = U32(pf + 8), bits = U32(pf + 12);
    const uint32_t r = U32(pf + 16), g = U32(pf + 20), b = U32(pf + 24), a = U32(pf + 28);
    *expand = Expand::None;
    if (flags & kPfFourCC) {
        switch (fourCC) {
        // DXT2 and DXT4 mark premultiplied alpha; they are read like DXT3 and DXT5, so that
        // distinction is not passed on.
        case FourCC('D', 'X', 'T', '1'): *format = kBC1; return true;
        case FourCC('D', 'X', 'T', '2'): case FourCC('D', 'X', 'T', '3'): *format = kBC2; return true;
        case FourCC('D', 'X', 'T', '4'): case FourCC('D', 'X', 'T', '5'): *format = kBC3; return true;
        case FourCC('A', 'T', 'I', '1'): case FourCC('B', 'C', '4', 'U'): *format = kBC4; return true;
        case FourCC('A', 'T', 'I', '2'): case FourCC('B', 'C', '5', 'U'): *format = kBC5; return true;
        // The float formats are stored as plain numbers in the code field instead of letters.
        case 111: *format = kR16Float; return true;
        case 112: *format = kR16G16Float; return true;
        case 113: *format = kR16G16B16A16Float; return true;
        case 114: *format = kR32Float; return true;
        case 115: *format = kR32G32Float; return true;
        case 116: *format = kR32G32B32A32Float; return true;
        default: return false;
        }
    }
    if ((flags & kPfRgb) && bits == 32) {
        // Alpha counts only if both the flag and the mask state it; otherwise the fourth byte is
        // filler and must not reach the caller as transparency.
        const bool alpha = (flags & kPfAlphaPixels) && a == 0xFF000000u;
        if (r == 0xFF && g == 0xFF00 && b == 0xFF0000) {
            *format = kR8G8B8A8;
            if (!alpha)
                *expand = Expand::Rgbx32;
            return true;
        }
        if (r == 0xFF0000 && g == 0xFF00 && b == 0xFF) {
            *format = alpha ? kB8G8R8A8 : kB8G8R8X8;
            return true;
        }
        return false;
    }
    // Three-byte pixels are reported as RGBA8, so whoever sizes or copies the data has to look at
    // expand as well as the format.
    if ((flags & kPfRgb) && bits == 24 && r == 0xFF0000 && g == 0xFF00 && b == 0xFF) {
        *format = kR8G8B8A8;
        *expand = Expand::Bgr24;
        return true;
    }
    if ((flags & kPfLuminance) && bits == 8 && r == 0xFF) {
        *format = kR8;
        return true;
    }
    return false;
}

// Fills out from the headers and returns true only if the format is known, the sizes are within
// the kit's limits and the pixels are all present. After false, out may be partly filled, so
// callers use a local one.
bool Parse(const uint8_t* p, size_t size, uint32_t flags, Parsed* out)
{
    // The size test comes first, so the reads after it stay inside the 128 bytes of magic and
    // header.
    if (!p || size < 4 + kHeaderSize || U32(p) != kMagic || U32(p + 4) != kHeaderSize || U32(p + 76) != 32)
        return false;
    const uint8_t* h = p + 4;
    Metadata& meta = out->meta;
    meta.height = U32(h + 8);
    meta.width = U32(h + 12);
    const uint32_t depth = U32(h + 20);
    // A stored count of 0 means that only the top level exists.
    meta.mipLevels = U32(h + 24) ? U32(h + 24) : 1;
    const uint32_t caps2 = U32(h + 108);
    if ((caps2 & kCaps2Volume) || depth > 1)
        return false;
    out->dataOffset = 4 + kHeaderSize;
    const uint8_t* pf = h + 72;
    uint32_t format = kUnknown;
    // This has to be tested before LegacyFormat, which rejects DX10 as an unknown code.
    if ((U32(pf + 4) & kPfFourCC) && U32(pf + 8) == FourCC('D', 'X', '1', '0')) {
        if (size < 4 + kHeaderSize + kExtSize)
            return false;
        const uint8_t* ext = h + kHeaderSize;
        format = U32(ext);
        if (U32(ext + 4) != 3) // two-dimensional only
            return false;
        const uint32_t items = U32(ext + 12);
        if (items == 0 || items > kMaxItems)
            return false;
        meta.cube = (U32(ext + 8) & kMiscCube) != 0;
        // The extended header counts whole cubes while arraySize counts faces: 2 cubes become 12.
        meta.arraySize = meta.cube ? items * 6 : items;
        out->dataOffset += kExtSize;
    } else {
        if (!LegacyFormat(pf, &format, &out->expand))
            return false;
        if (caps2 & kCaps2Cube) {
            if ((caps2 & kCaps2AllFaces) != kCaps2AllFaces) // partial cubes are not kept
                return false;
            meta.cube = true;
            meta.arraySize = 6;
        }
    }
    if (!IsKnownFormat(format) || meta.width == 0 || meta.height == 0 || meta.width > kMaxSide ||
        meta.height > kMaxSide || meta.mipLevels > kMaxLevels || meta.mipLevels > FullChainLevels(meta.width, meta.height))
        return false;
    if (meta.cube && meta.width != meta.height)
        return false;
    // Recorded before the format is changed below, since the size check and the loader need the
    // layout that is in the file.
    out->storedFormat = format;
    if (flags & kDdsForceRgb) {
        if (format == kB8G8R8A8 || format == kB8G8R8X8)
            format = kR8G8B8A8;
        else if (format == kB8G8R8A8Srgb || format == kB8G8R8X8Srgb)
            format = kR8G8B8A8Srgb;
    }
    meta.format = format;
    // The pixels must all be there.
    size_t needed = 0;
    // For 24-bit files the format says four bytes a pixel, so the slice from ComputePitch is
    // replaced by three bytes a pixel without row padding.
    const uint32_t storedBytes = out->expand == Expand::Bgr24 ? 3 : 0;
    // Sums the mip chain of one array item. A 4 x 4 24-bit picture with 3 levels needs 48 + 12 + 3
    // = 63 bytes.
    for (uint32_t level = 0, w = meta.width, hgt = meta.height; level < meta.mipLevels; ++level) {
        size_t row, slice;
        ComputePitch(out->storedFormat, w, hgt, &row, &slice);
        if (storedBytes)
            slice = size_t(w) * storedBytes * hgt;
        needed += slice;
        w = w > 1 ? w / 2 : 1;
        hgt = hgt > 1 ? hgt / 2 : 1;
    }
    // Dividing the available bytes avoids a product that could overflow. Bytes left over after the
    // pixels are accepted.
    if (needed == 0 || needed > (size - out->dataOffset) / meta.arraySize)
        return false;
    return true;
}

} // namespace

bool GetMetadataFromDDSMemory(const void* bytes, size_t size, uint32_t flags, Metadata& metadata)
{
    Parsed parsed;
    if (!Parse(static_cast<const uint8_t*>(bytes), size, flags, &parsed))
        return false;
    metadata = parsed.meta;
    return true;
}

bool LoadFromDDSMemory(const void* bytes, size_t size, uint32_t flags, ScratchImage& image)
{
    // The old picture is dropped even if the new file is then refused.
    image.Release();
    Parsed parsed;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    if (!Parse(p, size, flags, &parsed) || !image.Initialize(parsed.meta))
        return false;
    // src only moves forward, so GetImages must list the images in file order: all levels of one
    // item, then the next item.
    const uint8_t* src = p + parsed.dataOffset;
    for (size_t i = 0; i < image.GetImageCount(); ++i) {
        const Image& dst = image.GetImages()[i];
        if (parsed.expand == Expand::Bgr24) {
            for (uint32_t y = 0; y < dst.height; ++y)
                for (uint32_t x = 0; x < dst.width; ++x, src += 3) {
                    uint8_t* d = dst.pixels + y * dst.rowPitch + x * 4;
                    d[0] = src[2], d[1] = src[1], d[2] = src[0], d[3] = 255;
                }
            continue;
        }
        // Copies the slice in one piece, which relies on slicePitch matching the size Parse
        // counted for this level.
        std::memcpy(dst.pixels, src, dst.slicePitch);
        src += dst.slicePitch;
        const bool swap = parsed.storedFormat != parsed.meta.format; // BGR read as RGBA
        const bool opaque = parsed.expand == Expand::Rgbx32 || parsed.storedFormat == kB8G8R8X8 ||
                            parsed.storedFormat == kB8G8R8X8Srgb;
        // Both flags arise only for four-byte formats, so block-compressed data is never touched.
        // Stored BGRX bytes 10 20 30 00 become 30 20 10 FF with kDdsForceRgb, and 10 20 30 FF
        // without it.
        if (swap || opaque)
            for (size_t at = 0; at + 4 <= dst.slicePitch; at += 4) {
                if (swap)
                    std::swap(dst.pixels[at], dst.pixels[at + 2]);
                if (opaque)
                    dst.pixels[at + 3] = 255;
            }
    }
    return true;
}

bool SaveToDDSMemory(const ScratchImage& image, std::vector<uint8_t>& out, uint32_t flags)
{
    return SaveToDDSMemory(image.GetImages(), image.GetImageCount(), image.GetMetadata(), out,
                           flags);
}

// Expects the images in file order, one for each level of each item. The file is built in a local
// buffer, so out keeps its contents on failure.
bool SaveToDDSMemory(const Image* images, size_t count, const Metadata& meta,
                     std::vector<uint8_t>& out, uint32_t flags)
{
    if (!images || count == 0 || count != size_t(meta.arraySize) * meta.mipLevels || !IsKnownFormat(meta.format))
        return false;
    uint8_t pf[32] = {};
    PutU32(pf, 32);
    // The legacy header has no field for an item count, so only a single picture or one whole cube
    // fits it.
    bool legacy = meta.arraySize == 1 || (meta.cube && meta.arraySize == 6);
    switch (meta.format) {
    case kBC1: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('D', 'X', 'T', '1')); break;
    case kBC2: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('D', 'X', 'T', '3')); break;
    case kBC3: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('D', 'X', 'T', '5')); break;
    case kBC4: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('A', 'T', 'I', '1')); break;
    case kBC5: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('A', 'T', 'I', '2')); break;
    case kR16Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 111); break;
    case kR16G16Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 112); break;
    case kR16G16B16A16Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 113); break;
    case kR32Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 114); break;
    case kR32G32Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 115); break;
    case kR32G32B32A32Float: PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, 116); break;
    case kR8G8B8A8:
        PutU32(pf + 4, kPfRgb | kPfAlphaPixels), PutU32(pf + 12, 32);
        PutU32(pf + 16, 0xFF), PutU32(pf + 20, 0xFF00), PutU32(pf + 24, 0xFF0000), PutU32(pf + 28, 0xFF000000u);
        break;
    case kB8G8R8A8: case kB8G8R8X8:
        PutU32(pf + 4, kPfRgb | (meta.format == kB8G8R8A8 ? kPfAlphaPixels : 0)), PutU32(pf + 12, 32);
        PutU32(pf + 16, 0xFF0000), PutU32(pf + 20, 0xFF00), PutU32(pf + 24, 0xFF);
        PutU32(pf + 28, meta.format == kB8G8R8A8 ? 0xFF000000u : 0);
        break;
    case kR8: PutU32(pf + 4, kPfLuminance), PutU32(pf + 12, 8), PutU32(pf + 16, 0xFF); break;
    // Formats without a case, the sRGB ones among them, cannot be told apart in a legacy header
    // and take the extended one.
    default: legacy = false; break;
    }
    if (flags & kDdsForceExtended)
        legacy = false;
    if (!legacy) {
        // Clears what the switch wrote but keeps the block's size in the first four bytes, which
        // Parse checks.
        std::memset(pf + 4, 0, 28);
        PutU32(pf + 4, kPfFourCC), PutU32(pf + 8, FourCC('D', 'X', '1', '0'));
    }
    size_t data = 0;
    for (size_t i = 0; i < count; ++i)
        data += images[i].slicePitch;
    // The vector starts zeroed, so header fields not set below, such as the depth, read as 0.
    std::vector<uint8_t> file(4 + kHeaderSize + (legacy ? 0 : kExtSize) + data);
    uint8_t* h = file.data() + 4;
    PutU32(file.data(), kMagic);
    PutU32(h, kHeaderSize);
    const bool compressed = IsCompressed(meta.format);
    // The last flag tells readers how to take the field at h + 16: the top level's whole size if
    // compressed, its row pitch if not.
    PutU32(h + 4, 0x1007 | (meta.mipLevels > 1 ? 0x20000 : 0) | (compressed ? 0x80000 : 0x8));
    PutU32(h + 8, meta.height);
    PutU32(h + 12, meta.width);
    PutU32(h + 16, uint32_t(compressed ? images[0].slicePitch : images[0].rowPitch));
    PutU32(h + 24, meta.mipLevels);
    std::memcpy(h + 72, pf, 32);
    PutU32(h + 104, 0x1000 | (meta.mipLevels > 1 ? 0x400008 : 0) | (meta.cube ? 0x8 : 0));
    PutU32(h + 108, meta.cube ? kCaps2Cube | kCaps2AllFaces : 0);
    uint8_t* at = h + kHeaderSize;
    if (!legacy) {
        PutU32(at, meta.format);
        PutU32(at + 4, 3);
        PutU32(at + 8, meta.cube ? kMiscCube : 0);
        // The reverse of Parse: 12 faces are written as 2 cubes.
        PutU32(at + 12, meta.cube ? meta.arraySize / 6 : meta.arraySize);
        at += kExtSize;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!images[i].pixels)
            return false;
        // Row padding would be copied along, so the images must be tightly packed for the file to
        // read back correctly.
        std::memcpy(at, images[i].pixels, images[i].slicePitch);
        at += images[i].slicePitch;
    }
    out = std::move(file);
    return true;
}

} // namespace texkit
