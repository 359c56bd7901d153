#pragma once

// The text alignment row: three toggles, left, centre and right; the value is 0, 1 or 2, empty
// for a selection that differs.
#include "ui/UIToggleRow.h"

class UITextAlign : public UIToggleRow
{
public:
    // params: the caption, then the three toggles' tips, comma-separated.
    UITextAlign(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params);

    void Enable(bool enable) override;
};
