#pragma once

// "Program Settings": the program preferences in four pages (General, Backup, Graphics, User
// Interface). Most values are stored on OK; graphics quality and the colour scheme show while
// the dialog is open and Cancel takes them back. The tab shown on OK is remembered.
#include "settings/ProgramSettings1.h"
#include "settings/ProgramSettings2.h"
#include "settings/ProgramSettings3.h"
#include "settings/ProgramSettings4.h"
#include "settings/SettingsTabHost.h"

class ProgramSettings : public SettingsTabHost
{
public:
    explicit ProgramSettings(Wnd* parent = nullptr);
    ~ProgramSettings() override;

    ProgramSettings1 general;
    ProgramSettings3 backup;
    ProgramSettings2 graphics;
    ProgramSettings4 userInterface;

protected:
    bool OnInitDialog() override;
};
