/*
 * Draws a separator line across the middle of its own small window, and takes no part in values or
 * enabling.
 */
#include "ui/UIDivider.h"

#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

UIDivider::UIDivider(UIControl* parentControl, int propertyId) : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, 0))
        TheUiHost().FatalError(L"Error creating divider window");
}

UIDivider::~UIDivider()
{
    DestroyWindow();
}

UiExtent UIDivider::Measure(int availableWidth)
{
    const int reach = BaseUnitsX(3, 4);
    // With a reach of 6 and 200 available, the line starts at -5, is 208 wide and ends at 203,
    // past the rows on both sides.
    return {1 - reach, 0, availableWidth + reach + 2, BaseUnitsY(4, 8)};
}

void UIDivider::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    const int y = client.Height() / 2;
    dc.Line(0, y, client.right, y, kLineColor);
}
