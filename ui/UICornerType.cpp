/*
 * Gives the shared toggle row its three toggles and numbers their values from 1 before showing the
 * first.
 */
#include "ui/UICornerType.h"

UICornerType::UICornerType(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params)
    : UIToggleRow(parentControl, propertyId, params, {42, 43, 44}, L"Error creating CornerType window")
{
    firstValue = 1;
    SetText(value, true, false);
}
