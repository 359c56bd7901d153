#pragma once

// The "Graphics" page of the photo program's settings: the device kind, applied at the next
// start, and antialiasing and vertical sync, which show at once.
#include "settings/ZezavProgramSettingsChild.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"

class ZezavProgramSettings1 : public ZezavProgramSettingsChild
{
public:
    ZezavProgramSettings1();
    ~ZezavProgramSettings1() override;
    void OnOK() override;
    void OnCancel() override;
    void OnValuesChanged() override;
    int GetHelpTopic() const override { return 0; }

    int deviceType = 2, initialDeviceType = 2;
    bool vsync = false, aa = true;
    bool initialVsync = false, initialAA = true;
    bool appliedVsync = false, appliedAA = true;

    static constexpr int kDevice = 10435, kAdapter = 3148, kVsync = 10442, kAA = 3067;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;

private:
    void Apply();
    ComboBox m_device;
    Checkbox m_vsync, m_aa;
};
