#pragma once

// A light profile row: the profile's thumbnail and the picture options button, which only a
// picture needs (an IES profile has nothing to adjust). The value is the profile's name.
#include "ui/UIResourceRow.h"

#include <memory>
#include <vector>

class TextureOptionsButton;

class UIIes : public UIResourceRow
{
public:
    UIIes(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
          const std::wstring& extra1, const std::wstring& extra2, int number);
    ~UIIes() override;

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;

    std::unique_ptr<TextureOptionsButton> options;
    std::vector<std::wstring> allowedKinds;

protected:
    Wnd* Options() override;
    void OnThumbnailClick() override;
    void OnRightClick(Point point) override;
};
