// The recent-file list of the File menu, kept in the profile as the framework keeps it.
#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "app/FrameTables.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "platform/window/Menu.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kSection = "Recent File List";
// A longer value is no path this program wrote; it is left out rather than shown.
constexpr size_t kMaxPathLength = 4096;

std::vector<std::wstring> g_files;

std::string Key(int index) { return "File" + std::to_string(index + 1); }

constexpr uint32_t kFirstRecentCommand = 57616;

bool IsRecentCommand(uint32_t command)
{
    return command >= kFirstRecentCommand && command < kFirstRecentCommand + uint32_t(App::kRecentFiles);
}

// The text of the command's item in the menu table; empty when it has none.
std::wstring_view TableText(const FrameTables::MenuDef& menu, int command)
{
    for (const FrameTables::MenuDef& item : menu.items) {
        if (item.command == command && !item.popup)
            return item.text;
        if (const std::wstring_view text = TableText(item, command); !text.empty())
            return text;
    }
    return {};
}

// "&1 path": the item's number is its key; an ampersand of the path stays one.
std::wstring RecentItemText(size_t index, const std::wstring& path)
{
    std::wstring text = L"&" + std::to_wstring(index + 1) + L" ";
    for (wchar_t c : ShownPath(path)) {
        if (c == L'&')
            text += L'&';
        text += c;
    }
    return text;
}

void ShowInMenu()
{
    if (AppWin* frame = AppWin::Current())
        frame->UpdateRecentFileMenu();
}

} // namespace

void App::LoadRecentFileList()
{
    g_files.clear();
    AppProfile::ReadBatch batch;
    for (int i = 0; i < kRecentFiles; ++i) {
        const std::wstring path = AppProfile::GetString(kSection, Key(i));
        if (path.empty() || path.size() > kMaxPathLength)
            continue;
        const bool listed = std::any_of(g_files.begin(), g_files.end(),
                                        [&](const std::wstring& file) { return EqualNoCase(file, path); });
        if (!listed)
            g_files.push_back(path);
    }
    ShowInMenu();
}

void App::AddToRecentFileList(const std::wstring& path)
{
    if (path.empty() || path.size() > kMaxPathLength)
        return;
    std::erase_if(g_files, [&](const std::wstring& file) { return EqualNoCase(file, path); });
    g_files.insert(g_files.begin(), path);
    if (g_files.size() > size_t(kRecentFiles))
        g_files.resize(size_t(kRecentFiles));
    // Written at once: a run that ends without its shutdown keeps the list too. Keys past the
    // list are emptied, so that no entry of an older list comes back.
    bool written = true;
    for (int i = 0; i < kRecentFiles; ++i)
        written = AppProfile::WriteString(kSection, Key(i), size_t(i) < g_files.size() ? g_files[size_t(i)] : L"") &&
                  written;
    if (!written)
        Log("Error writing the recent file list");
    ShowInMenu();
}

const std::vector<std::wstring>& App::RecentFiles() { return g_files; }

void AppWin::UpdateRecentFileMenu()
{
    MenuHandle file = FindMenuHolding(m_mainMenu, kFirstRecentCommand);
    if (!file)
        return;
    int position = 0;
    while (position < GetMenuItemCount(file) && GetMenuItemId(file, position) != kFirstRecentCommand)
        ++position;
    while (position < GetMenuItemCount(file) && IsRecentCommand(GetMenuItemId(file, position)))
        DeleteMenuItem(file, position);
    const std::vector<std::wstring>& files = App::RecentFiles();
    for (size_t i = 0; i < files.size(); ++i)
        InsertMenuItem(file, position + int(i), kFirstRecentCommand + uint32_t(i), RecentItemText(i, files[i]));
    if (files.empty()) {
        // The table's greyed placeholder while nothing was opened.
        InsertMenuItem(file, position, kFirstRecentCommand, TableText(FrameTables::MainMenu(), kFirstRecentCommand));
        EnableMenuItem(file, kFirstRecentCommand, false);
    }
}
