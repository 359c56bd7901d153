#pragma once

// The program's log as every layer reaches it. Lines go to the core host's log (the program's
// log file); while logging is muted formatted messages are dropped. A line written before any
// core host is set goes to standard error: the host may not be asked then, and a start-up that
// fails that early must still say why.
#include <cstdarg>
#include <string_view>

// Set while the program is ending: formatted messages fall silent, finished lines do not.
void SetLogMuted(bool on);

// printf-style, UTF-8 format and arguments; the message is cut at 4095 characters.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogV(const char* format, std::va_list args) __attribute__((format(printf, 1, 0)));
// Writes one finished line without formatting it.
void WriteLogLine(std::wstring_view text);
