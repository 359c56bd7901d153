#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Texture;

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
    // Logs the message (or "Terminating without message"), flushes the log and ends the
    // program; returns at once when the program is already ending.
    static void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The default folders by folder kind (0 to 26), full paths with a trailing backslash, made
    // at start-up; kind 11 is the user data folder, 10 the custom-data folder below it.
    static constexpr int kFolderKinds = 27;
    static void InitDefaultFolders();
    static const std::wstring& DefaultFolders(int kind);
    // The profile key ("LastDir_...") of a folder kind; empty outside 0 to 26.
    static const std::wstring& FolderKeys(int kind);

    // Program time in milliseconds since start; never smaller than an earlier reading.
    static uint32_t GetMilliseconds();
    // Incremented by whoever needs a unique number, which then uses the new value.
    static inline uint32_t RunningCounter = 0;

    // The shared texture of a path; 0x20 keeps the CPU picture, 0x200 reloads an existing one.
    // Until the renderer's resource manager exists the request is only recorded.
    struct TextureRequest
    {
        std::wstring path;
        uint32_t flags;
    };
    static Texture* LoadTexture(const std::wstring& path, uint32_t flags = 0);
    static std::vector<TextureRequest>& TextureRequests();
};
