#pragma once

// The program's help: HTML pages beside the program ("help\sodwick\": the contents in
// "index.html", the index in "helpindex.html", the search in "search.html", topics in
// "topic_<n>.html"), shown by the user's browser; without them, the online help. Help and web
// addresses reach the desktop only as web addresses (http, https) or files that exist.
#include "ui/HelpPage.h"

#include <string>

class Wnd;

// Shows help: the help file when it exists, else the online help address.
void ShowHelpTopic(Wnd* window, int command, int argument);
// Opens a document: a help page chosen by the command beside an ".html" help file, any other
// file as it is. A file that does not exist or cannot be shown: message 9644 with its path.
void ShowHelpFile(Wnd* window, const std::wstring& path, int command, int argument);

// Hands an address or a full file path (the system's form) to the desktop: a web address to
// the browser, a file to its program. Nothing else is opened. On failure message 9644 with the
// address or path; false then.
bool OpenDocumentOrAddress(const std::wstring& target);

// How targets reach the desktop; tests install one that records them (null: the desktop's
// own tools). The opener answers whether a program took the target.
using DesktopOpener = bool (*)(const std::string& target, bool webAddress);
void SetDesktopOpener(DesktopOpener opener);
