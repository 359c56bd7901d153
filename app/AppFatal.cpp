// Fatal errors and message boxes.
#include "app/App.h"
#include "core/TextConv.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {
bool g_reportingFatal = false;
}

void App::FatalError(const char* format, ...)
{
    if (g_reportingFatal)
        return;
    g_reportingFatal = true;
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Log("%s", message);
    FlushLog();
    std::fprintf(stderr, "Fatal error: %s\n", message);
    std::exit(EXIT_FAILURE);
}

void App::MessageBoxRes(int stringId, std::wstring_view argument)
{
    Log("Message %d: %s", stringId, WideToUtf8(argument).c_str());
}

void App::ErrorBoxRes(int stringId, std::wstring_view argument)
{
    Log("Error message %d: %s", stringId, WideToUtf8(argument).c_str());
}

void App::ShowMessage(std::wstring_view text) { Log("Message: %s", WideToUtf8(text).c_str()); }
