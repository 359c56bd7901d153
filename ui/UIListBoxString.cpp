#include "ui/UIListBoxString.h"

#include "core/TextCompare.h"
#include "platform/draw/DrawFont.h"
#include "ui/UiMetrics.h"
#include "ui/UiServices.h"
#include "ui/UiTheme.h"

#include <algorithm>

UIListBoxString::UIListBoxString(UIControl* parentControl, int propertyId, const std::wstring& value,
                                 const std::wstring& caption, const std::vector<std::wstring>& entries,
                                 const std::wstring& custom, bool productNames)
    : UIControl(propertyId, parentControl), customEntry(custom)
{
    const wchar_t* const failure = L"Error creating listbox group window";
    Wnd* parentWnd = parentControl ? parentControl->GetWnd() : nullptr;
    if (!CreateChild(parentWnd, {0, 0, 0, 0}, propertyId))
        UiFatalError(failure);
    SetBackgroundColor(UiColors().BackColor);
    label.textColor = UiColors().DlgTextColor;
    label.Create(this, {0, 0, 0, 0}, 0, caption);
    list.productNames = productNames;
    list.Create(kWndVisible | CBS_HASSTRINGS, {0, 0, 0, 0}, this, kListId);
    int widest = 0;
    for (const std::wstring& entry : entries) {
        const std::wstring shown =
            productNames && ComboBox::productDisplayText ? ComboBox::productDisplayText(entry) : entry;
        widest = std::max(widest, MeasureTextWidth(UiFont(), shown));
    }
    list.SetHorizontalExtent(widest);
    list.SetDroppedWidth(widest + 4 * ComboBox::EdgeWidth() + ComboBox::ScrollBarWidth());
    for (size_t i = 0; i < entries.size(); ++i)
        list.InsertString(static_cast<int>(i), entries[i]);
    if (!customEntry.empty())
        list.AddString(customEntry);
    SelectText(current);
    list.Invalidate();
    SetText(value, true, false);
}

UIListBoxString::~UIListBoxString()
{
    DestroyWindow();
}

void UIListBoxString::SelectText(const std::wstring& text)
{
    current = text;
    if (text.empty()) {
        list.SetCurSel(-1);
        list.SetDisplayText(L"");
        return;
    }
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i)
        if (EqualNoCase(list.GetLBText(i), text)) {
            list.SetCurSel(i);
            if (customEntry.empty() || i != count - 1)
                list.SetDisplayText(L"");
            return;
        }
    if (!customEntry.empty()) {
        list.SetCurSel(count - 1);
        list.SetDisplayText(text);
    } else {
        list.SetCurSel(-1);
    }
}

void UIListBoxString::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    if (EqualNoCase(text, current))
        return;
    SelectText(text);
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
}

void UIListBoxString::Enable(bool enable)
{
    EnableWindow(enable);
    list.EnableWindow(enable);
    label.EnableWindow(enable);
}

UiExtent UIListBoxString::Measure(int availableWidth)
{
    return {0, 0, availableWidth, std::max(BaseUnitsY(12, 8), GetClientRect().Height())};
}

void UIListBoxString::OnSize(int cx, int cy)
{
    (void)cy;
    const int left = BaseUnitsX(60, 4);
    const int height = BaseUnitsY(12, 8);
    label.MoveWindow({0, 0, left, height});
    const int width = cx - left <= 30 ? 30 : cx - left;
    list.MoveWindow({left, 0, left + width, height});
}

bool UIListBoxString::OnCommand(int commandId, int code)
{
    if (commandId != kListId || code != CBN_SELCHANGE)
        return false;
    const int index = list.GetCurSel();
    if (index >= 0)
        SetText(list.GetLBText(index), true, true);
    return true;
}
