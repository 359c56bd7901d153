/*
 * Paints pictures with an optional caption on top, and makes, rescales, masks and blends such
 * pictures pixel by pixel. Texture pixels arrive red-first from the core host and are turned
 * blue-first in CreateDibSection; the drawing and blending code works on blue-first pixels. The
 * drawing methods put down the picture before the caption, and a null picture still gets its
 * caption. Code that edits pixels takes the copy from GetPixels and must finish with CommitPixels,
 * because blits read the picture and not the copy.
 */
#include "core/Bitmap.h"

#include "core/CoreHost.h"
#include "core/ImageAdjust.h"
#include "core/Log.h"
#include "core/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr uint32_t kMagentaRgb = 0xFF00FF; // blue-first: red 255 in byte 2, blue 255 in byte 0

Rect WholeOf(const DrawBitmap& b) { return {0, 0, b.Width(), b.Height()}; }

// Has no bounds check, so callers clip first. The value is copied bytewise, which asks nothing of
// the row's alignment.
uint32_t PixelAt(const DrawBitmap& b, int x, int y)
{
    uint32_t v;
    std::memcpy(&v, b.Row(y) + size_t(x) * 4, 4);
    return v;
}

void PutPixel(DrawBitmap& b, int x, int y, uint32_t v) { std::memcpy(b.Row(y) + size_t(x) * 4, &v, 4); }

} // namespace

DrawBitmap LoadResourceBitmap(std::string_view program, int number)
{
    const std::filesystem::path file =
        StringTable::FindProgramResource(program, std::to_string(number) + ".bmp");
    // With an error code the file test reports trouble as false instead of throwing, so a missing
    // or unreachable file ends in the null picture.
    std::error_code ec;
    DrawBitmap picture;
    if (!std::filesystem::is_regular_file(file, ec) || !picture.Load(file.string()))
        return DrawBitmap();
    return picture;
}

Bitmap::Bitmap(DrawBitmap picture) : DrawBitmap(std::move(picture)) {}

Bitmap::Bitmap(int width, int height) : DrawBitmap(width, height) {}

// Both optional outputs are emptied before the texture is asked for, so when the host has no
// pixels the caller finds null pointers and a null picture, not leftovers. The mask and the grey
// form are both computed from the red-first pixels, as CreateDibSection does the swap for each of
// them.
Bitmap::Bitmap(const std::wstring& texturePath, std::unique_ptr<Bitmap>* alphaMask,
               std::unique_ptr<Bitmap>* disabled)
{
    if (alphaMask)
        alphaMask->reset();
    if (disabled)
        disabled->reset();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    CoreHost& host = TheCoreHost();
    if (!host.TexturePixels(texturePath, pixels, &w, &h) || pixels.empty())
        return;
    // Assigns only the picture part of this object; caption, text format and resource number keep
    // their defaults.
    static_cast<DrawBitmap&>(*this) = CreateDibSection(pixels.data(), w, h, w, true);
    if (alphaMask)
        *alphaMask = AlphaMaskBitmap(pixels.data(), w, h, w);
    if (disabled) {
        std::vector<uint32_t> grey(pixels.size());
        const int brightness = host.DisabledIconBrightness();
        AdjustImageColors(pixels.data(), grey.data(), w, h, w, w, brightness, -65, -100, 0, 0, false);
        *disabled = std::make_unique<Bitmap>(CreateDibSection(grey.data(), w, h, w, true));
    }
}

// The returned pointer is never null: whether the host supplied a picture has to be asked with
// IsNull. The caption is centred both ways here, unlike the default text format.
std::unique_ptr<Bitmap> Bitmap::FromResource(int number)
{
    auto bitmap = std::make_unique<Bitmap>(TheCoreHost().ResourceBitmap(number));
    bitmap->textFormat = kTextCenter | kTextVCenter | kTextSingleLine;
    bitmap->resourceNumber = number;
    return bitmap;
}

void Bitmap::DrawCaption(DrawContext& dc, const Rect& rect)
{
    if (caption.empty())
        return;
    // The interface font made at start-up: 8 points of the dialog font.
    const DrawFont before = dc.Font();
    // The context belongs to the caller, so its font is put back after the text is drawn.
    dc.SetFont(DrawFont::FromPoints(L"MS Shell Dlg", 80, 96));
    Rect r = rect;
    dc.DrawText(caption, r, textFormat & ~kTextCalcRect);
    dc.SetFont(before);
}

// The destination gives both the place and the size: the part copied starts at the source point
// and is as large as the destination, with no scaling.
void Bitmap::Draw(DrawContext& dc, const Rect& destination, const Point* source)
{
    if (!IsNull()) {
        const Point from = source ? *source : Point{};
        dc.Blit(destination.left, destination.top, *this,
                {from.x, from.y, from.x + destination.Width(), from.y + destination.Height()});
    }
    DrawCaption(dc, destination);
}

void Bitmap::DrawAt(DrawContext& dc, Point at, const Rect* source)
{
    const Rect from = source ? *source : WholeOf(*this);
    if (!IsNull())
        dc.Blit(at.x, at.y, *this, from);
    DrawCaption(dc, {at.x, at.y, at.x + from.Width(), at.y + from.Height()});
}

void Bitmap::DrawStretched(DrawContext& dc, const Rect& destination, const Rect* source, bool smooth)
{
    const Rect from = source ? *source : WholeOf(*this);
    // Equal sizes need no resampling, so Draw copies the pixels unchanged from the source's
    // corner. It also draws the caption, hence the return before the call at the end.
    if (from.Width() == destination.Width() && from.Height() == destination.Height()) {
        const Point corner{from.left, from.top};
        Draw(dc, destination, &corner);
        return;
    }
    if (!IsNull()) {
        if (smooth)
            HighQualityStretch(dc, *this, Width(), Height(), destination, source);
        else
            dc.StretchBlit(destination, *this, from);
    }
    DrawCaption(dc, destination);
}

void Bitmap::DrawTransparent(DrawContext& dc, Point at, const Rect* source)
{
    if (!IsNull())
        DrawTransparentBitmap(dc, *this, at.x, at.y, source ? *source : WholeOf(*this));
    DrawCaption(dc, {at.x, at.y, at.x + Width(), at.y + Height()});
}

// Any CPU copy is dropped when the size changes, so edits not yet committed are lost and pointers
// from GetPixels become invalid. If the new picture cannot be made, the old one stays.
void Bitmap::Resize(int newWidth, int newHeight, bool smooth)
{
    newWidth = newWidth < 2 ? 1 : newWidth;
    newHeight = newHeight < 2 ? 1 : newHeight;
    if (newWidth == Width() && newHeight == Height())
        return;
    m_pixels.clear();
    DrawBitmap fresh(newWidth, newHeight);
    if (fresh.IsNull())
        return;
    {
        // The context lives in its own block so that it is gone before the picture it draws on is
        // moved away.
        DrawContext dc(fresh);
        DrawStretched(dc, {0, 0, newWidth, newHeight}, nullptr, smooth);
    }
    // Only the picture is replaced; the caption, its format and the resource number stay with the
    // bitmap.
    static_cast<DrawBitmap&>(*this) = std::move(fresh);
}

// An existing copy is returned as it is, so anything painted on the picture after the first call
// does not show in it, and a later CommitPixels overwrites that painting. The pointer holds until
// CommitPixels or a Resize to another size. Rows are packed without padding: pixel (x, y) is at y
// * Width() + x.
uint32_t* Bitmap::GetPixels()
{
    if (IsNull())
        return nullptr;
    if (m_pixels.empty()) {
        m_pixels.resize(size_t(Width()) * Height());
        for (int y = 0; y < Height(); ++y)
            std::memcpy(&m_pixels[size_t(y) * Width()], Row(y), size_t(Width()) * 4);
    }
    return m_pixels.data();
}

// Does nothing when no copy was taken, so it may be called freely. Rows go back one by one because
// the picture's rows are reached through Row and need not be packed like the copy.
void Bitmap::CommitPixels()
{
    if (m_pixels.empty() || IsNull())
        return;
    for (int y = 0; y < Height(); ++y)
        std::memcpy(Row(y), &m_pixels[size_t(y) * Width()], size_t(Width()) * 4);
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

// The source width and height serve only as the default rectangle when no source is given. At
// equal sizes the part is copied directly, neither scaled nor sharpened.
void HighQualityStretch(DrawContext& dc, const DrawBitmap& bitmap, int sourceWidth, int sourceHeight,
                        const Rect& destination, const Rect* source)
{
    const Rect from = source ? *source : Rect{0, 0, sourceWidth, sourceHeight};
    if (from.Width() == destination.Width() && from.Height() == destination.Height()) {
        dc.Blit(destination.left, destination.top, bitmap, from);
        return;
    }
    Bitmap between(bitmap.Copy(from).Scaled(destination.Width(), destination.Height()));
    if (between.IsNull())
        return;
    // Enlargements are sharpened (both sides compared with the source height).
    if (destination.Width() > from.Height() && destination.Height() > from.Height()) {
        // The kernel is changed in place through the returned pointer, so its centre weight is
        // saved and put back right after the filter. A return between the two would leave the
        // changed weight for the next user.
        float* kernel = SharpenKernel();
        const float centre = kernel[4];
        kernel[4] = 25;
        FilterImage3x3(between.GetPixels(), between.Width(), between.Height(), between.Width(), 0, 1.0f / 17.0f);
        kernel[4] = centre;
        // The filter worked on the CPU copy; without this the blit would show the unsharpened
        // picture.
        between.CommitPixels();
    }
    dc.Blit(destination.left, destination.top, between, WholeOf(between));
}

// Mixes source and target in a work picture, then draws that with one plain blit. It therefore
// reads the context's target picture, which must already hold the background.
void DrawTransparentBitmap(DrawContext& dc, const DrawBitmap& bitmap, int x, int y, const Rect& source)
{
    const DrawBitmap& target = dc.Target();
    const Rect r = source.Intersect(WholeOf(bitmap));
    if (r.IsEmpty())
        return;
    DrawBitmap work(r.Width(), r.Height());
    if (work.IsNull())
        return;
    // The target where the source is magenta, the source elsewhere; the source stays unchanged.
    for (int row = 0; row < r.Height(); ++row)
        for (int col = 0; col < r.Width(); ++col) {
            const uint32_t s = PixelAt(bitmap, r.left + col, r.top + row);
            const int tx = x + col, ty = y + row;
            // PixelAt would read outside the target for a picture hanging over its edge; such
            // places get 0 instead.
            const bool inside = ty >= 0 && ty < target.Height() && tx >= 0 && tx < target.Width();
            // The top byte is masked off before comparing, so magenta counts as transparent
            // whatever its alpha: 0xFFFF00FF and 0x00FF00FF both match.
            PutPixel(work, col, row, (s & 0xFFFFFF) == kMagentaRgb ? (inside ? PixelAt(target, tx, ty) : 0) : s);
        }
    dc.Blit(x, y, work, WholeOf(work));
}

// The stride counts pixels, not bytes, and may exceed the width. For example, 0x80112233 goes in
// and 0xFF332211 comes out.
DrawBitmap CreateDibSection(const uint32_t* pixels, int width, int height, int stride, bool alphaTest)
{
    DrawBitmap dib(width, height);
    if (dib.IsNull()) {
        Log("Error %XH creating DIB section (%d x %d)", unsigned(errno), width, height);
        return dib;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t v = pixels ? pixels[size_t(y) * stride + x] : 0;
            // Alpha is the top byte, so comparing the whole value tests it: 0x1FFFFFFF has alpha
            // 31 and turns black, 0x20000000 has alpha 32 and stays.
            if (alphaTest && v <= 0x1FFFFFFFu)
                v = 0;
            // Red-first in, blue-first out; the picture has no alpha of its own.
            PutPixel(dib, x, y, 0xFF000000u | (v & 255) << 16 | (v & 0xFF00) | (v >> 16 & 255));
        }
    return dib;
}

std::unique_ptr<Bitmap> AlphaMaskBitmap(const uint32_t* pixels, int width, int height, int stride)
{
    // Negative sizes count as 0 here; converted directly to size_t they would ask for a huge
    // buffer.
    std::vector<uint32_t> grey(size_t(std::max(width, 0)) * std::max(height, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey[size_t(y) * width + x] = (pixels[size_t(y) * stride + x] >> 24) * 0x010101u + 0xFF000000u;
    return std::make_unique<Bitmap>(CreateDibSection(grey.data(), width, height, width, true));
}

// The offset moves the written area within the rectangle and shortens it by as much, while reading
// still starts at the rectangle's corner. With a height of 10 and an offset of 2, source rows 0 to
// 7 of the rectangle land on destination rows 2 to 9. The mask is read at the same coordinates as
// the source.
void BlendBitmaps(Bitmap& source, Bitmap& destination, Point at, const Rect& rect, Bitmap& mask,
                  Point offset, int opacity)
{
    const int a = std::clamp(opacity, 0, 255);
    const uint32_t* s = source.GetPixels();
    uint32_t* d = destination.GetPixels();
    const uint32_t* m = mask.GetPixels();
    if (!s || !d || !m)
        return;
    for (int i = 0; offset.y + i < rect.Height(); ++i)
        for (int j = 0; offset.x + j < rect.Width(); ++j) {
            const int sy = rect.top + i, sx = rect.left + j;
            const int dy = at.y + offset.y + i, dx = at.x + offset.x + j;
            if (sy < 0 || sx < 0 || sy >= source.Height() || sx >= source.Width() || sy >= mask.Height() ||
                sx >= mask.Width() || dy < 0 || dx < 0 || dy >= destination.Height() || dx >= destination.Width())
                continue;
            const uint32_t sv = s[size_t(sy) * source.Width() + sx];
            // The weight runs from 1 to 255 out of 256. Opacity 255 with mask 128 gives 32640 /
            // 256 + 1 = 128, one half, so source 200 over destination 100 becomes 100 + (100 * 128
            // >> 8) = 150.
            const int w = a * int(m[size_t(sy) * mask.Width() + sx] & 255) / 256 + 1;
            uint32_t& dv = d[size_t(dy) * destination.Width() + dx];
            // The destination keeps its own alpha byte; only the three colour bytes are mixed.
            uint32_t out = dv & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int sb = int(sv >> (c * 8) & 255), db = int(dv >> (c * 8) & 255);
                out |= uint32_t(db + (((sb - db) * w) >> 8)) << (c * 8);
            }
            dv = out;
        }
    // Only the destination changed, so only it is written back; source and mask keep their copies
    // for the next call.
    destination.CommitPixels();
}

void CopyBitmapRect(Bitmap& source, Bitmap& destination, Point at, const Rect& rect)
{
    const uint32_t* s = source.GetPixels();
    uint32_t* d = destination.GetPixels();
    if (!s || !d)
        return;
    for (int i = 0; i < rect.Height(); ++i)
        for (int j = 0; j < rect.Width(); ++j) {
            // As unsigned values negative coordinates become very large, so the single comparison
            // with the size rejects both sides: -1 turns into 4294967295.
            const unsigned sy = unsigned(rect.top + i), sx = unsigned(rect.left + j);
            const unsigned dy = unsigned(at.y + i), dx = unsigned(at.x + j);
            if (sy < unsigned(source.Height()) && sx < unsigned(source.Width()) && dy < unsigned(destination.Height()) &&
                dx < unsigned(destination.Width()))
                d[size_t(dy) * destination.Width() + dx] = s[size_t(sy) * source.Width() + sx];
        }
    destination.CommitPixels();
}

// The stride counts pixels. Missing pixels or a size that cannot be made give a null picture.
DrawBitmap ScalePixelsToBitmap(const uint32_t* pixels, int sourceWidth, int sourceHeight, int stride,
                           int destinationWidth, int destinationHeight, float aspect, bool fit)
{
    int drawnWidth = destinationWidth, drawnHeight = destinationHeight;
    if (fit && destinationWidth > 0 && destinationHeight > 0) {
        // Starts from a box of the wanted aspect and shrinks or grows it until both sides fit. For
        // 200 x 100 and aspect 1 the box is 200 x 200, the divisor is max(2, 1) = 2 and the drawn
        // size 100 x 100.
        const int m = std::max(destinationWidth, destinationHeight);
        const int a = int(float(m) * aspect);
        const double s = std::max(double(m) / destinationHeight, double(a) / destinationWidth);
        drawnWidth = int(a / s);
        drawnHeight = int(m / s);
    }
    DrawBitmap source(sourceWidth, sourceHeight), target(destinationWidth, destinationHeight);
    if (!pixels || source.IsNull() || target.IsNull())
        return DrawBitmap();
    for (int y = 0; y < sourceHeight; ++y)
        std::memcpy(source.Row(y), pixels + size_t(y) * stride, size_t(sourceWidth) * 4);
    // The margin is used on both sides, so the picture is centred; 100 drawn in 200 leaves 50 left
    // and right. Halving rounds down, so the width really drawn can differ from drawnWidth by a
    // pixel.
    const int x0 = int(unsigned(destinationWidth) / 2 - unsigned(drawnWidth) / 2);
    const int y0 = int(unsigned(destinationHeight) / 2 - unsigned(drawnHeight) / 2);
    {
        DrawContext dc(target);
        HighQualityStretch(dc, source, sourceWidth, sourceHeight,
                           {x0, y0, destinationWidth - x0, destinationHeight - y0});
    }
    return target;
}
