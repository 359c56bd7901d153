#include "app/Help.h"

#include "app/App.h"
#include "app/ProgramIdentity.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/shell/DesktopOpen.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kNoViewerText = 9644; // "Could not find a program for viewing %s"
// Where help goes without the help pages: the maker's online help.
constexpr wchar_t kDefaultOnlineHelp[] = L"https://brackenfold.example/sodwick/help/";
constexpr wchar_t kIndexPage[] = L"helpindex.html";
constexpr wchar_t kSearchPage[] = L"search.html";

DesktopOpener g_opener = nullptr;

bool OpenOnDesktop(const std::string& target, bool webAddress)
{
    if (g_opener)
        return g_opener(target, webAddress);
    return webAddress ? shell::OpenWebAddress(target) : shell::OpenWithDefaultProgram(target);
}

bool IsFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::wstring FallbackHelpAddress()
{
    const std::wstring& online = Product().OnlineHelp;
    return online.empty() ? std::wstring(kDefaultOnlineHelp) : online;
}

bool IsHtml(const std::wstring& path)
{
    const std::wstring ext = SplitPath(path).ext;
    return EqualNoCase(ext, L".html") || EqualNoCase(ext, L".htm");
}

// The page of the help folder that answers the command: the contents unless the index or the
// topic's own page is there.
std::wstring HelpPage(const std::wstring& contents, int command, int argument)
{
    const std::wstring folder = GetFolderOfPath(contents);
    std::wstring page;
    if (command == kHelpIndex)
        page = folder + kIndexPage;
    else if (command == kHelpSearch)
        page = folder + kSearchPage;
    else if (command == kHelpContext)
        page = folder + L"topic_" + std::to_wstring(argument) + L".html";
    return !page.empty() && IsFile(NativePath(page)) ? page : contents;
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
    if (!opened)
        App::ErrorBoxRes(kNoViewerText, target);
    return opened;
}

void ShowHelpFile(Wnd* window, const std::wstring& path, int command, int argument)
{
    (void)window;
    const std::wstring full = ResolvePath(path);
    const std::wstring page = IsHtml(full) ? HelpPage(full, command, argument) : full;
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
