#pragma once

// Reading back what a test logged, whichever log it went to.
#include "core/TextConv.h"

#include <string>
#include <vector>

// The lines of a log text without their CR LF ends.
inline std::vector<std::wstring> SplitLogLines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (size_t start = 0, end; (end = text.find(L"\r\n", start)) != std::wstring::npos;
         start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

inline bool LogTextContains(const std::wstring& log, const std::string& text)
{
    return log.find(Utf8ToWide(text)) != std::wstring::npos;
}
