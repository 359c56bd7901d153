#pragma once

// A log file of the test's own, and reading it back, for tests that check what was (or was not)
// logged.
#include "app/App.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "core/tests/LogLines.h"
#include "core/tests/TempFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The log file's bytes as they are on disk, byte-order mark included.
inline std::string ReadLogBytes()
{
    App::FlushLog();
    std::ifstream in(App::LogFilePath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline bool LogHasByteOrderMark()
{
    const std::string bytes = ReadLogBytes();
    return bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
}

// Everything in the log, without the byte-order mark.
inline std::wstring ReadLogText()
{
    const std::string bytes = ReadLogBytes();
    const size_t start = LogHasByteOrderMark() ? 2 : 0;
    std::u16string units((bytes.size() - start) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + start, units.size() * 2);
    return Utf16ToWide(units);
}

// The log's lines without their CR LF ends.
inline std::vector<std::wstring> LogLines() { return SplitLogLines(ReadLogText()); }

inline bool LogContains(const std::string& text) { return LogTextContains(ReadLogText(), text); }

// Core's log lines go to the program's log file, as the program's own host sends them, for the
// overlay's lifetime: for tests that open the log file themselves.
class ProgramLogLines : public CoreHostOverlay
{
public:
    void LogLine(std::wstring_view line) override { App::WriteLogLine(line); }
};

// A home and a log file of the test's own, which core's log lines reach.
class LogCapture : public ProgramLogLines
{
public:
    LogCapture()
    {
        m_home.UseAsHome();
        App::SetShuttingDown(false);
        App::OpenLogFile();
    }
    ~LogCapture() override { App::CloseLogFile(); }

    // Everything logged since the capture began.
    std::wstring Text() const { return ReadLogText(); }
    const TempFolder& Home() const { return m_home; }

private:
    TempFolder m_home;
};
