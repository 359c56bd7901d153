#include "retoucher/FatalError.h"

#include "core/StringTable.h"
#include "core/TextConv.h"
#include "retoucher/App.h"
#include "retoucher/TextUtils.h"

#include <cstdio>
#include <cstdlib>

namespace retoucher {

namespace {

FatalErrorBox g_box = nullptr;

// App::Log is silent once closing is set, so the last line goes to the log and stderr here.
void WriteLastLine(const std::wstring& text)
{
    const std::string line = WideToUtf8(text);
    std::fprintf(stderr, "%s\n", line.c_str());
    WriteLogLine(LogFile(), text);
}

[[noreturn]] void EndProcess()
{
    // The window system's objects are alive here; running the static destructors under them
    // ends in a crash, so the process ends at once with its streams flushed.
    if (FILE* log = LogFile())
        std::fflush(log);
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

void SetFatalErrorBox(FatalErrorBox box)
{
    g_box = box;
}

void FatalError(const std::wstring& text)
{
    App* app = App::Get();
    // A second fatal error while the first one's box is up ends the process without a second box.
    if (app && app->closing)
        EndProcess();
    if (app)
        app->closing = true;
    if (text.empty()) {
        WriteLastLine(L"Terminating without message");
    } else {
        WriteLastLine(text);
        if (g_box)
            g_box(text, StringTable::Has(6001) ? LoadStr(6001) : std::wstring(L"Error"));
    }
    EndProcess();
}

} // namespace retoucher
