#pragma once

// A style row: the style's thumbnail; a click on it or command 100 chooses another style in
// the library browser.
#include "ui/UIResourceRow.h"

class UIStyle : public UIResourceRow
{
public:
    static constexpr int kBrowseCommand = 100;

    UIStyle(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
            const std::wstring& extra1, const std::wstring& extra2, int number);

    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    void BrowseStyle();

protected:
    void OnThumbnailClick() override { BrowseStyle(); }
    bool OnCommand(int commandId, int code) override;
};
