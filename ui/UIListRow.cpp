/*
 * Builds the window and label that a drop list row stands on, then sizes and enables the list the
 * derived row hands over through SetList. The row holds a plain pointer to that list and does not
 * delete it; until SetList runs, the label alone is handled.
 */
#include "ui/UIListRow.h"

#include "ui/ComboBox.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

UIListRow::UIListRow(UIControl* parentControl, int propertyId, const std::wstring& caption, const wchar_t* failureText)
    : UIControl(propertyId, parentControl)
{
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        TheUiHost().FatalError(failureText);
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, caption);
}

UIListRow::~UIListRow()
{
    DestroyWindow();
}

void UIListRow::Enable(bool enable)
{
    EnableWindow(enable);
    if (list)
        list->EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIListRow::Measure(int availableWidth)
{
    // A row that is already taller keeps its height; the base units give the minimum.
    return {0, 0, availableWidth, std::max(BaseUnitsY(12, 8), GetClientRect().Height())};
}

void UIListRow::OnSize(int cx, int cy)
{
    (void)cy;
    // With left at 80 and cx at 100, the list spans 80 to 110, past the row's edge.
    const int left = BaseUnitsX(60, 4);
    const int height = BaseUnitsY(12, 8);
    label.MoveWindow({0, 0, left, height});
    // Never narrower than 30 pixels.
    if (list)
        list->MoveWindow({left, 0, left + std::max(30, cx - left), height});
}
