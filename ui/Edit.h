#pragma once

// The program's themed edit: its own border and colours from the theme, and, when
// fileNameSafe, no characters that file names cannot hold, typed or pasted (a balloon tip names
// them when one is typed). Pasting drops line breaks and keeps to the text limit.
#include "platform/window/EditWnd.h"

#include <string>

class Edit : public EditWnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, unsigned style = kWndVisible);

    bool fileNameSafe = false;
    // A number field: only digits can be typed or pasted; a balloon tip says so when another
    // character is refused.
    bool digitsOnly = false;
    static std::wstring DigitsOnlyText();

    // Characters a typed file name refuses (NUL and Tab too), and those a pasted one loses.
    static bool IsRefusedTyped(wchar_t c);
    static bool IsRefusedPasted(wchar_t c);
    // The balloon text: "The following characters are not allowed here:" and the characters.
    static std::wstring RefusedCharsText();
    // The text pasting the clipboard text gives, from the current text and selection.
    static std::wstring PasteResult(const std::wstring& current, int selStart, int selEnd,
                                    std::wstring pasted, bool fileNameSafe, int limit, int* caret);

protected:
    // The dialog font and the theme colours.
    void PreSubclassWindow() override;
    bool OnChar(wchar_t ch) override;
    bool OnPaste() override;
    void OnEnable(bool enabled) override;
    void ApplyColors();
};
