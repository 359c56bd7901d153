/*
 * Runs a drop list whose value is the chosen text itself. SelectText looks the text up without
 * regard to case and, given a custom entry, falls back on that entry for unknown texts. SetText
 * skips an unchanged text, selects, then reports, and user picks from OnCommand take the same
 * path.
 */
#include "ui/UIListBoxString.h"

#include "core/TextCompare.h"
#include "platform/draw/DrawFont.h"
#include "ui/UiHost.h"
#include "ui/UiMetrics.h"

#include <algorithm>

UIListBoxString::UIListBoxString(UIControl* parentControl, int propertyId, const std::wstring& value,
                                 const std::wstring& caption, const std::vector<std::wstring>& entries,
                                 const std::wstring& custom, bool productNames)
    : UIListRow(parentControl, propertyId, caption, L"Error creating listbox group window"), customEntry(custom)
{
    list.productNames = productNames;
    list.Create(kWndVisible | CBS_HASSTRINGS, {0, 0, 0, 0}, this, kListId);
    SetList(&list);
    int widest = 0;
    for (const std::wstring& entry : entries) {
        const std::wstring shown =
            productNames ? TheUiHost().ProductDisplayText(entry) : entry;
        widest = std::max(widest, MeasureTextWidth(UiFont(), shown));
    }
    list.SetHorizontalExtent(widest);
    list.SetDroppedWidth(widest + 4 * ComboBox::EdgeWidth() + ComboBox::ScrollBarWidth());
    // The entries are stored as given, even where the width was measured on their display text,
    // because the stored text is what gets compared and reported.
    for (size_t i = 0; i < entries.size(); ++i)
        list.InsertString(static_cast<int>(i), entries[i]);
    // Has to be added last: SelectText takes index count - 1 for the custom entry.
    if (!customEntry.empty())
        list.AddString(customEntry);
    // current is still empty, so this clears the selection; an empty value then returns early from
    // SetText with the list already right.
    SelectText(current);
    list.Invalidate();
    SetText(value, true, false);
}

UIListBoxString::~UIListBoxString()
{
    SetList(nullptr);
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
            // A match on the custom entry itself leaves the display text as it was.
            if (customEntry.empty() || i != count - 1)
                list.SetDisplayText(L"");
            return;
        }
    if (!customEntry.empty()) {
        list.SetCurSel(count - 1);
        list.SetDisplayText(text);
    } else {
        // Nothing is selected for an unknown text, yet current keeps it.
        list.SetCurSel(-1);
    }
}

void UIListBoxString::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // A text differing just in letter case counts as unchanged and is not stored.
    if (EqualNoCase(text, current))
        return;
    SelectText(text);
    if (notify && parent)
        parent->OnControl(id, text, isFinal);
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
