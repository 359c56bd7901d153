#pragma once

// Message boxes: the type flags (buttons, icon, modality) and the numbers of the buttons that
// close a box, with the values the program's callers and stored choices use.
#include "platform/draw/DrawTypes.h"
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <string>
#include <string_view>

// Buttons (low four bits).
constexpr uint32_t MB_OK = 0x0;
constexpr uint32_t MB_OKCANCEL = 0x1;
constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
constexpr uint32_t MB_YESNOCANCEL = 0x3;
constexpr uint32_t MB_YESNO = 0x4;
constexpr uint32_t MB_RETRYCANCEL = 0x5;
constexpr uint32_t MB_TYPEMASK = 0xF;
// Icons.
constexpr uint32_t MB_ICONERROR = 0x10;
constexpr uint32_t MB_ICONQUESTION = 0x20;
constexpr uint32_t MB_ICONWARNING = 0x30;
constexpr uint32_t MB_ICONINFORMATION = 0x40;
constexpr uint32_t MB_ICONMASK = 0xF0;
// Second or third button is the default one.
constexpr uint32_t MB_DEFBUTTON2 = 0x100;
constexpr uint32_t MB_DEFBUTTON3 = 0x200;
// Modal for the whole program rather than for the owner alone.
constexpr uint32_t MB_TASKMODAL = 0x2000;

// Buttons that close a box.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and returns the button that closed it. Scripted (DialogScript) it answers
// from the script; without a window system it shows nothing and gives NoWindowAnswer. A box
// given no caption takes the program's (SetMessageBoxCaption).
int ShowMessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type,
                   WindowHandle owner = nullptr);

// As ShowMessageBox, with a check box under the text (checkText) that starts as *checked and
// leaves its state there when the box closes, whichever button closed it. Scripted, the
// check box takes the script's next check answer (unchanged when none is queued).
int ShowMessageBoxWithCheck(std::wstring_view text, std::wstring_view caption, uint32_t type,
                            std::wstring_view checkText, bool* checked, WindowHandle owner = nullptr);

// The caption of every box shown without one of its own: the program's name, which its start-up
// gives. Without it the window system would title the box with the executable's name.
void SetMessageBoxCaption(std::wstring_view caption);
// The caption a box shown with this one is titled with.
std::wstring MessageBoxCaption(std::wstring_view caption);

// The colours every box is drawn in from then on: its text (and, disabled, that of a dimmed
// button), its ground and the ground of a field. The program gives its colour scheme's, so that
// a box stands in the scheme as its own dialogs do; until then the window system's colours.
struct MessageBoxColors
{
    Color text, disabledText, ground, field;
};
void SetMessageBoxColors(const MessageBoxColors& colors);

// The answer of a box nobody can see: the button that closing it would give (Cancel where there
// is one, No for a Yes/No question, else the first button).
int NoWindowAnswer(uint32_t type);
