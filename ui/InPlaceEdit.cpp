/*
 * Runs a short edit session inside a parent window. Start resets the session's state before it
 * creates the control, OnChar filters the typed characters by mode, and Enter, Tab, Escape and the
 * loss of the focus all go through End. End reports with a synchronous message, so the parent can
 * read the text while it handles the message.
 */
#include "ui/InPlaceEdit.h"

#include "core/LocaleNumber.h"
#include "ui/Edit.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

bool InPlaceEdit::Start(Wnd* parent, const Rect& rect, int id, const std::wstring& text, int editMode)
{
    mode = editMode;
    startText = text;
    cancelled = ended = false;
    m_pressed = m_selectAllOnUp = false;
    if (!Create(parent, rect, id))
        return false;
    SetFont(UiFont());
    SetColors(UiColors().DlgTextColor, UiColors().EditBackColor, UiColors().EditBorderColor);
    SetLimitText(mode == kNumber ? 12 : 1024);
    SetWindowText(text);
    SetFocus();
    SetSelAll();
    return true;
}

bool InPlaceEdit::OnChar(wchar_t ch)
{
    if (ended)
        return true;
    if (ch == L'\t' || ch == L'\r' || ch == 0x1B) {
        End(ch == 0x1B);
        return true;
    }
    // Backspace and the Ctrl shortcuts arrive as characters below 0x20. They are reported as
    // unhandled and skip Grow.
    if (ch < 0x20)
        return false;
    if (mode == kFileName && Edit::IsRefusedTyped(ch)) {
        ShowBalloonTip(Edit::RefusedCharsText());
        return true;
    }
    if (mode == kNumber && GetNumericChars(true).find(ch) == std::wstring::npos)
        return true;
    ReplaceSel(std::wstring(1, ch));
    Grow();
    return true;
}

void InPlaceEdit::OnLButtonDown(unsigned flags, Point point)
{
    (void)flags, (void)point;
    m_pressed = true;
}

void InPlaceEdit::OnLButtonDblClk(unsigned flags, Point point)
{
    (void)flags, (void)point;
    // The edit places the caret or selects a word after this handler: the whole text is selected
    // again once the button is released.
    m_selectAllOnUp = !m_pressed;
    m_pressed = true;
}

void InPlaceEdit::OnLButtonUp(unsigned flags, Point point)
{
    (void)flags, (void)point;
    if (m_selectAllOnUp && !ended)
        SetSelAll();
    m_selectAllOnUp = false;
}

// Widens the edit and never narrows it. With left 10, right 110 and 130 pixels needed, a parent
// client area ending at 120 gives a right edge of 120.
void InPlaceEdit::Grow()
{
    const Rect rect = GetWindowRect();
    const int needed = TextWidth(GetWindowText()) + ScalePx(6);
    if (needed <= rect.Width())
        return;
    int right = rect.left + needed;
    if (Wnd* parent = GetParent())
        right = std::min(right, parent->GetClientRect().right);
    if (right > rect.right)
        MoveWindow({rect.left, rect.top, right, rect.bottom});
}

void InPlaceEdit::OnKillFocus(Wnd* newFocus)
{
    (void)newFocus;
    End(false);
}

void InPlaceEdit::End(bool escape)
{
    if (ended)
        return;
    // Set before the message goes out: if the parent's handler takes the focus away, OnKillFocus
    // calls End again and must find the session closed.
    ended = true;
    cancelled = escape || GetWindowText() == startText;
    if (Wnd* parent = GetParent())
        parent->SendMessage(kEndMessage, static_cast<uintptr_t>(GetDlgCtrlID()), cancelled ? 0 : 1);
}
