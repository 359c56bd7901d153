#pragma once

// A request from outside to end the program (the session's logout, `kill`): SIGTERM and SIGINT.
// The signal handler only notes the request and writes a byte to a pipe the window system
// watches, so that a loop waiting for events wakes; the work is done there: menus and the
// window system's dialogs (message boxes, file and colour choosers) are cancelled, the
// program's own dialogs end their modal loops as cancelled and open no new ones, and the
// program's loop sees TerminationRequested and closes.

// Installs the handlers (once); the pipe is watched as soon as the window system runs.
void InstallTerminationSignals();
bool TerminationRequested();
// Called when the window system starts: watches the pipe from then on.
void WatchTerminationPipe();
