#pragma once

// The number edit of a number row: an Edit that is also a UIControl (id 100). It keeps a value
// clamped to [minimum, maximum], shows it formatted in the user's units (FormatValue of kind and
// decimals), parses what the user types (ParseValue) and reports committed values to its row as
// OnControl(100, value formatted "%f", final). Committing happens on focus loss, Tab and Enter
// (which then move the focus on, FocusNext), and only when the text changed. An empty value
// (a multi-selection with differing values) shows an empty field and reports nothing.
#include "ui/Edit.h"
#include "ui/UIControl.h"

class UIFloatEdit : public Edit, public UIControl
{
public:
    static constexpr int kId = 100;

    // Makes the edit as a child of the row's window and registers it in the Tab order.
    UIFloatEdit(UIControl* row, int kind, float minimum, float maximum, int decimals);

    std::wstring GetText() override;
    void SetText(const std::wstring& text, bool isFinal, bool notify) override;
    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override { EnableWindow(enable); }
    bool IsEnabled() override { return IsWindowEnabled(); }
    bool IsFocusable() override { return true; }
    void SetFocus() override { Wnd::SetFocus(); }
    UiExtent Measure(int availableWidth) override;

    // Commits the typed text when it differs from the shown one.
    void Commit();

    int kind = 0;
    std::wstring shownText;
    float value = 0;
    float minimum = 0;
    float maximum = 0;
    int decimals = 0;

protected:
    bool OnChar(wchar_t ch) override;
    void OnSetFocus(Wnd* oldFocus) override;
    void OnKillFocus(Wnd* newFocus) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    // The focus came and the input of that moment is not handled yet (a click's press follows).
    bool focusJustCame = false;
    float Clamp(float x) const;
    // x within [minimum, maximum].
    float Bounded(double x) const;
};
