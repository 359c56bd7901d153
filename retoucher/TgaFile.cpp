/*
 * Decodes a TGA into a picture and encodes one back, with all pixel work done on a memory buffer.
 * Read checks the header and weighs the file's size against the pixels before it allocates, then
 * walks the data row by row and sends each pixel through ConvertPixel. Write goes the other way:
 * it bleeds colour into a clone, packs header and pixels into one block and hands that to
 * WritePictureBytes. Both reset m_problem and m_problemErrno first and report failure through
 * them.
 */
#include "retoucher/TgaFile.h"

#include "document/PathUtils.h"
#include "retoucher/Image.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <vector>

namespace retoucher {

namespace {

// The file stores blue, green, red, then alpha. alphaLevels is only ever raised here, so one flag
// gathers over the whole picture and the caller must clear it first. Alpha 49 gives the key colour
// and alpha 50 an opaque pixel; both raise the flag.
uint32_t ConvertPixel(const uint8_t* bytes, int bytesPerPixel, bool& alphaLevels)
{
    if (bytesPerPixel == 4 && bytes[3] != 0 && bytes[3] != 255)
        alphaLevels = true;
    if (bytesPerPixel == 4 && bytes[3] < 50)
        return kKeyColor;
    const uint32_t colour = uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
    return IsKeyPixel(colour) ? kKeyColor : colour;
}

} // namespace

bool TgaFile::Read(const std::wstring& path, Image& picture)
{
    m_alphaLevels = false;
    m_problem = FileProblem::None;
    m_problemErrno = 0;
    auto refuse = [this](FileProblem problem) {
        m_problem = problem;
        return false;
    };
    if (!Open(path, 0, TextEncoding::Raw)) {
        // Taken straight after the failed Open, before another call can change errno.
        m_problemErrno = errno;
        return refuse(FileProblem::SystemError);
    }
    uint8_t header[18];
    if (FileStream::Read(header, 18) != 18)
        return refuse(FileProblem::CutShort);
    const int idLength = header[0], type = header[2];
    // Two-byte header fields are low byte first: bytes 128 and 2 make 128 + 2 * 256 = 640.
    const int mapLength = header[5] | header[6] << 8;
    const int width = header[12] | header[13] << 8, height = header[14] | header[15] << 8;
    const int bits = header[16], descriptor = header[17];
    if ((type != 2 && type != 10) || width == 0 || height == 0 || mapLength != 0 || (bits != 24 && bits != 32))
        return refuse(FileProblem::NotAPicture);
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bits;
    const int bpp = bits / 8;
    const uint64_t fileSize = GetSize();
    // With colour maps refused above, the pixels follow the 18 header bytes and the id field
    // directly.
    const uint64_t dataStart = 18u + uint64_t(idLength);
    // The sizes are unsigned, so a file shorter than its own id field must give 0 here instead of
    // wrapping to a huge number.
    const uint64_t available = fileSize > dataStart ? fileSize - dataStart : 0;
    // The fewest bytes that can hold the pixels: raw rows, or one 128-pixel run packet per
    // started 128 pixels of a row.
    const uint64_t needed = type == 2 ? uint64_t(width) * height * bpp
                                      : uint64_t((width + 127) / 128) * height * (1 + bpp);
    if (available < needed)
        return refuse(FileProblem::CutShort);
    // A picture past the limit is refused before its bytes are read; Create says it was for
    // the memory.
    if (int64_t(width) * height > Image::kMaxPixels) {
        picture.Create(width, height);
        return refuse(FileProblem::TooLarge);
    }
    std::vector<uint8_t> data;
    try {
        // This takes in whatever follows the pixels too; decoding stops after the last row and
        // ignores the rest.
        data.resize(size_t(available));
    } catch (const std::bad_alloc&) {
        return refuse(FileProblem::TooLarge);
    }
    Seek(dataStart);
    if (FileStream::Read(data.data(), available) != available)
        return refuse(FileProblem::CutShort);
    if (!picture.Create(width, height))
        return refuse(FileProblem::TooLarge);
    const bool topDown = descriptor & 0x20, rightToLeft = descriptor & 0x10;
    size_t at = 0;
    for (int row = 0; row < height; ++row) {
        uint32_t* out = picture.Row(topDown ? row : height - 1 - row);
        if (type == 2) {
            // No bounds check is needed per pixel: for raw rows the size test above already covers
            // every byte read here.
            for (int x = 0; x < width; ++x, at += bpp)
                out[x] = ConvertPixel(&data[at], bpp, m_alphaLevels);
            continue;
        }
        for (int x = 0; x < width;) {
            if (at >= data.size())
                return refuse(FileProblem::CutShort);
            const int h = data[at++];
            // The low seven bits hold the count less one, the top bit marks a run: 5 means six
            // separate pixels follow, 133 means one pixel repeated six times.
            const int count = (h & 127) + 1;
            // Tested before anything is stored, so neither kind of packet can write past the row.
            if (x + count > width)
                return refuse(FileProblem::Damaged);
            if (h < 128) {
                // at never exceeds data.size(), so the subtraction cannot wrap.
                if (data.size() - at < size_t(count) * bpp)
                    return refuse(FileProblem::CutShort);
                for (int i = 0; i < count; ++i, at += bpp)
                    out[x++] = ConvertPixel(&data[at], bpp, m_alphaLevels);
            } else {
                if (data.size() - at < size_t(bpp))
                    return refuse(FileProblem::CutShort);
                const uint32_t p = ConvertPixel(&data[at], bpp, m_alphaLevels);
                at += bpp;
                std::fill_n(out + x, count, p);
                x += count;
            }
        }
    }
    if (rightToLeft)
        picture.Flip(true);
    return true;
}

bool TgaFile::Write(const std::wstring& path, const Image& picture)
{
    m_problem = FileProblem::None;
    m_problemErrno = 0;
    if (picture.IsEmpty()) {
        m_problem = FileProblem::EncoderFailed;
        return false;
    }
    if (picture.Width() > 65535 || picture.Height() > 65535) {
        m_problem = FileProblem::TooLargeForTga;
        return false;
    }
    m_width = picture.Width();
    m_height = picture.Height();
    m_bitsPerPixel = 32;
    // The caller's picture stays untouched, and its key pixels still decide below which pixels are
    // transparent.
    const std::unique_ptr<Image> bled = picture.Clone();
    if (!bled) {
        m_problem = FileProblem::TooLarge;
        return false;
    }
    // Each pass carries colour one pixel further, so a key pixel four away from the nearest colour
    // gets its value in the fourth pass.
    for (int pass = 0; pass < 4; ++pass)
        BleedKeyPixels(bled->GetPixels(), m_width, m_height, bled->Stride());
    std::vector<uint8_t> bytes;
    try {
        // Header bytes not set below stay 0, which declares no id field and no colour map.
        bytes.assign(18 + size_t(m_width) * m_height * 4, 0);
    } catch (const std::bad_alloc&) {
        m_problem = FileProblem::TooLarge;
        return false;
    }
    bytes[2] = 2;
    bytes[12] = uint8_t(m_width);
    bytes[13] = uint8_t(m_width >> 8);
    bytes[14] = uint8_t(m_height);
    bytes[15] = uint8_t(m_height >> 8);
    bytes[16] = 32;
    // Bottom-left origin; the fourth byte of each pixel is alpha, and readers that go by the
    // descriptor keep the transparency only when its 8 bits are declared here.
    bytes[17] = 8;
    uint8_t* out = bytes.data() + 18;
    for (int y = m_height - 1; y >= 0; --y) {
        const uint32_t* row = picture.Row(y);
        const uint32_t* bledRow = bled->Row(y);
        for (int x = 0; x < m_width; ++x, out += 4) {
            uint32_t p = row[x];
            uint8_t alpha = 255;
            if (IsKeyPixel(p)) {
                alpha = 0;
                // A key pixel the passes did not reach is written as black, so the key colour
                // itself does not get into the file.
                p = IsKeyPixel(bledRow[x]) ? 0 : bledRow[x];
            }
            out[0] = uint8_t(p);
            out[1] = uint8_t(p >> 8);
            out[2] = uint8_t(p >> 16);
            out[3] = alpha;
        }
    }
    m_problem = WritePictureBytes(path, bytes.data(), bytes.size(), m_problemErrno);
    return m_problem == FileProblem::None;
}

// Reads only the old pixels and collects the results in out. Writing in place would let a colour
// filled in this pass feed the next pixel and smear across the row.
void BleedKeyPixels(uint32_t* pixels, int width, int height, int stride)
{
    if (!pixels || width < 1 || height < 1)
        return;
    std::vector<uint32_t> out(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = pixels[size_t(y) * stride + x];
            if (!IsKeyPixel(p)) {
                out[size_t(y) * width + x] = p;
                continue;
            }
            uint32_t r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy)
                        continue;
                    // Clamping repeats pixels at the border: for the corner (0, 0) the neighbours
                    // (1, 0) and (0, 1) count twice and (1, 1) once.
                    const int ny = std::clamp(y + dy, 0, height - 1), nx = std::clamp(x + dx, 0, width - 1);
                    const uint32_t q = pixels[size_t(ny) * stride + nx];
                    if (IsKeyPixel(q))
                        continue;
                    r += q >> 16 & 255;
                    g += q >> 8 & 255;
                    b += q & 255;
                    ++n;
                }
            out[size_t(y) * width + x] = n ? 0xFF000000u | (r / n) << 16 | (g / n) << 8 | b / n : kKeyColor;
        }
    // out is packed at width while the target rows are stride apart, so rows are copied singly and
    // any padding keeps its contents.
    for (int y = 0; y < height; ++y)
        std::copy_n(&out[size_t(y) * width], width, pixels + size_t(y) * stride);
}

} // namespace retoucher
