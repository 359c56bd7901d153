#pragma once

// Opening files with the user's programs through the desktop's own tools (xdg-open, xdg-mime),
// started directly, never through a command shell, so that a file name is only ever a file name.
#include <string>

namespace shell {

// Hands the file to the program the user has for it. False when none could be started for it:
// the tool is missing, or it ended reporting failure within a few seconds (a tool still running
// then has started a program, and is left to finish).
bool OpenWithDefaultProgram(const std::string& path);

// The desktop entry of the program that opens files of this file's type (such as
// "libreoffice-calc.desktop"); empty when there is none or the desktop cannot say.
std::string DefaultProgramFor(const std::string& path);

// Whether the text is a web page address the browser may be given: "http://" or "https://"
// (any letter case) and a host, in printable ASCII without blanks or quotes. A link in a text the
// program shows may come from anywhere: nothing else (files, other schemes) is ever opened.
bool IsWebAddress(const std::string& address);
// Opens a web page address in the user's browser; false (and nothing started) for anything
// IsWebAddress refuses or when no browser could be started. With a working folder the browser
// is started there, else in the program's current folder.
bool OpenWebAddress(const std::string& address, const std::string& workingFolder = {});

} // namespace shell
