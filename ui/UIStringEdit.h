#pragma once

// The edit of a text row (id 100): it keeps the committed text and reports a changed text to
// its row on focus loss, Tab and Enter (the last two then move the focus on). A field cleared
// by the user reports "\n", since an empty text never reaches the panel.
#include "ui/Edit.h"
#include "ui/UIControl.h"

#include <string>

class UIStringEdit : public Edit, public UIControl
{
public:
    static constexpr int kId = 100;

    // Made as a child of the row's window with the value, and put in the Tab order.
    UIStringEdit(UIControl* row, const std::wstring& value);
    ~UIStringEdit() override;

    Wnd* GetWnd() override { return this; }
    // A non-empty text becomes the committed and shown text (reported with notify); an empty
    // one clears both and reports nothing.
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    bool IsFocusable() override { return true; }
    void SetFocus() override { Wnd::SetFocus(); }
    UiExtent Measure(int availableWidth) override;

    // Reports the window text when it differs from the committed text.
    void Commit();

    std::wstring committed;

protected:
    bool OnChar(wchar_t ch) override;
    void OnKillFocus(Wnd* newFocus) override;
};
