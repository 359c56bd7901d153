#pragma once

// A plan symbol row: the symbol's thumbnail and the picture options button, which only a
// picture symbol needs (a symbol file has no picture to adjust).
#include "ui/UIOptionsRow.h"

class UISymbol : public UIOptionsRow
{
public:
    UISymbol(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
             const std::wstring& extra1, const std::wstring& extra2, int number);

protected:
    // Values from the options button are always final.
    void OnSetValue(const std::wstring& text, bool isFinal) override;
};
