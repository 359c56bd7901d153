#pragma once

// Opening files with the user's programs through the desktop's own tools (xdg-open, xdg-mime),
// started directly, never through a command shell, so that a file name is only ever a file name.
#include <string>

namespace shell {

// Hands the file to the program the user has for it. False when none could be started for it:
// the tool is missing, or it ended reporting failure within a few seconds (a tool still running
// then has started a program, and is left to finish).
bool OpenWithDefaultProgram(const std::string& path);

// An address of the web ("http://" or "https://", any case) in one piece: no blanks or control
// characters.
bool IsWebAddress(const std::string& address);
// Hands a web address to the user's browser; anything but a web address is refused. False
// as for OpenWithDefaultProgram.
bool OpenWebAddress(const std::string& address);

// The desktop entry of the program that opens files of this file's type (such as
// "libreoffice-calc.desktop"); empty when there is none or the desktop cannot say.
std::string DefaultProgramFor(const std::string& path);

} // namespace shell
