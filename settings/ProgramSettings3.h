#pragma once

// The "Backup" page of the program settings: automatic backups, how often, how many and where.
#include "settings/SettingsPage.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class ProgramSettings3 : public SettingsPage
{
public:
    ProgramSettings3();
    ~ProgramSettings3() override;
    void OnOK() override;
    int GetHelpTopic() const override { return 1160; }

    // The folder button: the folder browser until a folder is chosen that takes a file, or Cancel.
    void OnChooseFolder();
    // Whether a file can be made in the folder: a probe of a name of its own, created new and
    // removed at once, so no file of the user's is ever touched.
    static bool CanCreateFileIn(const std::wstring& folder);
    // The folder browser owned by `owner` until a folder that takes a file is chosen (true, the
    // folder ends in "\") or the browser is cancelled (false, the folder unchanged).
    static bool ChooseBackupFolder(std::wstring& folder, WindowHandle owner);
    // Stores the backup values in the settings and the profile; the default folder as "".
    static void StoreBackup(bool enabled, int frequency, const std::wstring& folder, int numFiles);
    // A typed whole number held to min..max (text that is no number reads as 0).
    static int HeldNumber(const std::wstring& text, int min, int max);

    bool enabled = true;
    int frequency = 10;
    int numFiles = 5;
    std::wstring folder;

    static constexpr int kEnable = 3071, kFrequency = 3072, kNumFiles = 3080, kFolder = 3077,
                         kBrowse = 3138;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;

private:
    Checkbox m_enable;
    NotifyEdit m_frequency, m_numFiles;
    Static m_folder;
    Button m_browse;
};
