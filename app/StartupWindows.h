#pragma once

// The greeting windows and checks that start-up, the frame loop and the frame's commands run:
// the graphics notice, the welcome menu, the about box, the update check and the automatic test.
#include <string>

class AppWin;

// Start-up after the window is shown: the graphics notice (weak or software device, until
// turned off), the welcome menu posted when no design was given and ShowIntro is on, the
// automatic test when asked for, and the weekly update check when enabled.
void RunStartupWindows();
// The graphics notice: shown while the profile's HWChecked is 0; unticking "Show this message at
// start up" and closing writes HWChecked = 1.
void ShowStartupMessage();
// A design kept when a run ended with unsaved changes (on a request from outside, or a fatal
// error) is noted for the next start, which offers to open it once.
void NoteKeptDesign(const std::wstring& path);
// Asks whether to open the noted design and opens it on Yes; true when it is the open design.
bool OfferKeptDesign();
// The welcome dialog, run modally over the frame: the chosen item (-1 none). Start-up installs
// it as the frame's welcome dialog, whose menu command loops over it.
int RunWelcomeDialog(AppWin& frame);
void ShowAboutBox(AppWin& frame);
// The frame loop's turn: the automatic test's step and the automatic update check's answer.
void StepStartupTasks();
