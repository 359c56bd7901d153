#pragma once

// A single-line text field: the base of the program's edit controls. Typing, selecting,
// clipboard keys and the caret are the window system's; the program's classes filter keys and
// characters in OnKeyDown and OnChar (answer true to drop them) and may take pasting over in
// OnPaste. The field has no frame of its own: SetColors gives its text, background and a
// one-pixel border colour.
#include "platform/window/Wnd.h"

class EditWnd : public Wnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, unsigned style = kWndVisible);

    // Selection as character positions (start <= end).
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    void SetSelAll() { SetSel(0, -1); }
    // Replaces the selection by the text (the caret moves after it).
    void ReplaceSel(std::wstring_view text);
    void SetLimitText(int limit);
    int GetLimitText() const;
    void SetColors(Color text, Color background, Color border);
    // A small note under the field (the platform's balloon tip); it goes away by itself.
    void ShowBalloonTip(std::wstring_view text);
    // The text of the last balloon tip (empty when none showed since the field was made).
    const std::wstring& LastBalloonTip() const { return m_balloon; }
    // The width of the text in the field's font.
    int TextWidth(std::wstring_view text) const;

protected:
    // A tab stop that keeps the characters and arrows it edits with; reached by Tab or as its
    // dialog's first focus it selects its whole text.
    unsigned OnGetDlgCode() override;
    // The colours SetColors gave move with the change: text and border as inks, the background as
    // a field's ground.
    void OnColorsChanged(const ColorChange& change) override;

private:
    std::wstring m_balloon;
    bool m_colored = false;
    Color m_textColor = 0, m_backColor = 0, m_borderColor = 0;
};
