/*
 * Runs a drop list whose value is an entry index. Values from the program and picks by the user
 * both go through SetText, which reads the leading number, reports a change and then stores it.
 * SetItems can refill the list later and reports nothing, even if the selection has to move.
 */
#include "ui/UIListBox.h"


#include <algorithm>
#include <cwctype>
#include <cwchar>

namespace {

constexpr wchar_t kHandlePrefix[] = L"#GDIHANDLE#";
// The terminating zero is not counted, which leaves 11 characters.
constexpr size_t kHandlePrefixLength = sizeof(kHandlePrefix) / sizeof(wchar_t) - 1;

// Choice texts built for pictured lists carry "#GDIHANDLE#<number>#" before the label. The
// number names a picture of the list's owner; no such pictures are registered, so the entry
// shows its label alone (a picture handed in beside the entries still shows).
std::wstring EntryLabel(const std::wstring& entry)
{
    if (entry.size() < kHandlePrefixLength)
        return entry;
    for (size_t i = 0; i < kHandlePrefixLength; ++i)
        if (static_cast<wchar_t>(std::towupper(entry[i])) != kHandlePrefix[i])
            return entry;
    // "#GDIHANDLE#12#Oak" gives "Oak"; without the closing "#" the label is empty. The prefix
    // matches in either case.
    const size_t end = entry.find(L'#', kHandlePrefixLength);
    return end == std::wstring::npos ? std::wstring() : entry.substr(end + 1);
}

} // namespace

UIListBox::UIListBox(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
                     const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps)
    : UIListRow(parentControl, propertyId, caption, L"Error creating listbox group window")
{
    list.Create(kWndVisible, {0, 0, 0, 0}, this, kListId);
    SetList(&list);
    // The entries go in before the value, so that its index has something to select.
    SetItems(entries, bitmaps);
    SetText(value, true, false);
}

UIListBox::~UIListBox()
{
    SetList(nullptr);
}

void UIListBox::SetItems(const std::vector<std::wstring>& entries, const std::vector<const DrawBitmap*>& bitmaps)
{
    list.ResetContent();
    list.widestWidth = 0;
    for (size_t i = 0; i < entries.size(); ++i)
        list.AddItem(EntryLabel(entries[i]), static_cast<int>(i), i < bitmaps.size() ? bitmaps[i] : nullptr);
    list.SetHorizontalExtent(list.widestWidth);
    list.SetDroppedWidth(list.widestWidth + ComboBox::BorderHeight() + ComboBox::ScrollBarWidth());
    // With 5 selected and three entries left this becomes 2; an empty list gives -1, no selection.
    selected = std::min(selected, static_cast<int>(entries.size()) - 1);
    list.SetCurSel(selected);
    list.Invalidate();
    Invalidate();
}

void UIListBox::SetText(const std::wstring& text, bool isFinal, bool notify)
{
    // "3;Oak" reads as 3 and is reported as plain "3".
    const int index = text.empty() ? -1 : static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
    if (index == selected)
        return;
    if (notify && parent)
        parent->OnControl(id, index < 0 ? std::wstring() : std::to_wstring(index), isFinal);
    selected = index;
    list.SetCurSel(selected);
}




bool UIListBox::OnCommand(int commandId, int code)
{
    if (commandId != kListId || code != CBN_SELCHANGE)
        return false;
    const int index = list.GetCurSel();
    // Joins index and label, as in "3;Oak"; SetText uses just the number.
    if (index >= 0)
        SetText(std::to_wstring(index) + L";" + list.GetLBText(index), true, true);
    return true;
}
