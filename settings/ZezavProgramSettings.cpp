/*
 * Hosts three settings pages as tabs and keeps the shown one in step. Choosing a tab shows its
 * page, takes over that page's help topic and then has the page refresh its live effects and
 * control states. A data exchange of the dialog ends with the same refresh.
 */
#include "settings/ZezavProgramSettings.h"

#include "ui/UiHost.h"

#include <algorithm>

// The templates' sizes in dialog units: the dialog 295 x 238, its page area 279 x 180.
ZezavProgramSettings::ZezavProgramSettings(Wnd* parent)
    : SettingsTabHost(440, 400, L"Program Settings",
                      {{9669, &backup}, {9670, &graphics}, {9671, &userInterface}})
{
    (void)parent;
    tabProfileKey = "ZezavProgSettingsTab";
    noPageHelpTopic = kHelpBeforePages;
    SetHelpTopic(kHelpBeforePages);
}

ZezavProgramSettings::~ZezavProgramSettings()
{
    DestroyWindow();
}

bool ZezavProgramSettings::OnInitDialog()
{
    // A stored index outside the three tabs is clamped before the base initialises, so 7 opens tab
    // 2.
    current = std::clamp(TheUiHost().ProfileInt("Settings", "ZezavProgSettingsTab", 0), 0, 2);
    const bool result = SettingsTabHost::OnInitDialog();
    TakePageHelpTopic();
    return result;
}

void ZezavProgramSettings::TakePageHelpTopic()
{
    if (const SettingsPage* page = Page(CurrentPage()))
        SetOwnHelpTopic(page->GetHelpTopic());
}

void ZezavProgramSettings::CurrentValuesChanged()
{
    // The cast holds because the three pages handed to the base derive from
    // ZezavProgramSettingsChild.
    if (auto* page = static_cast<ZezavProgramSettingsChild*>(Page(CurrentPage())))
        page->OnValuesChanged();
}

void ZezavProgramSettings::DoDataExchange(DataExchange& dx)
{
    SettingsTabHost::DoDataExchange(dx);
    CurrentValuesChanged();
}

bool ZezavProgramSettings::OnCommand(int id, int code)
{
    if (id >= kFirstTab && id < kFirstTab + PageCount()) {
        ShowPage(id - kFirstTab);
        TakePageHelpTopic();
        CurrentValuesChanged();
        return true;
    }
    return SettingsTabHost::OnCommand(id, code);
}
