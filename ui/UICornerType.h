#pragma once

// The corner type row: three icon toggles for the values "1" to "3"; empty for a selection
// whose objects differ.
#include "ui/UIToggleRow.h"

class UICornerType : public UIToggleRow
{
public:
    UICornerType(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params);
};
