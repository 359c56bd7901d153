/*
 * Paints one numbered SVG icon over the interface's back colour. SetIcon keeps the number and
 * requests a repaint; OnPaint renders the picture anew at the client area's size.
 */
#include "plan/print/OrientationIcon.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "ui/SvgIcons.h"
#include "ui/UiTheme.h"

bool OrientationIcon::Create(Wnd* parent, const Rect& rect, int id, const std::wstring& text)
{
    (void)text;
    return CreateChild(parent, rect, id, kWndVisible);
}

void OrientationIcon::SetIcon(int icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    // The icon may be set before the window exists.
    if (HasWindow())
        Invalidate();
}

std::wstring OrientationIcon::IconPath(int icon) { return L"data\\ui\\icons\\" + std::to_wstring(icon) + L".svg"; }

void OrientationIcon::OnPaint(DrawContext& dc)
{
    const Rect r = GetClientRect();
    dc.FillRect(r, UiColors().BackColor);
    if (m_icon == 0 || r.IsEmpty())
        return;
    DrawBitmap picture(r.Width(), r.Height());
    // If rendering fails, the background filled above is what remains.
    if (picture.IsNull() || !RenderSvgToPixels(IconPath(m_icon), picture, {0, 0, r.Width(), r.Height()}))
        return;
    dc.AlphaBlend(0, 0, picture, {0, 0, r.Width(), r.Height()});
}
