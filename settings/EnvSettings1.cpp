/*
 * Keeps the season as a single bit and shows it on four toggles that act as one group. A click
 * changes only the member and the toggles; the settings are written in OnOK.
 */
#include "settings/EnvSettings1.h"

#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "settings/SettingsText.h"

EnvSettings1::EnvSettings1() : SettingsPage(420, 300)
{
    if (const Settings* s = Settings::Current())
        season = s->Season;
}

EnvSettings1::~EnvSettings1()
{
    DestroyWindow();
}

bool EnvSettings1::OnInitDialog()
{
    const Settings* s = Settings::Current();
    const std::vector<std::wstring> names = SplitStringList(s && s->Metric ? 9441 : 9440);
    for (int i = 0; i < 4; ++i) {
        Toggle& button = m_buttons[i];
        button.icon = 47 + i;
        button.Create(this, {6 + 56 * i, 6, 56 + 56 * i, 56}, kFirst + i, L"");
        button.SetChecked(season == (1u << i));
    }
    AddLabel(kLabel, {236, 24, 410, 42}, names.size() > 3 ? names[3] : std::wstring());
    return SettingsPage::OnInitDialog();
}

void EnvSettings1::OnControlCommand(int id, int code)
{
    if (id >= kFirst && id < kFirst + 4) {
        // Button ids run upwards from kFirst, so 9451 gives 1 << 2 = 4, the third button.
        Choose(1u << (id - kFirst));
        return;
    }
    SettingsPage::OnControlCommand(id, code);
}

void EnvSettings1::Choose(uint32_t value)
{
    season = value;
    // Sets all four states, which unchecks the previous button; the window test lets this run
    // before the buttons are created.
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i].HasWindow())
            m_buttons[i].SetChecked(value == (1u << i));
}

void EnvSettings1::OnOK()
{
    Settings* s = Settings::Current();
    // An unchanged season returns here, so the design is not notified.
    if (!s || s->Season == season)
        return;
    s->Season = season;
    TheSettingsHost().NotifyDesign(4);
}
