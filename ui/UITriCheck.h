#pragma once

// Three check boxes forming a bit mask (first box bit 0); the value is the mask as a number.
#include "platform/window/Wnd.h"
#include "ui/Checkbox.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>

class UITriCheck : public Wnd, public UIControl
{
public:
    static constexpr int kFirstBoxId = 1000;

    // The params text: the caption, then the three box captions, comma-separated.
    UITriCheck(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& params);
    ~UITriCheck() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return label.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    Checkbox boxes[3];

protected:
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
