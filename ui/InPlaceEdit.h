#pragma once

// A temporary edit over a cell of a list, to rename or change an entry. It grows while the user
// types, ends on Enter, Tab, Escape or the loss of the focus, and then sends kEndMessage to its
// parent once: wParam the control id, lParam 1 when the text was accepted, 0 when the edit was
// cancelled (Escape) or the text did not change. The parent then reads the text.
#include "platform/window/EditWnd.h"

#include <string>

class InPlaceEdit : public EditWnd
{
public:
    static constexpr unsigned kEndMessage = 0x0400 + 6;
    enum Mode { kAnyText = 0, kFileName = 1, kNumber = 2 };

    // Creates the edit over the rectangle with the text selected and the focus; the text is
    // limited to 12 characters for numbers and 1024 otherwise.
    bool Start(Wnd* parent, const Rect& rect, int id, const std::wstring& text, int mode);

    int mode = kAnyText;
    bool cancelled = false;
    bool ended = false;
    std::wstring startText;

protected:
    bool OnChar(wchar_t ch) override;
    void OnKillFocus(Wnd* newFocus) override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnLButtonDblClk(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;

private:
    void End(bool escape);
    void Grow();

    // The edit opened on the first press of a double click gets its second half: the text stays
    // selected whole, as it opened, rather than a word of it being selected.
    bool m_pressed = false;
    bool m_selectAllOnUp = false;
};
