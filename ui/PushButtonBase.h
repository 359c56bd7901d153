#pragma once

// What the program's push buttons and check boxes share: the mouse handling (hover tracking
// through the capture, press, drag out and back in, release), the optional rich tooltip with
// its help topic, and the click that posts WM_COMMAND (control id, code 0) to the parent.
// A press dragged outside and released there posts nothing.
#include "platform/window/Wnd.h"

#include <memory>
#include <string>

class ToolTip;

class PushButtonBase : public Wnd
{
public:
    PushButtonBase();
    ~PushButtonBase() override;

    // A child window with the caption, the dialog font and the id.
    bool Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style = kWndVisible);
    // Looks the command (or string id) up in the tooltip table: its help topic, and a tooltip
    // with its title and body when the body is not empty.
    void SetCommand(int commandId);

    bool captured = false; // holds the capture (hover tracking or a press)
    bool pressed = false;  // the left button went down on it and is held
    bool hot = false;      // the pointer is inside
    std::unique_ptr<ToolTip> tooltip;
    int helpTopic = 0;

    // The help request of the tooltip (WM_USER + 7) shows the help topic when a design is open.
    static constexpr unsigned kHelpRequest = 0x0400 + 7;

protected:
    // Runs for a completed click before the command is posted.
    virtual void PerformClick() {}
    // The dialog font; a second click arrives as a second press, never as a double click.
    void PreSubclassWindow() override;
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnLButtonUp(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    bool PreTranslateMessage(WndMessage& message) override;
    // A button of its dialog: a tab stop that Space presses (BM_CLICK, as a click).
    unsigned OnGetDlgCode() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
};
