#pragma once

// The "Backup" page of the photo program's settings: automatic backups, how often, how many and
// where; all stored on OK.
#include "settings/ZezavProgramSettingsChild.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class ZezavProgramSettings2 : public ZezavProgramSettingsChild
{
public:
    ZezavProgramSettings2();
    ~ZezavProgramSettings2() override;
    void OnOK() override;
    void OnValuesChanged() override;
    int GetHelpTopic() const override { return 453; }

    void OnChooseFolder();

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
