#pragma once

// The "Season" page of the environment settings: one of four toggle buttons; stored on OK.
#include "settings/SettingsPage.h"
#include "ui/Toggle.h"

#include <cstdint>

class EnvSettings1 : public SettingsPage
{
public:
    EnvSettings1();
    ~EnvSettings1() override;
    void OnOK() override;
    int GetHelpTopic() const override { return 1153; }

    // Makes the season of the bit value (1 winter, 2 spring, 4 summer, 8 fall) the chosen one.
    void Choose(uint32_t season);

    uint32_t season = 4;
    static constexpr int kFirst = 9449, kLabel = 9448;

protected:
    bool OnInitDialog() override;
    void OnControlCommand(int id, int code) override;

private:
    Toggle m_buttons[4] = {Toggle(false, false), Toggle(false, false), Toggle(false, false),
                           Toggle(false, false)};
};
