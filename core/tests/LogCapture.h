#pragma once

// The log of a test of its own, kept in memory, for tests that check what was (or was not)
// logged. Each line carries a short prefix, as the program's log lines carry their frame and
// time, so a test reads a line's message at its end.
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "core/tests/LogLines.h"

#include <string>
#include <vector>

// Kept in a namespace of its own: the program's tests have a capture of the same names that
// writes the program's log file, and one test binary may hold both.
namespace corelog {
namespace testlog {
inline std::wstring& Text()
{
    static std::wstring text;
    return text;
}
inline void Collect(std::wstring_view line)
{
    Text().append(L"[test] ").append(line).append(L"\r\n");
}
} // namespace testlog

// Everything logged since the capture began.
inline std::wstring ReadLogText() { return testlog::Text(); }

// The log's lines without their CR LF ends.
inline std::vector<std::wstring> LogLines() { return SplitLogLines(ReadLogText()); }

inline bool LogContains(const std::string& text) { return LogTextContains(ReadLogText(), text); }

// The capture takes the log lines of the core host in place for its lifetime.
class LogCapture : public CoreHostOverlay
{
public:
    LogCapture()
    {
        testlog::Text().clear();
        SetLogMuted(false);
    }

    void LogLine(std::wstring_view line) override { testlog::Collect(line); }
    std::wstring Text() const { return ReadLogText(); }
};
} // namespace corelog

using corelog::LogCapture;
using corelog::LogContains;
using corelog::LogLines;
using corelog::ReadLogText;
