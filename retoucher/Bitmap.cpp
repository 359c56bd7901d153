/*
 * Loads interface bitmaps from resources, BMP files and other picture formats, and draws, blends,
 * copies and scales them. The two file loaders read the whole file through ReadAll, fill a local
 * picture and move it into the result as the last step, so a failed load returns a non-null
 * pointer to an empty bitmap, never a half-filled one. Pixels are handled as 32-bit values with
 * blue in the lowest byte and alpha in the highest. Drawing and blending are passed on to the base
 * class and shared pixel helpers.
 */
#include "retoucher/Bitmap.h"

#include "document/MemStream.h"
#include "platform/draw/DrawContext.h"
#include "platform/texkit/TexCodecs.h"
#include "platform/texkit/TexOps.h"
#include "retoucher/SuperFileMgr.h"
#include "ui/UiIconStrips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace retoucher {

namespace {

// Builds the value from little-endian bytes, so p needs no alignment. The caller must make sure
// that four bytes are there.
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

// The value of a bit-field mask's bits scaled to 0..255.
uint32_t FieldValue(uint32_t pixel, uint32_t mask)
{
    // A zero mask has to leave here, because the loop below looks for its lowest set bit and would
    // never find one.
    if (!mask)
        return 0;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    const uint32_t max = mask >> shift;
    // Integer scaling by the field's own maximum: 16 in a 5-bit field gives 16 * 255 / 31 = 131,
    // and 31 gives 255. The product is 64-bit because a wide mask times 255 does not fit 32 bits.
    return max ? uint32_t(uint64_t((pixel & mask) >> shift) * 255 / max) : 0;
}

// Uncompressed (or bit-field) BMP pixels into blue-first opaque pixels; false on anything that
// does not fit the bytes.
bool DecodeBmp(const uint8_t* data, size_t size, DrawBitmap& out)
{
    // The 14-byte file header and the 40-byte info header must be present, which covers every
    // fixed field read below.
    if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint8_t* info = data + 14;
    const uint32_t headerSize = U32(info);
    const int32_t width = int32_t(U32(info + 4)), rawHeight = int32_t(U32(info + 8));
    const int bits = U16(info + 14);
    const uint32_t compression = U32(info + 16), used = U32(info + 32);
    // INT32_MIN is refused because the negation that turns a top-down height positive would
    // overflow.
    if (headerSize < 40 || width < 1 || rawHeight == 0 || rawHeight == INT32_MIN || width > DrawBitmap::kMaxSide)
        return false;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (height > DrawBitmap::kMaxSide || (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32))))
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // The colour count bounds the table: no more entries than the depth can address.
    const uint64_t colours = used ? used : (bits <= 8 ? uint64_t(1) << bits : 0);
    if (bits <= 8 && colours > (uint64_t(1) << bits))
        return false;
    // Applies to the deeper formats too, where the count only moves the start of the pixels, and
    // keeps that sum small.
    if (used > 256)
        return false;
    // The pixel position is computed from the header fields. Ten 4-byte units are the info header
    // and 13 add the three masks; an 8-bit picture with a zero colour count starts at 14 + 40 + 4
    // * 256 = 1078.
    const uint64_t start = bits <= 8 ? 14 + 40 + 4 * colours : 14 + (compression == 3 ? 13 + used : 10 + used) * 4;
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // = 3 units, so 12 bytes.
    const uint64_t rowBytes = (uint64_t(width) * bits + 31) / 32 * 4;
    // Testing start first keeps the unsigned subtraction from wrapping; after this check every row
    // read in the loop lies inside the data.
    if (start > size || rowBytes * uint64_t(height) > size - start)
        return false;
    const uint8_t* table = data + 14 + 40;
    // Without masks in the file, 16-bit pixels are read as five bits per channel and 32-bit ones
    // as eight.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32 && compression == 0) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
    }
    if (compression == 3)
        for (int i = 0; i < 3; ++i)
            masks[i] = U32(data + 14 + 40 + 4 * i);
    DrawBitmap picture(width, height);
    if (picture.IsNull())
        return false;
    for (int y = 0; y < height; ++y) {
        // A positive height means the rows are stored bottom up, so y = 0 reads the last stored
        // row.
        const uint8_t* row = data + start + rowBytes * uint64_t(topDown ? y : height - 1 - y);
        auto* to = reinterpret_cast<uint32_t*>(picture.Row(y));
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits. With 4 bits and x = 1, perByte is 2
                // and the shift (2 - 1 - 1) * 4 = 0 picks the low half of the byte.
                const uint32_t index = row[x / perByte] >> ((perByte - 1 - x % perByte) * bits) & ((1u << bits) - 1);
                // An index past a short colour table is not looked up and stays black. The fourth
                // byte of a table entry is masked off.
                if (index < colours)
                    pixel = U32(table + 4 * index) & 0xFFFFFF;
            } else if (bits == 24) {
                pixel = uint32_t(row[x * 3]) | uint32_t(row[x * 3 + 1]) << 8 | uint32_t(row[x * 3 + 2]) << 16;
            } else {
                const uint32_t v = bits == 16 ? U16(row + x * 2) : U32(row + x * 4);
                pixel = FieldValue(v, masks[0]) << 16 | FieldValue(v, masks[1]) << 8 | FieldValue(v, masks[2]);
            }
            to[x] = 0xFF000000u | pixel;
        }
    }
    out = std::move(picture);
    return true;
}

// Copies the bytes out because the stream ends with this function. A file that cannot be opened
// gives the same empty vector as one without data, and both loaders take that as failure.
std::vector<uint8_t> ReadAll(const std::wstring& path)
{
    const std::unique_ptr<MemStream> stream = SuperFileMgr::Get().Open(path, TextEncoding::Raw);
    if (!stream || !stream->Data())
        return {};
    return std::vector<uint8_t>(stream->Data(), stream->Data() + stream->GetSize());
}

} // namespace

Bitmap::Bitmap(int resourceId, const std::wstring& name, uint32_t textFlags)
    : ::Bitmap(std::move(*::Bitmap::FromResource(resourceId)))
{
    caption = name;
    textFormat = textFlags | 0x20;
    resourceNumber = resourceId;
}

std::unique_ptr<Bitmap> Bitmap::FromBmpFile(const std::wstring& path)
{
    auto bitmap = std::make_unique<Bitmap>();
    const std::vector<uint8_t> bytes = ReadAll(path);
    DrawBitmap picture;
    if (!bytes.empty() && DecodeBmp(bytes.data(), bytes.size(), picture))
        *bitmap = Bitmap(std::move(picture));
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::LoadImage(const std::wstring& path, std::unique_ptr<Bitmap>* mask,
                                          std::unique_ptr<Bitmap>* dimmed)
{
    // Cleared before anything can fail, so an early return leaves null here and not the caller's
    // previous bitmaps.
    if (mask)
        mask->reset();
    if (dimmed)
        dimmed->reset();
    auto bitmap = std::make_unique<Bitmap>();
    const std::vector<uint8_t> bytes = ReadAll(path);
    texkit::ScratchImage decoded, rgba;
    // Converting to one 8-bit RGBA layout lets the copy loop below ignore the file's own format.
    if (bytes.empty() || !texkit::LoadFromAnyMemory(bytes.data(), bytes.size(), decoded) ||
        !texkit::Convert(decoded, texkit::kR8G8B8A8, 0, 0.5f, rgba))
        return bitmap;
    const texkit::Image* image = rgba.GetImage(0, 0);
    if (!image || !image->pixels)
        return bitmap;
    const int w = int(image->width), h = int(image->height);
    Bitmap picture(w, h);
    if (picture.IsNull())
        return bitmap;
    for (int y = 0; y < h; ++y) {
        // Rows are found by rowPitch, since a row may take more than w * 4 bytes.
        const uint8_t* from = image->pixels + size_t(y) * image->rowPitch;
        auto* to = reinterpret_cast<uint32_t*>(picture.Row(y));
        // Source bytes come red first and are stored blue first: 10, 20, 30 with alpha 255 becomes
        // 0xFF0A141E.
        for (int x = 0; x < w; ++x, from += 4)
            to[x] = uint32_t(from[3]) << 24 | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
    }
    // The alpha is repeated in all three colour bytes, so 0x80 becomes 0xFF808080 and the blue
    // byte that BlendInto weights by holds it.
    if (mask) {
        *mask = std::make_unique<Bitmap>(w, h);
        for (int y = 0; y < h; ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(picture.Row(y));
            auto* to = reinterpret_cast<uint32_t*>((*mask)->Row(y));
            for (int x = 0; x < w; ++x) {
                const uint32_t a = from[x] >> 24;
                to[x] = 0xFF000000u | a << 16 | a << 8 | a;
            }
        }
    }
    // Mask and dimmed copy must both be made before picture is moved into the result.
    if (dimmed)
        *dimmed = std::make_unique<Bitmap>(DimmedCopy(picture));
    *bitmap = std::move(picture);
    return bitmap;
}

DrawBitmap Bitmap::DimmedCopy(const DrawBitmap& picture)
{
    // Lightening pulls a disabled icon towards a light bar only: on the dark scheme's bar it
    // lifts the light ink back to nearly the enabled icon's. The scheme's own brightness for
    // disabled icons (+50 in the light scheme, below 0 in the dark one) moves it towards its
    // bar, as the design programs' dimmed strips do.
    return MakeDisabledStrip(picture);
}

void Bitmap::PutPixels(bool free)
{
    CommitPixels();
    if (!free)
        GetPixels();
}

void Bitmap::DrawKeyed(DrawContext& dc, Point at, const Rect* source)
{
    DrawTransparent(dc, at, source);
}

void Bitmap::DrawStretchedInto(Bitmap& target, const Rect& destination, const Rect* source, bool smooth)
{
    if (target.IsNull())
        return;
    // Pixels still being edited in the target are committed first, so that the drawing goes on top
    // of them.
    target.CommitPixels();
    DrawContext dc(target);
    DrawStretched(dc, destination, source, smooth);
}

void Bitmap::BlendInto(Bitmap& target, Point at, const Rect& source, Bitmap& mask, int opacity)
{
    BlendBitmaps(*this, target, at, source, mask, {0, 0}, opacity);
}

void Bitmap::CopyInto(Bitmap& target, Point at, const Rect& source)
{
    CopyBitmapRect(*this, target, at, source);
}

void Bitmap::Scale(float fx, float fy, bool smooth)
{
    if (fx == 1.0f && fy == 1.0f)
        return;
    // Each side is rounded by itself: 5 pixels at 0.5 are 2.5 and become 3.
    Resize(int(std::lround(double(Width()) * fx)), int(std::lround(double(Height()) * fy)), smooth);
}

} // namespace retoucher
