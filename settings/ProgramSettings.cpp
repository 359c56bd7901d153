/*
 * Builds the tabbed dialog from its four pages and picks the remembered tab to start on.
 */
#include "settings/ProgramSettings.h"

#include "ui/UiHost.h"

#include <algorithm>

ProgramSettings::ProgramSettings(Wnd* parent)
    : SettingsTabHost(
          440, 440, L"Program Settings",
          {{9668, &general}, {9669, &backup}, {9670, &graphics}, {9671, &userInterface}})
{
    (void)parent;
    tabProfileKey = "ProgSettingsTab";
}

ProgramSettings::~ProgramSettings()
{
    DestroyWindow();
}

bool ProgramSettings::OnInitDialog()
{
    // A stored 7 becomes 3, the last of the four tabs.
    current = std::clamp(TheUiHost().ProfileInt("Settings", "ProgSettingsTab", 0), 0, 3);
    return SettingsTabHost::OnInitDialog();
}
