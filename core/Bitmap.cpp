#include "core/Bitmap.h"

#include "core/Image.h"
#include "core/ImageAdjust.h"
#include "core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

BitmapServices g_services;

constexpr uint32_t kMagentaRgb = 0xFF00FF; // blue-first: red 255 in byte 2, blue 255 in byte 0

draw::Rect WholeOf(const draw::Surface* s) { return s ? draw::Rect{0, 0, s->Width(), s->Height()} : draw::Rect{}; }

} // namespace

void SetBitmapServices(const BitmapServices& services) { g_services = services; }
const BitmapServices& GetBitmapServices() { return g_services; }

Bitmap::Bitmap(std::unique_ptr<draw::Surface> handle) { Attach(std::move(handle)); }

Bitmap::Bitmap(int w, int h) { Attach(draw::Surface::Create(w, h)); }

Bitmap::Bitmap(const std::wstring& texturePath, std::unique_ptr<Bitmap>* alphaMask, std::unique_ptr<Bitmap>* disabled)
{
    if (alphaMask)
        alphaMask->reset();
    if (disabled)
        disabled->reset();
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!g_services.texturePixels || !g_services.texturePixels(texturePath, pixels, &w, &h) || pixels.empty())
        return;
    Attach(CreateDibSection(pixels.data(), w, h, w, true));
    width = w;
    height = h;
    if (alphaMask)
        *alphaMask = AlphaMaskBitmap(pixels.data(), w, h, w);
    if (disabled) {
        std::vector<uint32_t> grey(pixels.size());
        const int brightness = g_services.disabledIconBrightness ? g_services.disabledIconBrightness() : 0;
        AdjustImageColors(pixels.data(), grey.data(), w, h, w, w, brightness, -65, -100, 0, 0, false);
        *disabled = std::make_unique<Bitmap>(CreateDibSection(grey.data(), w, h, w, true));
    }
}

std::unique_ptr<Bitmap> Bitmap::FromResource(int number)
{
    auto bitmap = std::make_unique<Bitmap>(g_services.resourceBitmap ? g_services.resourceBitmap(number) : nullptr);
    bitmap->textFormat = draw::kTextCenter | draw::kTextVCenter | draw::kTextSingleLine;
    bitmap->resourceNumber = number;
    return bitmap;
}

Bitmap::~Bitmap()
{
    if (owned)
        delete m_handle;
}

void Bitmap::Attach(std::unique_ptr<draw::Surface> handle)
{
    m_handle = handle.release();
    width = m_handle ? m_handle->Width() : 0;
    height = m_handle ? m_handle->Height() : 0;
}

draw::Surface* Bitmap::Release()
{
    owned = false;
    return m_handle;
}

void Bitmap::DrawCaption(draw::Canvas& dc, const draw::Rect& rect)
{
    if (!caption.empty())
        dc.Text(rect, caption, textFormat, kInterfaceFontFamily, kInterfaceFontPoints, 0);
}

void Bitmap::Draw(draw::Canvas& dc, const draw::Rect& destination, const BitmapPoint* source)
{
    if (m_handle) {
        const BitmapPoint from = source ? *source : BitmapPoint{};
        dc.Copy(*m_handle, {from.x, from.y, from.x + destination.Width(), from.y + destination.Height()},
                destination.left, destination.top);
    }
    DrawCaption(dc, destination);
}

void Bitmap::DrawAt(draw::Canvas& dc, BitmapPoint at, const draw::Rect* source)
{
    const draw::Rect from = source ? *source : WholeOf(m_handle);
    if (m_handle)
        dc.Copy(*m_handle, from, at.x, at.y);
    DrawCaption(dc, {at.x, at.y, at.x + from.Width(), at.y + from.Height()});
}

void Bitmap::DrawStretched(draw::Canvas& dc, const draw::Rect& destination, const draw::Rect* source, bool smooth)
{
    const draw::Rect from = source ? *source : WholeOf(m_handle);
    if (from.Width() == destination.Width() && from.Height() == destination.Height()) {
        const BitmapPoint corner{from.left, from.top};
        Draw(dc, destination, &corner);
        return;
    }
    if (m_handle) {
        if (smooth)
            HighQualityStretch(dc, *m_handle, width, height, destination, source);
        else
            dc.Stretch(*m_handle, from, destination, false);
    }
    DrawCaption(dc, destination);
}

void Bitmap::DrawTransparent(draw::Canvas& dc, BitmapPoint at, const draw::Rect* source)
{
    if (m_handle)
        DrawTransparentBitmap(dc, *m_handle, at.x, at.y, source ? *source : WholeOf(m_handle));
    DrawCaption(dc, {at.x, at.y, at.x + width, at.y + height});
}

void Bitmap::Resize(int newWidth, int newHeight, bool smooth)
{
    newWidth = newWidth < 2 ? 1 : newWidth;
    newHeight = newHeight < 2 ? 1 : newHeight;
    if (newWidth == width && newHeight == height)
        return;
    m_pixels.clear();
    std::unique_ptr<draw::Surface> fresh = draw::Surface::Create(newWidth, newHeight);
    if (!fresh)
        return;
    {
        draw::Canvas dc(*fresh);
        DrawStretched(dc, {0, 0, newWidth, newHeight}, nullptr, smooth);
    }
    if (owned)
        delete m_handle;
    owned = true;
    Attach(std::move(fresh));
}

uint32_t* Bitmap::GetPixels()
{
    if (!m_handle)
        return nullptr;
    if (m_pixels.empty()) {
        m_pixels.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            std::memcpy(&m_pixels[size_t(y) * width], m_handle->Row(y), size_t(width) * 4);
    }
    return m_pixels.data();
}

void Bitmap::CommitPixels()
{
    if (m_pixels.empty() || !m_handle)
        return;
    for (int y = 0; y < height; ++y)
        std::memcpy(m_handle->Row(y), &m_pixels[size_t(y) * width], size_t(width) * 4);
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

void HighQualityStretch(draw::Canvas& dc, const draw::Surface& bitmap, int sourceWidth, int sourceHeight,
                        const draw::Rect& destination, const draw::Rect* source)
{
    const draw::Rect from = source ? *source : draw::Rect{0, 0, sourceWidth, sourceHeight};
    if (from.Width() == destination.Width() && from.Height() == destination.Height()) {
        dc.Copy(bitmap, from, destination.left, destination.top);
        return;
    }
    Bitmap between(destination.Width(), destination.Height());
    if (!between.Handle())
        return;
    {
        draw::Canvas inner(*between.Handle());
        inner.Stretch(bitmap, from, {0, 0, destination.Width(), destination.Height()}, true);
    }
    // Enlargements are sharpened (both sides compared with the source height).
    if (destination.Width() > from.Height() && destination.Height() > from.Height()) {
        float* kernel = SharpenKernel();
        const float centre = kernel[4];
        kernel[4] = 25;
        FilterImage3x3(between.GetPixels(), between.width, between.height, between.width, 0, 1.0f / 17.0f);
        kernel[4] = centre;
        between.CommitPixels();
    }
    dc.Copy(*between.Handle(), {0, 0, between.width, between.height}, destination.left, destination.top);
}

void DrawTransparentBitmap(draw::Canvas& dc, const draw::Surface& bitmap, int x, int y, const draw::Rect& source)
{
    draw::Surface& target = dc.Target();
    const draw::Rect r = {std::max(0, source.left), std::max(0, source.top), std::min(source.right, bitmap.Width()),
                          std::min(source.bottom, bitmap.Height())};
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    std::unique_ptr<draw::Surface> work = draw::Surface::Create(r.Width(), r.Height());
    if (!work)
        return;
    // The target where the source is magenta, the source elsewhere; the source stays unchanged.
    for (int row = 0; row < r.Height(); ++row) {
        const uint32_t* s = bitmap.Row(r.top + row) + r.left;
        uint32_t* w = work->Row(row);
        const int ty = y + row;
        for (int col = 0; col < r.Width(); ++col) {
            const int tx = x + col;
            const bool inside = ty >= 0 && ty < target.Height() && tx >= 0 && tx < target.Width();
            w[col] = (s[col] & 0xFFFFFF) == kMagentaRgb ? (inside ? target.Row(ty)[tx] : 0) : s[col];
        }
    }
    dc.Copy(*work, {0, 0, r.Width(), r.Height()}, x, y);
}

std::unique_ptr<draw::Surface> CreateDibSection(const uint32_t* pixels, int width, int height, int stride,
                                                bool alphaTest)
{
    std::unique_ptr<draw::Surface> dib = draw::Surface::Create(width, height);
    if (!dib) {
        Log("Error %XH creating DIB section (%d x %d)", unsigned(errno), width, height);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        uint32_t* row = dib->Row(y);
        for (int x = 0; x < width; ++x) {
            uint32_t v = pixels ? pixels[size_t(y) * stride + x] : 0;
            if (alphaTest && v <= 0x1FFFFFFFu)
                v = 0;
            // Red-first in, blue-first out; the picture has no alpha of its own.
            row[x] = 0xFF000000u | (v & 255) << 16 | (v & 0xFF00) | (v >> 16 & 255);
        }
    }
    return dib;
}

std::unique_ptr<Bitmap> AlphaMaskBitmap(const uint32_t* pixels, int width, int height, int stride)
{
    std::vector<uint32_t> grey(size_t(std::max(width, 0)) * std::max(height, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey[size_t(y) * width + x] = (pixels[size_t(y) * stride + x] >> 24) * 0x010101u + 0xFF000000u;
    return std::make_unique<Bitmap>(CreateDibSection(grey.data(), width, height, width, true));
}

void BlendBitmaps(Bitmap& source, Bitmap& destination, BitmapPoint at, const draw::Rect& rect, Bitmap& mask,
                  BitmapPoint offset)
{
    const uint32_t* s = source.GetPixels();
    uint32_t* d = destination.GetPixels();
    const uint32_t* m = mask.GetPixels();
    if (!s || !d || !m)
        return;
    for (int i = 0; offset.y + i < rect.Height(); ++i)
        for (int j = 0; offset.x + j < rect.Width(); ++j) {
            const int sy = rect.top + i, sx = rect.left + j;
            const int dy = at.y + offset.y + i, dx = at.x + offset.x + j;
            if (sy < 0 || sx < 0 || sy >= source.height || sx >= source.width || sy >= mask.height ||
                sx >= mask.width || dy < 0 || dx < 0 || dy >= destination.height || dx >= destination.width)
                continue;
            const uint32_t sv = s[size_t(sy) * source.width + sx];
            const int w = int(m[size_t(sy) * mask.width + sx] & 255) * 255 / 256 + 1;
            uint32_t& dv = d[size_t(dy) * destination.width + dx];
            uint32_t out = dv & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const int sb = int(sv >> (c * 8) & 255), db = int(dv >> (c * 8) & 255);
                out |= uint32_t(db + (((sb - db) * w) >> 8)) << (c * 8);
            }
            dv = out;
        }
    destination.CommitPixels();
}

void CopyBitmapRect(Bitmap& source, Bitmap& destination, BitmapPoint at, const draw::Rect& rect)
{
    const uint32_t* s = source.GetPixels();
    uint32_t* d = destination.GetPixels();
    if (!s || !d)
        return;
    for (int i = 0; i < rect.Height(); ++i)
        for (int j = 0; j < rect.Width(); ++j) {
            const unsigned sy = unsigned(rect.top + i), sx = unsigned(rect.left + j);
            const unsigned dy = unsigned(at.y + i), dx = unsigned(at.x + j);
            if (sy < unsigned(source.height) && sx < unsigned(source.width) && dy < unsigned(destination.height) &&
                dx < unsigned(destination.width))
                d[size_t(dy) * destination.width + dx] = s[size_t(sy) * source.width + sx];
        }
    destination.CommitPixels();
}

std::unique_ptr<draw::Surface> ScalePixelsToBitmap(const uint32_t* pixels, int sourceWidth, int sourceHeight,
                                                   int stride, int destinationWidth, int destinationHeight,
                                                   float aspect, bool fit)
{
    int drawnWidth = destinationWidth, drawnHeight = destinationHeight;
    if (fit && destinationWidth > 0 && destinationHeight > 0) {
        const int m = std::max(destinationWidth, destinationHeight);
        const int a = int(float(m) * aspect);
        const double s = std::max(double(m) / destinationHeight, double(a) / destinationWidth);
        drawnWidth = int(a / s);
        drawnHeight = int(m / s);
    }
    Image source, target;
    if (!pixels || !source.Create(sourceWidth, sourceHeight) || !target.Create(destinationWidth, destinationHeight))
        return nullptr;
    for (int y = 0; y < sourceHeight; ++y)
        std::memcpy(source.Surface()->Row(y), pixels + size_t(y) * stride, size_t(sourceWidth) * 4);
    const int x0 = int(unsigned(destinationWidth) / 2 - unsigned(drawnWidth) / 2);
    const int y0 = int(unsigned(destinationHeight) / 2 - unsigned(drawnHeight) / 2);
    {
        draw::Canvas dc(*target.Surface());
        HighQualityStretch(dc, *source.Surface(), sourceWidth, sourceHeight,
                           {x0, y0, destinationWidth - x0, destinationHeight - y0});
    }
    return target.Detach();
}
