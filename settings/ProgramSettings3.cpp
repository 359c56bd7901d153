/*
 * Edits the automatic backup preferences and stores them only on OK. The constructor copies them
 * into members, the data exchange moves them to and from the controls, and both typed numbers pass
 * through HeldNumber. A newly chosen folder is taken only after a file could be created in it.
 * StoreBackup writes the four values and saves each one.
 */
#include "settings/ProgramSettings3.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/FileDialogs.h"
#include "document/PathUtils.h"
#include "objects/DesignHost.h"
#include "settings/PresetValues.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFolderAutoBackup = 15;

// An empty name stays empty, so it does not turn into a root path; a final slash of either kind is
// kept.
std::wstring WithBackslash(std::wstring folder)
{
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder;
}

} // namespace

// Text without a number counts as 0 and so becomes min: an empty frequency gives 1, and 500 gives
// 60.
int ProgramSettings3::HeldNumber(const std::wstring& text, int min, int max)
{
    return int(std::clamp<long long>(LeadingWholeNumber(text.c_str()), min, max));
}

ProgramSettings3::ProgramSettings3() : SettingsPage(420, 300)
{
    if (const Settings* s = Settings::Current()) {
        enabled = s->AutoBackupEnabled;
        frequency = s->AutoBackupFreq;
        numFiles = s->AutoBackupNumFiles;
        folder = s->GetDefaultBackupFolder();
    }
}

ProgramSettings3::~ProgramSettings3()
{
    DestroyWindow();
}

bool ProgramSettings3::OnInitDialog()
{
    m_enable.Create(this, {6, 6, 300, 26}, kEnable, L"Enable auto backup");
    AddLabel(9659, {6, 39, 140, 57}, L"Backup every:");
    m_frequency.digitsOnly = true;
    m_frequency.Create(this, {140, 36, 200, 58}, kFrequency);
    AddLabel(9660, {206, 39, 300, 57}, L"minutes");
    AddLabel(9662, {6, 69, 140, 87}, L"Number of files:");
    m_numFiles.digitsOnly = true;
    m_numFiles.Create(this, {140, 66, 200, 88}, kNumFiles);
    AddLabel(9661, {6, 99, 140, 117}, L"Backup to folder:");
    m_folder.framed = true;
    m_folder.pathEllipsis = true;
    m_folder.Create(this, {140, 96, 370, 118}, kFolder, ShownPath(folder));
    m_browse.Create(this, {376, 96, 410, 118}, kBrowse, L"...");
    return SettingsPage::OnInitDialog();
}

void ProgramSettings3::DoDataExchange(DataExchange& dx)
{
    if (!HasWindow())
        return;
    Checkbox::Exchange(dx, kEnable, enabled);
    if (dx.saveAndValidate) {
        // The numbers are held here too, so the members are in range even if an edit has not lost
        // the focus yet.
        frequency = HeldNumber(ItemText(kFrequency), 1, 60);
        numFiles = HeldNumber(ItemText(kNumFiles), 1, 99);
    } else {
        SetItemText(kFrequency, std::to_wstring(frequency));
        SetItemText(kNumFiles, std::to_wstring(numFiles));
    }
    // The folder as the system writes it; the page keeps the program's own form.
    SetItemText(kFolder, ShownPath(folder));
    // enabled was exchanged above, so the other controls follow the present state of the check
    // box.
    EnableItems({9659, kFrequency, 9660, 9662, kNumFiles, 9661, kFolder, kBrowse}, enabled);
}

void ProgramSettings3::OnEditKillFocus(int id)
{
    if (id == kFrequency)
        SetItemText(id, std::to_wstring(HeldNumber(ItemText(id), 1, 60)));
    else if (id == kNumFiles)
        SetItemText(id, std::to_wstring(HeldNumber(ItemText(id), 1, 99)));
}

void ProgramSettings3::OnControlCommand(int id, int code)
{
    if (id == kBrowse) {
        OnChooseFolder();
        return;
    }
    SettingsPage::OnControlCommand(id, code);
}

// Creating a real file is the test, as permission bits alone would not show a read-only file
// system.
bool ProgramSettings3::CanCreateFileIn(const std::wstring& folderPath)
{
    std::string pattern = NativePath(WithBackslash(folderPath)).string();
    if (pattern.empty() || pattern.back() != '/')
        pattern += '/';
    pattern += "sodwick-probe-XXXXXX";
    // mkostemp writes the unique name into pattern, so the text must be writable and unlink can
    // use it below. It creates only a name that does not exist yet, so no file already in the
    // folder is overwritten.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // The probe is removed even when close fails, but a failed close still counts as no.
    const bool closed = close(fd) == 0;
    unlink(pattern.c_str());
    return closed;
}

// Asks until a folder takes the probe file or the user gives up. folderPath changes only on
// success; after an error chosen starts again from the old folder, not the refused one.
bool ProgramSettings3::ChooseBackupFolder(std::wstring& folderPath, WindowHandle owner)
{
    const std::wstring title = LoadStr(9663);
    for (;;) {
        std::wstring chosen = folderPath;
        const bool ok = BrowseForFolder(chosen, title, owner);
        if (!ok || chosen.empty())
            return false;
        chosen = WithBackslash(chosen);
        if (CanCreateFileIn(chosen)) {
            folderPath = chosen;
            return true;
        }
        TheDesignHost().ErrorBoxRes(9673, ShownPath(chosen));
    }
}

void ProgramSettings3::OnChooseFolder()
{
    if (!ChooseBackupFolder(folder, Handle()))
        return;
    SetItemText(kFolder, ShownPath(folder));
    UpdateFromControls();
}

void ProgramSettings3::StoreBackup(bool enabledValue, int frequencyValue,
                                   const std::wstring& folderPath, int numFilesValue)
{
    Settings* s = Settings::Current();
    if (!s)
        return;
    s->AutoBackupEnabled = enabledValue;
    s->SavePreference("AutoBackupEnabled");
    s->AutoBackupFreq = frequencyValue;
    s->SavePreference("AutoBackupFreq");
    std::wstring dir = WithBackslash(folderPath);
    const std::wstring fallback = TheSettingsHost().DefaultFolder(kFolderAutoBackup, nullptr);
    const std::wstring standard = fallback.empty() ? std::wstring() : WithBackslash(fallback);
    if (!standard.empty() && EqualNoCase(dir, standard))
        dir.clear();
    s->AutoBackupDir = dir;
    s->SavePreference("AutoBackupDir");
    s->AutoBackupNumFiles = numFilesValue;
    s->SavePreference("AutoBackupNumFiles");
}

void ProgramSettings3::OnOK()
{
    StoreBackup(enabled, frequency, folder, numFiles);
}
