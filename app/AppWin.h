#pragma once

// The main frame window: a top-level window whose client area hosts the view. Closing it only
// records a request; the frame loop runs the close path between frames and destroys the frame.
#include "platform/window/Wnd.h"

struct WindowPlacement;
class View;
class Viewport;

class AppWin : public Wnd
{
public:
    AppWin();
    ~AppWin() override;

    // Creates the frame hidden, at the stored placement's normal rectangle when one is stored
    // (kept on the screen and at least 200 pixels each way), with the program's view (its window
    // made here) over its client area.
    bool Create();
    // Shows the frame with the show command (SW_ values) and activates it.
    void ActivateFrame(int showCommand);
    // The view's window and the window it draws into; null before Create and once the view is
    // gone. Making them makes the device when none exists yet (on the window where the platform
    // has GPU windows).
    Wnd* ViewArea() const;
    Viewport* GetViewport() const;
    bool HasView() const;
    // True while the frame places its child windows.
    bool IsLayingOut() const { return m_layoutGuard != 0; }
    // Refreshes the frame for the current view and tool (after a view switch and the like): the
    // frame repaints what it shows of them.
    void UpdateUi();
    // The placement record of the frame now; false without a window.
    bool GetPlacement(WindowPlacement& placement) const;

    // The one main frame, or null.
    static AppWin* Current();

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnSize(int cx, int cy) override;
    // The window's close message: the request is handled by the frame loop.
    void OnClose();

private:
    void LayoutChildren();

    int m_layoutGuard = 0;
};
