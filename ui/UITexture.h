#pragma once

// A material or texture row: the texture's thumbnail and the texture options button. The value
// is the texture text; an adjustment part after "?" travels with the reports.
#include "ui/UIOptionsRow.h"

class UITexture : public UIOptionsRow
{
public:
    // style: the options button's style.
    UITexture(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
              const std::wstring& extra1, const std::wstring& extra2, int number, int style);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;

protected:
    // Runs the button's "Change..." while the button is enabled.
    void OnThumbnailClick() override;
    std::wstring GetValue(bool copyForm) override;
};
