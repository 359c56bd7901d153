#pragma once

// A material or texture row: the texture's thumbnail and the texture options button. The value
// is the texture text; an adjustment part after "?" travels with the reports.
#include "ui/UIResourceRow.h"

#include <memory>

class TextureOptionsButton;

class UITexture : public UIResourceRow
{
public:
    // style: the options button's style.
    UITexture(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
              const std::wstring& extra1, const std::wstring& extra2, int number, int style);
    ~UITexture() override;

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;

    std::unique_ptr<TextureOptionsButton> options;

protected:
    Wnd* Options() override;
    void OnThumbnailClick() override;
    void OnRightClick(Point point) override;
    std::wstring GetValue(bool copyForm) override;
};
