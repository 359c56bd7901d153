#pragma once

// The main frame window: a top-level window whose client area hosts the view. Closing it only
// records a request; the frame loop runs the close path between frames and destroys the frame.
#include "platform/window/Wnd.h"

#include <memory>

struct WindowPlacement;
class Viewport;

class AppWin : public Wnd
{
public:
    AppWin();
    ~AppWin() override;

    // Creates the frame hidden, at the stored placement's normal rectangle when one is stored
    // (kept on the screen and at least 200 pixels each way), with the view area in its client.
    bool Create();
    // Shows the frame with the show command (SW_ values) and activates it.
    void ActivateFrame(int showCommand);
    // The window the view draws into; null before Create. Making it makes the device when none
    // exists yet (on the window where the platform has GPU windows).
    Wnd* ViewArea() const;
    Viewport* GetViewport() const { return m_viewArea.get(); }
    bool HasView() const;
    // True while the frame places its child windows.
    bool IsLayingOut() const { return m_layoutGuard != 0; }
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

    std::unique_ptr<Viewport> m_viewArea;
    int m_layoutGuard = 0;
};
