#pragma once

// The photo program's "Program Settings": Backup, Graphics and User Interface. Antialiasing,
// vertical sync and the colour scheme show at once and Cancel takes them back; the rest is
// stored on OK, with the tab shown.
#include "settings/SettingsTabHost.h"
#include "settings/ZezavProgramSettings1.h"
#include "settings/ZezavProgramSettings2.h"
#include "settings/ZezavProgramSettings3.h"

class ZezavProgramSettings : public SettingsTabHost
{
public:
    explicit ZezavProgramSettings(Wnd* parent = nullptr);
    ~ZezavProgramSettings() override;

    ZezavProgramSettings1 graphics;
    ZezavProgramSettings2 backup;
    ZezavProgramSettings3 userInterface;

    static constexpr int kHelpBeforePages = 286;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;

private:
    void CurrentValuesChanged();
    // The shown page's topic of the photo help file, Graphics' topic 0 included.
    void TakePageHelpTopic();
};
