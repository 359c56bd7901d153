/*
 * Opens help pages, documents and web addresses through the desktop. A topic request goes to the
 * product's help file if it exists, otherwise to an online address; both ways end in
 * OpenDocumentOrAddress, which passes on web addresses and existing files and reports a failure in
 * a message box. The opener is one program-wide pointer, so one set through SetDesktopOpener takes
 * the requests that follow.
 */
#include "app/Help.h"

#include "app/App.h"
#include "app/ProgramIdentity.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/DesktopOpen.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kNoViewerText = 9644; // "Could not find a program for viewing %s"
// Where help goes without the help pages: the maker's online help.
constexpr wchar_t kDefaultOnlineHelp[] = L"https://brackenfold.example/sodwick/help/";

DesktopOpener g_opener = nullptr;

bool OpenOnDesktop(const std::string& target, bool webAddress)
{
    if (g_opener)
        return g_opener(target, webAddress);
    return webAddress ? shell::OpenWebAddress(target) : shell::OpenWithDefaultProgram(target);
}

bool IsFile(const std::filesystem::path& path)
{
    // With the error code, a path that cannot be queried counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::wstring FallbackHelpAddress()
{
    const std::wstring& online = Product().OnlineHelp;
    return online.empty() ? std::wstring(kDefaultOnlineHelp) : online;
}

} // namespace

void SetDesktopOpener(DesktopOpener opener) { g_opener = opener; }

bool OpenDocumentOrAddress(const std::wstring& target)
{
    const std::string text = WideToUtf8(target);
    bool opened = false;
    if (shell::IsWebAddress(text))
        opened = OpenOnDesktop(text, true);
    else if (!text.empty() && text.front() == '/' && IsFile(text))
        opened = OpenOnDesktop(text, false);
    // Also reached when the target was refused and no opener was asked, so an empty target shows
    // the message too.
    if (!opened)
        App::ErrorBoxRes(kNoViewerText, target);
    return opened;
}

void ShowHelpFile(Wnd* window, const std::wstring& path, int command, int argument)
{
    (void)window;
    const std::wstring full = ResolvePath(path);
    const std::wstring page = IsHtmlPage(full) ? HelpPage(full, command, argument) : full;
    // The path must be in native form by here, since a file is accepted only when its path starts
    // with "/".
    OpenDocumentOrAddress(Utf8ToWide(NativePath(page).string()));
}

void ShowHelpTopic(Wnd* window, int command, int argument)
{
    // Looked for at every request: help deleted after start-up falls back as well.
    const std::wstring& helpFile = Product().HelpFile;
    if (!helpFile.empty() && IsFile(NativePath(helpFile))) {
        ShowHelpFile(window, helpFile, command, argument);
        return;
    }
    OpenDocumentOrAddress(FallbackHelpAddress());
}
