#pragma once

// "Environment settings": time of day, skyline, season, weather and the walkthrough. Time of
// day, skyline and weather show with every change and Cancel takes them back; season and
// walkthrough are stored on OK. OK marks the design modified.
#include "settings/EnvSettings1.h"
#include "settings/EnvSettings2.h"
#include "settings/EnvSettings3.h"
#include "settings/EnvSettings4.h"
#include "settings/EnvSettings5.h"
#include "settings/SettingsTabHost.h"

class EnvSettings : public SettingsTabHost
{
public:
    explicit EnvSettings(Wnd* parent = nullptr);
    ~EnvSettings() override;

    EnvSettings3 timeOfDay;
    EnvSettings4 skyline;
    EnvSettings1 season;
    EnvSettings5 weather;
    EnvSettings2 walkthrough{&timeOfDay};
};
