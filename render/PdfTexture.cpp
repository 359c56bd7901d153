/*
 * Loads a PDF from a file or from the rest of a stream and draws the wanted piece of one page.
 * Both ways of loading set dirty, even when they then fail.
 */
#include "render/PdfTexture.h"

#include "core/TextConv.h"
#include "document/DataStream.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// A stored document beyond this is taken as damage, not read into memory.
constexpr uint64_t kMaxStoredPdf = uint64_t(1) << 30;
} // namespace

// A negative page number becomes 0.
PdfTexture::PdfTexture(std::wstring name, int page)
    : EmbeddedTexture(std::move(name)), page(std::max(page, 0))
{
}

bool PdfTexture::Open(const std::wstring& path)
{
    std::string native = WideToUtf8(path);
    // Backslashes become slashes, so "plans\a.pdf" is opened as "plans/a.pdf".
    std::replace(native.begin(), native.end(), '\\', '/');
    dirty = 1;
    return document.LoadFile(native);
}

bool PdfTexture::ReadEmbedded(DataStream& stream)
{
    dirty = 1;
    const uint64_t size = stream.GetSize(), at = stream.Tell();
    // The position is tested before the subtraction, which is unsigned and would wrap past the
    // end. With size 1000 and position 200, 800 bytes are read.
    if (!stream.IsOpen() || at >= size || size - at > kMaxStoredPdf)
        return false;
    std::vector<uint8_t> bytes(size_t(size - at));
    if (stream.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    return document.LoadData(bytes);
}

void PdfTexture::DrawToDC(DrawContext& dc, const float rect[4], const float size[2], const int32_t pixels[2])
{
    if (!(size[0] > 0) || !(size[1] > 0))
        return;
    // As fractions of the object: 50 to 100 on a width of 200 becomes 0.25 to 0.5.
    const float part[4] = {rect[0] / size[0], rect[1] / size[1], rect[2] / size[0],
                           rect[3] / size[1]};
    DrawBitmap picture(pixels[0], pixels[1]);
    if (picture.IsNull())
        return;
    picture.Fill(Rgb(255, 255, 255));
    // A page that cannot be drawn leaves the underlay white.
    if (document.RenderPart(page, part, picture))
        dc.Blit(0, 0, picture, {0, 0, pixels[0], pixels[1]});
}
