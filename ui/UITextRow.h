#pragma once

// What the text rows edited in a dialog share (plain and rich text): a label, a framed preview
// of the text's first line and a "..." button; the button or a click in the preview opens the
// row's dialog.
#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/Static.h"
#include "ui/UIControl.h"

#include <string>

class UITextRow : public Wnd, public UIControl
{
public:
    static constexpr int kButtonId = 100;

    ~UITextRow() override;

    // The first 299 characters; from the first line feed on, "..." instead.
    static std::wstring PreviewText(const std::wstring& text);

    Wnd* GetWnd() override { return this; }
    void Enable(bool enable) override;
    bool IsEnabled() override { return preview.IsWindowEnabled(); }
    UiExtent Measure(int availableWidth) override;

    Static label;
    Static preview;
    Button button;
    std::wstring stored;

protected:
    UITextRow(UIControl* parentControl, int propertyId, const std::wstring& value, const std::wstring& caption,
              const wchar_t* failureText);
    // Runs the row's dialog.
    virtual void EditText() = 0;
    void OnSize(int cx, int cy) override;
    bool OnCommand(int commandId, int code) override;
    bool PreTranslateMessage(WndMessage& message) override;
};
