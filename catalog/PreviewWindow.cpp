#include "catalog/PreviewWindow.h"

#include "core/TextCompare.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "render/ImagePixels.h"
#include "ui/UiTheme.h"

#include <algorithm>

bool PreviewWindow::Create(Wnd* parent, const Rect& rect, int id)
{
    const int side = std::max(std::min(rect.Width(), rect.Height()), 1);
    const int x = rect.left + (rect.Width() - side) / 2, y = rect.top + (rect.Height() - side) / 2;
    return CreateChild(parent, {x, y, x + side, y + side}, id, kWndVisible);
}

int PreviewWindow::SetResource(const std::wstring& name)
{
    if (EqualNoCase(name, resourceName))
        return 0;
    resourceName = name;
    Invalidate();
    return 1;
}

void PreviewWindow::DrawItem(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    if (!previewBitmap.IsNull()) {
        // The thumbnail keeps its aspect, centred.
        const float aspect = float(previewBitmap.Width()) / float(std::max(previewBitmap.Height(), 1));
        const Rect dest = FitAspect(aspect, client);
        const DrawBitmap shown = previewBitmap.Scaled(std::max(dest.Width(), 1), std::max(dest.Height(), 1));
        dc.Blit(dest.left, dest.top, shown, {0, 0, shown.Width(), shown.Height()});
    }
    dc.FrameRect(client, UiColors().DivLineColor, 1);
}

void PreviewWindow::OnLButtonDown(unsigned, Point)
{
    if (Wnd* parent = GetParent()) {
        const Rect client = GetClientRect();
        const Point at = parent->ScreenToClient(ClientToScreen(client.CenterPoint()));
        parent->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(at.x, at.y));
    }
}

void PreviewWindow::OnRButtonDown(unsigned, Point point)
{
    if (Wnd* parent = GetParent()) {
        const Point at = parent->ScreenToClient(ClientToScreen(point));
        parent->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(at.x, at.y));
    }
}
