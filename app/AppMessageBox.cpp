// Message boxes of App: string-table texts shown through the window layer.
#include "app/App.h"
#include "app/Splash.h"
#include "app/ProgramIdentity.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "platform/window/DialogScript.h"

namespace {

int ShowBox(std::wstring_view text, uint32_t type, WindowHandle owner, bool logged = false)
{
    // The splash stands topmost: a question must not hide behind it.
    Splash::Remove();
    // A console run or a test without a script has nobody to ask; the log keeps the question.
    if (!logged && !CanShowWindows() && !DialogScript::Active())
        App::Log("Message box not shown: %s", WideToUtf8(text).c_str());
    return ShowMessageBox(text, Product().Caption, type, owner);
}

} // namespace

int App::MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type, WindowHandle owner)
{
    if (ShuttingDown())
        return IDCANCEL;
    return ShowBox(FormatWithText(LoadStr(static_cast<uint32_t>(stringId)), argument), type, owner);
}

int App::MessageBoxText(std::wstring_view text, uint32_t type, WindowHandle owner)
{
    if (ShuttingDown())
        return IDCANCEL;
    return ShowBox(text, type, owner);
}

void App::ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner)
{
    if (ShuttingDown())
        return;
    const std::wstring text = FormatWithText(LoadStr(static_cast<uint32_t>(stringId)), argument);
    WriteLogLine(text);
    ShowBox(text, MB_OK | MB_ICONERROR, owner, true);
}

void App::ShowMessage(std::wstring_view text)
{
    MessageBoxText(text, MB_OK | MB_ICONINFORMATION);
}
