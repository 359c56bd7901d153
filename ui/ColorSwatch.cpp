#include "ui/ColorSwatch.h"

#include "platform/window/WindowMessages.h"
#include "ui/UiTheme.h"

bool ColorSwatch::Create(Wnd* parent, const Rect& rect, int id, Color color)
{
    m_color = color & 0x00FFFFFFu;
    return CreateChild(parent, rect, id);
}

void ColorSwatch::SetColor(Color color)
{
    m_color = color & 0x00FFFFFFu;
    Invalidate();
}

void ColorSwatch::DrawItem(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, m_color);
    dc.FrameRect(client, UiColors().EditBorderColor);
}

void ColorSwatch::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (Wnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, MakeWParam(static_cast<unsigned>(GetDlgCtrlID()), 0), 0);
}
