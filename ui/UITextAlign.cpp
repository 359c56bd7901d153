/*
 * A toggle row with three fixed icons, whose Enable switches the row window as well as its
 * children.
 */
#include "ui/UITextAlign.h"

UITextAlign::UITextAlign(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params)
    : UIToggleRow(parentControl, propertyId, params, {72, 73, 74}, L"Error creating TextAlign window")
{
    SetText(value, true, false);
}

void UITextAlign::Enable(bool enable)
{
    EnableWindow(enable);
    UIToggleRow::Enable(enable);
}
