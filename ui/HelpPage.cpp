/*
 * Maps a help command to a page in the contents page's folder and falls back to the contents page
 * when that file does not exist.
 */
#include "ui/HelpPage.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr wchar_t kIndexPage[] = L"helpindex.html";
constexpr wchar_t kSearchPage[] = L"search.html";

bool IsFile(const std::filesystem::path& path)
{
    // The error_code overload does not throw; a failed query counts as no file.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

bool IsHtmlPage(const std::wstring& path)
{
    const std::wstring ext = SplitPath(path).ext;
    return EqualNoCase(ext, L".html") || EqualNoCase(ext, L".htm");
}

std::wstring HelpPage(const std::wstring& contents, int command, int argument)
{
    // Names are appended directly, so the folder must end in its separator.
    const std::wstring folder = GetFolderOfPath(contents);
    std::wstring page;
    if (command == kHelpIndex)
        page = folder + kIndexPage;
    else if (command == kHelpSearch)
        page = folder + kSearchPage;
    else if (command == kHelpContext)
        page = folder + L"topic_" + std::to_wstring(argument) + L".html";
    // The page is still empty for kHelpContents and unknown commands, which therefore give the
    // contents.
    return !page.empty() && IsFile(NativePath(page)) ? page : contents;
}
