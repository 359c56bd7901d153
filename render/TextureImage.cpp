#include "render/TextureImage.h"

#include "core/TextConv.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kHoverTimer = 1;
} // namespace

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
    bitmap = DrawBitmap();
    Invalidate();
    if (path.empty())
        return false;
    return bitmap.Load(WideToUtf8(path));
}

void TextureImage::SetBitmap(const DrawBitmap& picture)
{
    bitmap = picture;
    Invalidate();
}

Rect TextureImage::FitRect(int pictureWidth, int pictureHeight, const Rect& target)
{
    const int tw = std::max(target.right - target.left, 1), th = std::max(target.bottom - target.top, 1);
    const float p = float(pictureWidth) / float(pictureHeight < 2 ? 1 : pictureHeight);
    const float t = float(tw) / float(th < 2 ? 1 : th);
    if (p > t) {
        const int h = int(std::lround(float(tw) / p));
        const int y = target.top + (th - h) / 2;
        return {target.left, y, target.left + tw, y + h};
    }
    const int w = int(std::lround(float(th) * p));
    const int x = target.left + (tw - w) / 2;
    return {x, target.top, x + w, target.top + th};
}

void TextureImage::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    if (backgroundColour != 0)
        dc.FillRect(client, backgroundColour);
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
    const bool inside = cursor.x >= client.left && cursor.x < client.right && cursor.y >= client.top &&
                        cursor.y < client.bottom && GetCapture() == nullptr && IsAppActive();
    if (inside != hovered && (!inside || IsWindowEnabled())) {
        hovered = inside;
        Invalidate();
    }
}

void TextureImage::OnLButtonDown(unsigned, Point)
{
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}

void TextureImage::OnDestroy()
{
    KillTimer(kHoverTimer);
    bitmap = DrawBitmap();
}
