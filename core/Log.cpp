/*
 * Formats messages and passes finished lines to the core host, or to standard error while none is
 * set. Only LogV tests the muted flag, so WriteLogLine still writes when muted.
 */
#include "core/Log.h"

#include "core/CoreHost.h"
#include "core/TextConv.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace {
std::atomic<bool> g_muted{false};
constexpr size_t kMaxMessage = 4095;
} // namespace

void SetLogMuted(bool on) { g_muted = on; }

void WriteLogLine(std::wstring_view text)
{
    // Asking an unset host would log that it was not set: here, that would never end.
    if (HostSlot<CoreHost>::IsSet()) {
        TheCoreHost().LogLine(text);
        return;
    }
    const std::string line = WideToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void LogV(const char* format, std::va_list args)
{
    if (g_muted)
        return;
    std::va_list copy;
    va_copy(copy, args);
    // Measuring uses up an argument list, so it runs on a copy and leaves args for the real print.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(needed > 0 ? static_cast<size_t>(needed) : 0, '\0');
    if (needed > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    std::wstring wide = Utf8ToWide(message);
    // Cutting after the conversion counts wide characters and cannot split a UTF-8 sequence.
    if (wide.size() > kMaxMessage)
        wide.resize(kMaxMessage);
    WriteLogLine(wide);
}

void Log(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    LogV(format, args);
    va_end(args);
}
