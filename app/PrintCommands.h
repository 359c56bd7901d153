#pragma once

// The main frame's print and export commands: the plan on the printer, a view or a picture on
// the printer, the plan as a picture or a PDF, and the Project Material List.
class AppWin;

namespace print {
class Printer;
}

namespace PrintCommands {

bool Handles(int command);
// Runs the command; false when it is not one of these.
bool Run(AppWin& frame, int command);

} // namespace PrintCommands

// The application's default printer (its set-up as the user left it), or null without one.
print::Printer* AppDefaultPrinter();
