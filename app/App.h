#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The application object. Its program-wide services are reached through static operations so
// that every subsystem (and every test) can log without a running program.
class App
{
public:
    // Log file: UTF-16 LE with a byte-order mark, one "[Frame %u] hh:mm:ss text" line each.
    // appendAfterRecovery keeps an earlier run's lines (a restart after a device loss).
    static void OpenLogFile(bool appendAfterRecovery = false);
    static void CloseLogFile();
    static std::string LogFilePath();

    // printf-style, UTF-8 format and arguments; the message is cut at 4095 characters.
    static void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Writes one finished line without formatting it.
    static void WriteLogLine(std::wstring_view text);
    static void FlushLog();

    // Set once the program is ending: logging and message boxes fall silent.
    static bool ShuttingDown();
    static void SetShuttingDown(bool on);
    // While a walkthrough runs, lines are written unflushed.
    static void SetLogFlushSuspended(bool on);

    // The pool of shared texts: an equal text (exact comparison) keeps its index; an empty
    // text is 0. Indices stay valid for the whole run.
    static uint32_t InternString(std::wstring_view text);
    static std::wstring GetInternedString(uint32_t index);
};
