#pragma once

// The "Weather" page of the environment settings: snow on the ground and falling, written into
// the settings and shown with every change; Cancel puts the values found at opening back.
#include "settings/SettingsPage.h"
#include "ui/Checkbox.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"

#include <array>

class EnvSettings5 : public SettingsPage
{
public:
    struct Record
    {
        bool addSnow = false;
        // Snow amount, patch level, patch density, snowfall.
        std::array<int, 4> values{100, 0, 50, 1};
    };
    struct Row
    {
        int slider, label, edit;
        const wchar_t* text;
        int min, max;
    };
    static const Row kRows[4];

    EnvSettings5();
    ~EnvSettings5() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1543; }

    void Apply(const Record& record);

    Record current, initial;
    static constexpr int kAddSnow = 10484, kSnowfallWord = 10498;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;

private:
    void Refresh();
    Checkbox m_add;
    Slider m_sliders[4];
    NotifyEdit m_edits[3];
};
