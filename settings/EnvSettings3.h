#pragma once

// The "Time of Day" page of the environment settings: sky style, moon, hour and north, written
// into the settings and shown with every change; Cancel puts the values found at opening back.
#include "render/SkyStyle.h"
#include "settings/SettingsPage.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"

#include <string>

class EnvSettings3 : public SettingsPage
{
public:
    struct Record
    {
        int hour = 9;
        int moon = 4;
        std::wstring sky;
        float north = 0;
    };

    EnvSettings3();
    ~EnvSettings3() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1555; }

    // Stores what differs; a new north notifies the design (code 5) and rebuilds its north arrow.
    void Apply(const Record& record);

    Record current, initial;

    static constexpr int kSky = 10021, kMoon = 10029, kHourCombo = 9594, kHourSlider = 10610,
                         kNorthSlider = 10514, kNorthEdit = 10515;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void Refresh();
    SkyStyle m_sky;
    ComboBox m_moon, m_hour;
    Slider m_hourSlider, m_north;
    NotifyEdit m_northEdit;
};
