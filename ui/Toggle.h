#pragma once

// The program's toggle button: a push button that stays down while checked. Every click flips
// it, except that a checked toggle without canUncheck ignores clicks (radio-like rows). After a
// click it repaints and posts WM_COMMAND (control id) to the parent (OnToggled).
#include "platform/window/Wnd.h"

#include <memory>
#include <string>

class ToolTip;

class Toggle : public Wnd
{
public:
    Toggle(bool canUncheck, bool flatSelected);
    ~Toggle() override;

    bool Create(Wnd* parent, const Rect& rect, int id, const std::wstring& caption, unsigned style = kWndVisible);
    void SetCommand(int commandId);
    void SetChecked(bool on);

    bool hover = false; // holds the capture while the pointer is over it
    bool checked = false;
    bool canUncheck = true;
    int icon = -1;
    int checkedIcon = -1;     // -1: the same as icon
    bool flatSelected = false; // checked shows the selected face instead of the pressed one
    std::unique_ptr<ToolTip> tooltip;
    int helpTopic = 0;
    std::unique_ptr<DrawBitmap> image; // drawn centred through imageMask (or its own alpha)
    std::unique_ptr<DrawBitmap> imageMask;

protected:
    // After every state change by a click: repaint and post the command.
    virtual void OnToggled();
    void OnLButtonDown(unsigned flags, Point point) override;
    void OnMouseMove(unsigned flags, Point point) override;
    void OnCaptureChanged(Wnd* newCapture) override;
    bool PreTranslateMessage(WndMessage& message) override;
    // A button of its dialog: a tab stop that Space presses (BM_CLICK, as a click).
    unsigned OnGetDlgCode() override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void DrawItem(DrawContext& dc) override;
};
