#pragma once

// The button of texture values (a picture, a solid colour or a gradient): its menu changes,
// adjusts, edits, copies and pastes the value, which lives in the parent window. The parent
// answers two messages, both with whole texts (no length limit):
// - kGetValue (WM_USER + 11): wParam 0 asks for the value, 1 for its copy form (the value,
//   optionally followed by "?"-separated fields whose second is the style that made it);
//   lParam points to a std::wstring, empty when sent, that the parent fills.
// - kSetValue (WM_USER + 10): wParam 1 for a final value, 0 for a preview while a dialog is
//   open; lParam points to the new value (const std::wstring*).
// The library browser, the gradient and brightness dialogs and the picture editor are the
// program's (UiHost).
#include "ui/OptionsToggleButton.h"

#include <string>
#include <vector>

class TextureOptionsButton : public OptionsToggleButton
{
public:
    static constexpr unsigned kSetValue = 0x0400 + 10;
    static constexpr unsigned kGetValue = 0x0400 + 11;
    static constexpr int kToggleId = 106;
    enum Command { kPicture = 100, kSolidColor = 101, kGradient = 102, kBrightness = 103, kEditPicture = 104,
                   kChange = 105, kCopy = 108, kPaste = 109 };

    TextureOptionsButton(const std::wstring& folders, const std::wstring& browserText, int browserNumber, int style);
    ~TextureOptionsButton() override;

    bool Create(Wnd* parent, const Rect& rect);
    using OptionsToggleButton::Enable;
    using OptionsToggleButton::IsEnabled;
    std::wstring GetValue() const;
    // Builds the menu (kept as LastMenu), tracks it and runs the chosen command.
    void ShowMenu(Point screen);
    void OnShowMenu();
    void OnEdit();
    void OnPicture();
    void OnSolidColor();
    void OnGradient();
    void OnBrightness();
    void OnEditPicture();
    void OnCopy();
    // Pastes the clipboard's texture; false when it holds none.
    bool OnPaste() override;

    int style = 1;
    std::vector<std::wstring> folders;
    std::wstring browserText;
    int browserNumber = 0;

protected:
    // The toggle fills the window (zero sizes are ignored).
    using OptionsToggleButton::OnSize;
    bool OnCommand(int id, int code) override;

private:
    void Send(const std::wstring& value, bool isFinal);
    std::wstring CopyForm() const;
};
