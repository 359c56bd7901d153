#include "ui/UIListBox.h"

#include "ui/UiMetrics.h"
#include "ui/UiServices.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cwchar>

UIListBox::UIListBox(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                     const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps)
    : UIControl(propertyId, parentControl)
{
    const wchar_t* const failure = L"Error creating listbox group window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        UiFatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, caption);
    list.Create(kWndVisible, {0, 0, 0, 0}, this, kListId);
    SetItems(entries, bitmaps);
    SetText(value, true, false);
}

UIListBox::~UIListBox()
{
    DestroyWindow();
}

void UIListBox::SetItems(const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps)
{
    list.ResetContent();
    list.widestWidth = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        list.AddItem(entries[i], static_cast<int>(i), i < bitmaps.size() ? bitmaps[i] : nullptr);
    list.SetHorizontalExtent(list.widestWidth);
    list.SetDroppedWidth(list.widestWidth + ComboBox::BorderHeight() + ComboBox::ScrollBarWidth());
    selected = std::min(selected, static_cast<int>(entries.size()) - 1);
    list.SetCurSel(selected);
    list.Invalidate();
    Invalidate();
}

void UIListBox::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    const int index = text.empty() ? -1 : static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    if (index == selected)
        return;
    if (notify && parent)
        parent->OnControl(id, index < 0 ? std::wstring() : std::to_wstring(index), isFinal);
    selected = index;
    list.SetCurSel(selected);
}

void UIListBox::Enable(bool enable)
{
    EnableWindow(enable);
    list.EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIListBox::Measure(int availableWidth)
{
    return {0, 0, availableWidth, std::max(BaseUnitsY(12, 8), GetClientRect().Height())};
}

void UIListBox::OnSize(int cx, int cy)
{
    (void)cy;
    const int left = BaseUnitsX(60, 4);
    const int height = BaseUnitsY(12, 8);
    label.MoveWindow({0, 0, left, height});
    const int width = cx - left <= 30 ? 30 : cx - left;
    list.MoveWindow({left, 0, left + width, height});
}

bool UIListBox::OnCommand(int commandId, int code)
{
    if (commandId != kListId || code != CBN_SELCHANGE)
        return false;
    const int index = list.GetCurSel();
    if (index >= 0)
        SetText(std::to_wstring(index) + L";" + list.GetLBText(index), true, true);
    return true;
}
