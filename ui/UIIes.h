#pragma once

// A light profile row: the profile's thumbnail and the picture options button, which only a
// picture needs (an IES profile has nothing to adjust). The value is the profile's name.
#include "ui/UIOptionsRow.h"

#include <vector>

class UIIes : public UIOptionsRow
{
public:
    UIIes(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
          const std::wstring& extra1, const std::wstring& extra2, int number);

    std::vector<std::wstring> allowedKinds;
};
