#include "render/RulerOrigin.h"

#include "ui/UiTheme.h"

RulerOrigin::RulerOrigin(Wnd* parent, const Rect& rect)
{
    if (parent && parent->HasWindow())
        CreateChild(parent, rect, 0, kWndVisible);
}

void RulerOrigin::OnPaint(DrawContext& dc)
{
    const UiThemeColors& colours = UiColors();
    const Rect r = GetClientRect();
    dc.FillRect(r, colours.BackColor);
    dc.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, colours.DlgTextColor);
    dc.Line(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1, colours.DlgTextColor);
}
