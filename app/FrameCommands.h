#pragma once

// The main frame's file, layer, view, point-editing and dialog commands, apart from the frame
// itself: the frame asks Handles before it greys a command and hands it to Run.
#include <string>
#include <string_view>

class AppWin;

namespace FrameCommands {

// Whether a handler here carries the command out (its subsystem exists).
bool Handles(int command);
// Runs the command; false when it is not one of these.
bool Run(AppWin& frame, int command);

// A design without a file name of its own: an empty name, or the untitled name in any case.
bool IsUntitled(std::wstring_view path);
// The name Archive proposes: "_archive" appended to the file title unless the title holds it
// already (in any case); empty for an untitled design.
std::wstring ArchiveName(std::wstring_view path);

// The work of the file commands, also run by the welcome menu. Each answers whether it went
// through: false when a question or a dialog was cancelled, or the open or save failed.
bool NewDesign();
bool OpenDesign();
bool OpenSampleDesign();
bool SaveDesign();
bool SaveDesignAs();
bool ArchiveDesign();

} // namespace FrameCommands
