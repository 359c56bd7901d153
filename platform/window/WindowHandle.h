#pragma once

// A window as the rest of the program sees it: an opaque handle that only this layer turns back
// into its widget. A null handle means "no window"; operations that take an owner use the main
// window then (or none, before the main window exists).
struct NativeWindow;
using WindowHandle = NativeWindow*;

// The program's main frame window, the default owner of dialogs, message boxes and the
// clipboard. Null until the shell registers it.
WindowHandle MainWindow();
void SetMainWindow(WindowHandle window);

// True when a window system is running in this process (a Qt application object exists) and
// this is its thread, so that dialogs can be shown; false in console programs, in tests without
// one and on worker threads.
bool CanShowWindows();
// Starts the window system for this process when it is not running yet (the program's start-up,
// and tests that need real windows); false when no display can be used. StopWindowSystem ends
// what StartWindowSystem started.
bool StartWindowSystem();
void StopWindowSystem();
