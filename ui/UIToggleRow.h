#pragma once

// What the toggle-set rows of a property panel share (corner type, curve point type, font
// style): a label and a few icon toggles, each with a one-line tip, whose checked states show
// the row's value text. The params text is the label and then one tip per toggle.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/Toggle.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>
#include <vector>

class UIToggleRow : public Wnd, public UIControl
{
public:
    static constexpr int kFirstToggleId = 1000;

    ~UIToggleRow() override;

    Wnd* GetWnd() override { return this; }
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return label.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    std::vector<std::unique_ptr<Toggle>> toggles;

protected:
    // Makes the row window (failure text), the label and one toggle per icon.
    UIToggleRow(UIControl* parentControl, int propertyId, const std::wstring& params, const std::vector<int>& icons,
                const wchar_t* failureText);
    // The value text as the row keeps it; by default a number, empty for a mixed selection.
    virtual std::wstring Normalise(const std::wstring& text) const;
    // Whether toggle k shows checked for the (normalised) text; by default when the number is
    // firstValue + k.
    virtual bool IsChecked(const std::wstring& text, int k) const;
    // The value a click on toggle k (already flipped) sets; by default firstValue + k.
    virtual std::wstring ClickValue(int k) const;
    // The number the first toggle stands for.
    int firstValue = 0;
    // Where the label and toggles sit.
    virtual int TogglesTop() const { return 0; }

    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
};
