#pragma once

// A plant's names row: the common and the botanical name on two lines and a "..." button that
// opens the plant names dialog. The value is four lines: common name, botanical name and two
// alternative names the dialog offers.
#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>

class UIPlantNames : public Wnd, public UIControl
{
public:
    static constexpr int kButtonId = 1000;

    UIPlantNames(UIControl* parentControl, int propertyId, const std::wstring& value);
    ~UIPlantNames() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static commonName;
    Static botanicalName;
    Button button;

protected:
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;
    bool OnCommand(int commandId, int code) override;
};
