#include "ui/UICornerType.h"

#include <cwchar>

UICornerType::UICornerType(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params)
    : UIToggleRow(parentControl, propertyId, params, {42, 43, 44}, L"Error creating CornerType window")
{
    SetText(value, true, false);
}

std::wstring UICornerType::Normalise(const std::wstring& text) const
{
    return text.empty() ? text : std::to_wstring(std::wcstol(text.c_str(), nullptr, 10));
}

bool UICornerType::IsChecked(const std::wstring& text, int k) const
{
    return !text.empty() && std::wcstol(text.c_str(), nullptr, 10) == k + 1;
}

std::wstring UICornerType::ClickValue(int k) const
{
    return std::to_wstring(k + 1);
}
