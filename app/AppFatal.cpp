// Fatal errors and the once-only prompt.
#include "app/App.h"
#include "app/Splash.h"
#include "app/AppProcess.h"
#include "app/AppProfile.h"
#include "app/AppState.h"
#include "app/AppWin.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "platform/window/MessageBox.h"
#include "ui/PromptOnceDlg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

bool g_reporting = false;

void EndWithMessage(const std::wstring* message)
{
    // A failure while the recovery copy is saved must not start a second report.
    if (g_reporting)
        return;
    g_reporting = true;
    const std::wstring text = message && !message->empty() ? *message : std::wstring(L"Terminating without message");
    App::WriteLogLine(text);
    App::FlushLog();
    std::fprintf(stderr, "Fatal error: %s\n", WideToUtf8(text).c_str());
    App::SaveRecoveryCopy();
    App::SetShuttingDown(true);
    Splash::Remove();
    // Task-modal boxes without owner: the main window may be what failed.
    if (message && !message->empty())
        ShowMessageBox(*message, LoadStr(6056), MB_TASKMODAL | MB_ICONERROR);
    const std::wstring& note = App::RecoveryNote();
    if (!note.empty()) {
        App::WriteLogLine(note);
        ShowMessageBox(note, LoadStr(6056), MB_TASKMODAL | MB_ICONWARNING);
    }
    App::CloseLogFile();
    g_reporting = false;
    // No shutdown step runs: the state that failed is not taken apart.
    ExitProcessNow(EXIT_FAILURE);
}

} // namespace

void App::FatalError(const char* format, ...)
{
    if (ShuttingDown())
        return;
    if (!format || !*format) {
        EndWithMessage(nullptr);
        return;
    }
    char message[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    const std::wstring text = Utf8ToWide(message);
    EndWithMessage(&text);
}

void App::FatalErrorRes(int stringId, std::wstring_view argument)
{
    if (ShuttingDown())
        return;
    // The filled text is the message as it stands: a percent sign in the argument stays one.
    std::wstring text = FormatWithText(LoadStr(static_cast<uint32_t>(stringId)), argument);
    if (text.size() > 4095)
        text.resize(4095);
    EndWithMessage(&text);
}

void App::PromptOnce(std::wstring_view title, std::wstring_view text, const char* key)
{
    if (ShuttingDown())
        return;
    if (AppProfile::GetInt("Settings", key, 1) != 1)
        return;
    PromptOnceDlg dialog{std::wstring(title), std::wstring(text)};
    dialog.DoModal(TheAppState().mainFrame.get());
    if (dialog.showAgain == 0)
        AppProfile::WriteInt("Settings", key, 0);
}
