// Fatal errors.
#include "app/App.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "platform/window/MessageBox.h"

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
    // Told in a box of its own, whatever else is open; nothing is shown where no window can be.
    if (message[0])
        ShowMessageBox(Utf8ToWide(message), LoadStr(6056), MB_TASKMODAL | MB_ICONERROR);
    std::exit(EXIT_FAILURE);
}
