#pragma once

// Mouse and keyboard input made by a script (tests, automated runs) and delivered to the
// program's windows the way the window system delivers it: mouse events go to the window under
// the pointer, or to the window holding the capture; keys go to the window with the focus.
// While a ScriptedInput exists the cursor position is the script's and the program counts as
// the active application.
#include "platform/draw/DrawTypes.h"

#include <string_view>

class Wnd;

class ScriptedInput
{
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Points are in the client coordinates of the window given.
    void MoveTo(Wnd* wnd, Point point);
    void Press(Wnd* wnd, Point point);
    void Release(Wnd* wnd, Point point);
    void DoubleClick(Wnd* wnd, Point point);
    void RightPress(Wnd* wnd, Point point);
    void RightRelease(Wnd* wnd, Point point);
    void MiddlePress(Wnd* wnd, Point point);
    void MiddleRelease(Wnd* wnd, Point point);
    // Wheel notches at the point, positive away from the user.
    void Wheel(Wnd* wnd, Point point, int notches);
    // Move there, press and release.
    void Click(Wnd* wnd, Point point);

    // A key (virtual key code of WindowMessages.h) with the character it types, if any; with
    // Shift it types no character (shortcuts like Ctrl+Shift+Z).
    void Key(int vk, bool control = false, bool shift = false);
    // Only the press (held) or only the release of a key, without a character.
    void KeyDown(int vk);
    void KeyUp(int vk);
    // Types each character of the text.
    void Type(std::wstring_view text);
    void Paste() { Key('V', true); }

    // Whether the program counts as active (true by default while the script exists).
    void SetAppActive(bool active);

private:
    void Mouse(Wnd* wnd, Point point, int type, int button);
    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_middleDown = false;
};
