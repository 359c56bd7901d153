/*
 * Turns a four-character text into toggle states and a click back into such a text.
 */
#include "ui/UIFontStyle.h"

UIFontStyle::UIFontStyle(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params)
    : UIToggleRow(parentControl, propertyId, params, {68, 69, 70, 71}, L"Error creating FontStyle window")
{
    SetText(value, true, false);
}

std::wstring UIFontStyle::Normalise(const std::wstring& text) const
{
    // Any other length reads as all four styles off, which keeps the indexing in IsChecked in
    // range.
    return text.size() == 4 ? text : L"1111";
}

bool UIFontStyle::IsChecked(const std::wstring& text, int k) const
{
    return text[static_cast<size_t>(k)] == L'2';
}

std::wstring UIFontStyle::ClickValue(int k) const
{
    // Toggle 2 just checked gives "0020"; unchecked, "0010".
    std::wstring value = L"0000";
    value[static_cast<size_t>(k)] = toggles[static_cast<size_t>(k)]->checked ? L'2' : L'1';
    return value;
}
