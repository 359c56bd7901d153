#pragma once

// A one-line text row: a label and an edit typed in place. The panel's pushes show in the edit;
// what the user commits there is reported.
#include "platform/window/Wnd.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <memory>
#include <string>

class UIStringEdit;

class UIString : public Wnd, public UIControl
{
public:
    UIString(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption);
    ~UIString() override;

    Wnd* GetWnd() override { return this; }
    // Only pushes (notify false) change the row.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    // From the edit: the row keeps the text and reports a non-empty one.
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;
    void Enable(bool enable) override;
    bool IsEnabled() override { return IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    std::unique_ptr<UIStringEdit> edit;

protected:
    void OnSize(int cx, int cy) override;
};
