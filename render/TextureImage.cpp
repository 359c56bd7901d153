/*
 * A child window that shows one picture and passes clicks to its parent. The setters replace the
 * bitmap and invalidate the window, and OnPaint fits or stretches it to the client area as it then
 * is. Hovering is polled by a timer that Create starts, so hoverHighlight must be set before
 * Create.
 */
#include "render/TextureImage.h"

#include "core/Bitmap.h"
#include "core/TextConv.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "render/ImagePixels.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kHoverTimer = 1;
} // namespace

// Destroyed here rather than left to the base destructor, where a virtual call would no longer
// reach this class's OnDestroy.
TextureImage::~TextureImage() { DestroyWindow(); }

bool TextureImage::Create(Wnd* dialog, const Rect& rect, int id)
{
    if (!CreateChild(dialog, rect, id, kWndVisible))
        return false;
    if (hoverHighlight)
        SetTimer(kHoverTimer, 100);
    return true;
}

bool TextureImage::SetImage(const std::wstring& path)
{
    // The old picture goes first, so an empty path or a failed load leaves the window without a
    // picture.
    bitmap = DrawBitmap();
    Invalidate();
    if (path.empty())
        return false;
    // Read at its own size and fitted by its own proportions: scaled straight to the window's
    // sides, a photograph or a square picture would be drawn stretched to the window's shape.
    const DrawBitmap picture = LoadImagePixels(path, 0, 0);
    if (picture.IsNull())
        return false;
    const Rect client = GetClientRect();
    const Rect fit = FitRect(picture.Width(), picture.Height(),
                             {0, 0, std::max(client.Width(), 1), std::max(client.Height(), 1)});
    // A very wide picture can be fitted to a height of 0; each side is kept at one pixel or more
    // for scaling.
    const int w = std::max(fit.Width(), 1), h = std::max(fit.Height(), 1);
    bitmap = w == picture.Width() && h == picture.Height() ? picture : picture.Scaled(w, h);
    return !bitmap.IsNull();
}

void TextureImage::SetBitmap(const DrawBitmap& picture)
{
    bitmap = picture;
    Invalidate();
}

void TextureImage::SetBitmapResource(int id)
{
    bitmap = DrawBitmap();
    const std::unique_ptr<Bitmap> resource = Bitmap::FromResource(id);
    const DrawBitmap& picture = *resource;
    if (!picture.IsNull()) {
        // The picture as 32-bit RGBA rows, centred in a picture of the client size.
        std::vector<uint32_t> rgba(size_t(picture.Width()) * size_t(picture.Height()));
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const uint32_t argb = picture.Pixel(x, y);
                // Swaps red and blue and keeps alpha and green: 0xFF102030 becomes 0xFF302010,
                // whose bytes in memory are red, green, blue, alpha.
                rgba[size_t(y) * size_t(picture.Width()) + size_t(x)] =
                    (argb & 0xFF00FF00u) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
            }
        const Rect client = GetClientRect();
        bitmap = ScaleImageToBitmap(rgba.data(), picture.Width(), picture.Height(), picture.Width(),
                                    std::max(client.Width(), 1), std::max(client.Height(), 1),
                                    float(picture.Width()) / float(picture.Height()), keepAspect);
    }
    Invalidate();
}

Rect TextureImage::FitRect(int pictureWidth, int pictureHeight, const Rect& target)
{
    // A height of 0 is replaced by 1 to avoid dividing by zero.
    return FitAspect(float(pictureWidth) / float(pictureHeight < 2 ? 1 : pictureHeight), target);
}

void TextureImage::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    // Colour 0 means no background, so black cannot be chosen with that value.
    if (backgroundColour != 0)
        dc.FillRect(client, backgroundColour);
    // Without a picture neither the hover frame nor the plain frame is drawn.
    if (bitmap.Width() <= 0)
        return;
    const Rect target{client.left, client.top, std::max(client.right, client.left + 1),
                      std::max(client.bottom, client.top + 1)};
    const Rect fit = keepAspect ? FitRect(bitmap.Width(), bitmap.Height(), target) : target;
    dc.StretchBlit(fit, bitmap, {0, 0, bitmap.Width(), bitmap.Height()});
    if (hovered)
        dc.FrameRect(target, Rgb(255, 255, 150), 3);
    if (frame)
        dc.FrameRect(target, Rgb(200, 200, 200), 1);
}

void TextureImage::OnTimer(int id)
{
    if (id != kHoverTimer)
        return;
    const Point cursor = ScreenToClient(GetCursorPos());
    const Rect client = GetClientRect();
    // While a window of this thread has captured the mouse, or the application is inactive, the
    // cursor counts as outside.
    const bool inside = cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top &&
                        cursor.y < client.bottom && GetCapture() == nullptr && IsAppActive();
    // Repaints only on a change. A disabled window cannot become highlighted, but a highlight it
    // already has can still go out.
    if (inside != hovered && (!inside || IsWindowEnabled())) {
        hovered = inside;
        Invalidate();
    }
}

void TextureImage::OnLButtonDown(unsigned, Point)
{
    // Sent like a button click: the control's id in the low word and notification code 0 in the
    // high word.
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}

void TextureImage::OnRButtonDown(unsigned, Point point)
{
    // The parent offers its menu where the picture was clicked.
    if (Wnd* parent = GetParent()) {
        const Point at = parent->ScreenToClient(ClientToScreen(point));
        parent->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(at.x, at.y));
    }
}

void TextureImage::OnDestroy()
{
    KillTimer(kHoverTimer);
    bitmap = DrawBitmap();
}
