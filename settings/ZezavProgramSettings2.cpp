/*
 * Edits copies of the backup settings taken at construction and hands them over together in OnOK.
 * The enabled flag governs the other controls, which are switched on or off after each exchange.
 * An edit losing the focus pulls in the controls and clamps its own number, and the browse button
 * replaces the folder and its shown text.
 */
#include "settings/ZezavProgramSettings2.h"

#include "document/PathUtils.h"
#include "settings/ProgramSettings3.h"
#include "settings/Settings.h"

#include <algorithm>

ZezavProgramSettings2::ZezavProgramSettings2() : ZezavProgramSettingsChild(420, 270)
{
    if (const Settings* s = Settings::Current()) {
        enabled = s->AutoBackupEnabled;
        frequency = s->AutoBackupFreq;
        numFiles = s->AutoBackupNumFiles;
        folder = s->GetDefaultBackupFolder();
    }
}

ZezavProgramSettings2::~ZezavProgramSettings2()
{
    DestroyWindow();
}

bool ZezavProgramSettings2::OnInitDialog()
{
    m_enable.Create(this, DialogRect(0, 0, 200, 12), kEnable, L"Enable auto backup");
    AddLabel(9659, DialogRect(0, 19, 66, 10), L"Backup every:");
    m_frequency.Create(this, DialogRect(68, 16, 25, 14), kFrequency);
    AddLabel(9660, DialogRect(99, 19, 60, 10), L"minutes");
    AddLabel(9662, DialogRect(0, 39, 66, 10), L"Number of files:");
    m_numFiles.Create(this, DialogRect(68, 36, 25, 14), kNumFiles);
    AddLabel(9661, DialogRect(0, 57, 120, 10), L"Backup to folder:");
    m_folder.framed = true;
    m_folder.pathEllipsis = true;
    m_folder.Create(this, DialogRect(0, 69, 251, 14), kFolder, ShownPath(folder));
    m_browse.Create(this, DialogRect(257, 68, 22, 14), kBrowse, L"...");
    return ZezavProgramSettingsChild::OnInitDialog();
}

void ZezavProgramSettings2::DoDataExchange(DataExchange& dx)
{
    if (HasWindow()) {
        Checkbox::Exchange(dx, kEnable, enabled);
        ExchangeInt(dx, kFrequency, frequency);
        ExchangeInt(dx, kNumFiles, numFiles);
        // Written in both directions of the exchange, since the static text is not read back into
        // folder.
        SetItemText(kFolder, ShownPath(folder));
    }
    OnValuesChanged();
}

void ZezavProgramSettings2::OnValuesChanged()
{
    // The checkbox itself is left out of the list, so that backups can be turned on again.
    if (HasWindow())
        EnableItems({kFolder, kFrequency, 9659, 9660, 9661, 9662, kNumFiles, kBrowse}, enabled);
}

void ZezavProgramSettings2::OnEditKillFocus(int id)
{
    int* value = id == kFrequency ? &frequency : id == kNumFiles ? &numFiles : nullptr;
    // A text that is no whole number has been refused, said so, and keeps its field focused.
    if (!value || !UpdateData(true))
        return;
    *value = std::clamp(*value, 1, id == kFrequency ? 60 : 99);
    // Shows the clamped number: 90 in the minutes edit becomes 60, while 90 files stay 90 because
    // that limit is 99. A 0 becomes 1 in either.
    SetItemText(id, std::to_wstring(*value));
}

void ZezavProgramSettings2::OnControlCommand(int id, int code)
{
    if (id == kBrowse) {
        OnChooseFolder();
        return;
    }
    ZezavProgramSettingsChild::OnControlCommand(id, code);
}

void ZezavProgramSettings2::OnChooseFolder()
{
    if (!ProgramSettings3::ChooseBackupFolder(folder, Handle()))
        return;
    SetItemText(kFolder, ShownPath(folder));
    OnValuesChanged();
}

void ZezavProgramSettings2::OnOK()
{
    ProgramSettings3::StoreBackup(enabled, frequency, folder, numFiles);
}
