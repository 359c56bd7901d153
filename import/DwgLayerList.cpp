#include "import/DwgLayerList.h"

#include "platform/draw/DrawContext.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

DwgLayerList::DwgLayerList() : ReportList(ScalePx(18)) {}

void DwgLayerList::DrawCell(DrawContext& dc, int row, int column, const Rect& cell)
{
    const uintptr_t data = GetItemData(row);
    const bool hot = MouseInCell(row, column);
    if (column == 0) {
        dc.FillRect(cell, hot ? UiColors().SelTextBackColor : UiColors().EditBackColor);
        const int side = ScalePx(16);
        const Rect icon{cell.left + (cell.Width() - side) / 2, cell.top + (cell.Height() - side) / 2,
                        cell.left + (cell.Width() - side) / 2 + side, cell.top + (cell.Height() - side) / 2 + side};
        DrawUiIcon(dc, icon, kLayerIcon, (data & kHidden) != 0);
        return;
    }
    dc.FillRect(cell, UiColors().BackColor);
    const bool rowHot = (data & kHot) != 0;
    const int indent = data & kOwnFont ? 0 : ScalePx(8);
    Rect text{cell.left + indent, cell.top, cell.right, cell.bottom};
    if (rowHot)
        dc.FillRect(text, Rgb(0xDC, 0xDC, 0xDC));
    dc.SetTextColor(listText);
    dc.DrawText(GetItemText(row), text, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}
