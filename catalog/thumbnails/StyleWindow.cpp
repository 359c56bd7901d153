#include "catalog/thumbnails/StyleWindow.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"

#include <algorithm>

bool StyleWindow::Create(Wnd* parent, const Rect& rect, int id)
{
    const int side = std::max(1, std::min(rect.right - rect.left, rect.bottom - rect.top));
    const int x = rect.left + (rect.right - rect.left - side) / 2;
    const int y = rect.top + (rect.bottom - rect.top - side) / 2;
    return CreateChild(parent, {x, y, x + side, y + side}, id);
}

bool StyleWindow::SetStyle(const std::wstring& path)
{
    if (EqualNoCase(path, m_path))
        return false;
    m_path = path;
    m_thumbnail = DrawBitmap();
    DrawBitmap picture;
    if (!path.empty() && picture.Load(NativePath(ResolvePath(path)).string())) {
        // Kept at the window's size, whatever the picture's.
        const Rect r = HasWindow() ? GetClientRect() : Rect{0, 0, 96, 96};
        m_thumbnail = picture.Scaled(std::max(1, r.right - r.left), std::max(1, r.bottom - r.top));
    }
    if (HasWindow())
        Invalidate();
    return true;
}

void StyleWindow::OnPaint(DrawContext& dc)
{
    const Rect r = GetClientRect();
    dc.FillRect(r, Rgb(128, 128, 128));
    if (!m_thumbnail.IsNull())
        dc.StretchBlit(r, m_thumbnail, {0, 0, m_thumbnail.Width(), m_thumbnail.Height()});
}

void StyleWindow::ChooseStyle(const std::wstring& path)
{
    SetStyle(path);
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MakeWParam(unsigned(GetDlgCtrlID()), 0), 0);
}
