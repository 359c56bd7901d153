#pragma once

// The "General" page of the program settings: drawing units and plant mass blending, stored on OK.
#include "settings/SettingsPage.h"
#include "ui/ComboBox.h"
#include "ui/RadioButton.h"

class ProgramSettings1 : public SettingsPage
{
public:
    ProgramSettings1();
    ~ProgramSettings1() override;
    void OnOK() override;
    int GetHelpTopic() const override { return 1544; }

    // 0 metric, 1 English.
    int units = 1, initialUnits = 1;
    int plantMassBlend = 3;

    static constexpr int kMetric = 3170, kEnglish = 3110, kBlend = 10227;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    RadioButton m_metric, m_english;
    ComboBox m_blend;
};
