#pragma once

// The font style row: four icon toggles, the value four characters, "2" for a style that is on
// and "1" for one that is off. A click reports only the clicked style ("0" elsewhere), so the
// panel changes that style alone over a selection.
#include "ui/UIToggleRow.h"

class UIFontStyle : public UIToggleRow
{
public:
    UIFontStyle(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params);

protected:
    std::wstring Normalise(const std::wstring& text) const override;
    bool IsChecked(const std::wstring& text, int k) const override;
    std::wstring ClickValue(int k) const override;
};
