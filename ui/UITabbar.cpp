/*
 * Wraps a tab strip in a row and draws the dividing line that the tabs stand on. A chosen tab
 * arrives in OnCommand, which tells the parent only that this row changed; the selection itself
 * stays in tabs.
 */
#include "ui/UITabbar.h"

#include "core/Caption.h"
#include "ui/Tabbar.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

UITabbar::UITabbar(UIControl* parentControl, int propertyId, const std::vector<int>& commands)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId, 0))
        TheUiHost().FatalError(L"Error creating UITabbar window");
    SetBackgroundColor(UiColors().BackColor);
    std::vector<Tabbar::Tab> list;
    for (int command : commands)
        list.push_back({command, GetCommandText(0, static_cast<uint32_t>(command))});
    tabs = std::make_unique<Tabbar>(this, 0, list, Rect{0, 0, 0, 0}, false);
    tabs->ShowWindow(true);
    ShowWindow(true);
}

UITabbar::~UITabbar()
{
    tabs.reset();
    DestroyWindow();
}

void UITabbar::Enable(bool enable)
{
    EnableWindow(enable);
    tabs->EnableWindow(enable);
}

UiExtent UITabbar::Measure(int availableWidth)
{
    return {1 - BaseUnitsX(6, 4), 0, 3 * BaseUnitX() + availableWidth - 2, 2 * BaseUnitY() + 1};
}

void UITabbar::OnSize(int cx, int cy)
{
    if (!tabs)
        return;
    // Undoes the left shift from Measure except for one pixel: if BaseUnitsX(6, 4) is 12, the row
    // starts at -11 and the strip at 10 within it.
    const int x = BaseUnitsX(6, 4) - 2;
    tabs->MoveWindow({x, 0, cx, cy - 1});
}

void UITabbar::OnPaint(DrawContext& dc)
{
    const Rect client = GetClientRect();
    dc.FillRect(client, UiColors().BackColor);
    int left = 0, right = 0;
    tabs->GetSelectedExtent(left, right);
    const Color line = UiColors().DivLineColor;
    const int y = client.bottom - 2;
    // The line stays open under the selected tab, which stands on it.
    dc.Line(0, y, BaseUnitsX(6, 4) - 1 + left, y, line);
    // The selected extent is relative to the strip, so its offset is added. With 12 as above and a
    // tab from 0 to 50, the tab spans 10 to 60 in the row; the line stops at 11 and resumes at 59.
    dc.Line(right + BaseUnitsX(6, 4) - 3, y, client.right, y, line);
}

bool UITabbar::OnCommand(int commandId, int code)
{
    // Other codes are not a choice of tab and stay unhandled, as do commands that belong to no
    // tab.
    if (code != 0)
        return false;
    for (const Tabbar::Tab& tab : tabs->Tabs())
        if (tab.command == commandId) {
            if (parent)
                parent->OnControlChanged(id);
            return true;
        }
    return false;
}
