#pragma once

// The program's log as every layer reaches it. Lines go to the sink the program installs (its
// log file); until one is installed, and while logging is muted, they are dropped.
#include <cstdarg>
#include <string_view>

// Takes one finished line, without its line end.
using LogSink = void (*)(std::wstring_view line);
void SetLogSink(LogSink sink);

// Set while the program is ending: formatted messages fall silent, finished lines do not.
void SetLogMuted(bool on);

// printf-style, UTF-8 format and arguments; the message is cut at 4095 characters.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogV(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));
// Writes one finished line without formatting it.
void WriteLogLine(std::wstring_view text);
