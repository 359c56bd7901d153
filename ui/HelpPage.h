#pragma once

// A program's help as HTML pages in a folder of their own beside the program: the contents in
// "index.html" (the help file the program names), the index in "helpindex.html", the search in
// "search.html" and each topic in "topic_<n>.html". Both design programs and the picture editor
// keep their help this way.
#include <string>

// The help commands: 1 contents, 2 index, 3 search, 15 a topic.
constexpr int kHelpContents = 1;
constexpr int kHelpIndex = 2;
constexpr int kHelpSearch = 3;
constexpr int kHelpContext = 15;

// Whether the path names an HTML page (".html" or ".htm", in any case).
bool IsHtmlPage(const std::wstring& path);

// The page beside the contents page that answers the command: the index's, the search's or the
// topic's own page when it is there, else the contents.
std::wstring HelpPage(const std::wstring& contents, int command, int argument);
