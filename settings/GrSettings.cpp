#include "settings/GrSettings.h"

#include "core/StringTable.h"
#include "document/FileDialogs.h"
#include "document/KeyValueFile.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "ui/UiHost.h"
#include "document/PathUtils.h"

#include <algorithm>

namespace {

constexpr int kFolderGraphicsSettings = 26;

} // namespace

GrSettings::GrSettings(Wnd* parent)
    : SettingsTabHost(440, 540, L"Graphics Settings",
                      {{10373, &effects}, {10402, &colors}, {10403, &renderOptions}})
{
    (void)parent;
    noPageHelpTopic = 1535;
    tabProfileKey = "GrSettingsTab";
    marksModified = true;
}

GrSettings::~GrSettings()
{
    DestroyWindow();
}

GrSettingsPage* GrSettings::GrPage(int index) const
{
    return static_cast<GrSettingsPage*>(Page(index));
}

bool GrSettings::OnInitDialog()
{
    current = std::clamp(TheUiHost().ProfileInt("Settings", "GrSettingsTab", 0), 0, 2);
    return SettingsTabHost::OnInitDialog();
}

void GrSettings::AddButtons()
{
    const int h = DialogHeight();
    m_options.Create(this, {6, h - 32, 100, h - 9}, kOptions,
                     std::wstring(L"Options  ") + wchar_t(0xFF) + L"5");
}

bool GrSettings::OnCommand(int id, int code)
{
    switch (id) {
    case kOptions:
        ShowOptionsMenu();
        return true;
    case kResetPage:
        OnResetPage();
        return true;
    case kResetAll:
        OnResetAll();
        return true;
    case kSavePage:
    case kSaveAll:
        OnSavePresets(id == kSaveAll);
        return true;
    case kLoadPage:
    case kLoadAll:
        OnLoadPresets(id == kLoadAll);
        return true;
    default:
        return SettingsTabHost::OnCommand(id, code);
    }
}

void GrSettings::ShowOptionsMenu()
{
    m_options.SetChecked(true);
    MenuHandle menu = CreatePopupMenu();
    AppendMenuItem(menu, kSavePage, L"Save settings on this page");
    AppendMenuItem(menu, kLoadPage, L"Load settings on this page");
    AppendMenuItem(menu, kResetPage, L"Reset settings on this page");
    AppendMenuSeparator(menu);
    AppendMenuItem(menu, kSaveAll, L"Save all graphics settings");
    AppendMenuItem(menu, kLoadAll, L"Load all graphics settings");
    AppendMenuItem(menu, kResetAll, L"Reset all graphics settings");
    const Rect r = m_options.GetClientRect();
    TrackPopupMenu(menu, m_options.ClientToScreen({r.left, r.bottom}), this);
    DestroyMenu(menu);
    m_options.SetChecked(false);
}

void GrSettings::OnResetPage()
{
    if (TheDesignHost().MessageBoxRes(10455, {}, MB_YESNO | MB_ICONQUESTION) == IDYES)
        GrPage(current)->ResetToDefaults();
}

void GrSettings::OnResetAll()
{
    if (TheDesignHost().MessageBoxRes(10456, {}, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (int i = 0; i < PageCount(); ++i)
        GrPage(i)->ResetToDefaults();
}

void GrSettings::OnSavePresets(bool allPages)
{
    GrSettingsPage* page = GrPage(current);
    const std::wstring extension = allPages ? L".dat" : page->GetFileExtension();
    const int filter = allPages ? 10458 : page->GetFilterTextId();
    std::wstring path;
    if (!ShowSaveFileDialog(extension, LoadStr(uint32_t(filter)), kFolderGraphicsSettings, path,
                            Handle()))
        return;
    if (const int error = SavePresetFile(path, allPages))
        TheDesignHost().ErrorBoxRes(error, ShownPath(path));
}

int GrSettings::SavePresetFile(const std::wstring& path, bool allPages)
{
    KeyValueFile file;
    for (int i = 0; i < PageCount(); ++i)
        if (allPages || i == current)
            GrPage(i)->WriteToFile(file);
    if (file.Write(path))
        return 0;
    SuperFileMgr& files = SuperFileMgr::Get();
    if (files.IsReadOnly(path))
        return 7033;
    return files.CanWrite(path) ? 7032 : 6208;
}

void GrSettings::OnLoadPresets(bool allPages)
{
    GrSettingsPage* page = GrPage(current);
    const std::wstring extension = allPages ? L".dat" : page->GetFileExtension();
    const int filter = allPages ? 10458 : page->GetFilterTextId();
    std::wstring path;
    if (!ShowOpenFileDialog(extension, LoadStr(uint32_t(filter)), kFolderGraphicsSettings, path,
                            Handle()))
        return;
    if (!LoadPresetFile(path, allPages))
        TheDesignHost().MessageBoxRes(7000, ShownPath(path), MB_OK);
}

bool GrSettings::LoadPresetFile(const std::wstring& path, bool allPages)
{
    KeyValueFile file;
    if (!file.Read(path))
        return false;
    for (int i = 0; i < PageCount(); ++i)
        if (allPages || i == current)
            GrPage(i)->ReadFromFile(file);
    return true;
}
