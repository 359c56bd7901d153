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

    // Ends the program: logs the text, writes it to standard error and exits with code 1.
    static void FatalError(const char* format, ...) __attribute__((noreturn, format(printf, 1, 2)));
    // A graphics call failed with this result: device-loss codes restart the program once with
    // the open design saved; any other code ends it with the video-card message. Returns only
    // while such a restart is already under way.
    static void RestartAfterDeviceLoss(int32_t result);
    // The program folder holds the program's own source tree: shaders recompile when changed.
    static bool IsDevelopment();
    static void SetDevelopment(bool on);
    // Ids shared by render contexts and render targets.
    static int32_t NextId();
};
