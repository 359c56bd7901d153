#pragma once

// The "Graphics" page of the program settings: device kind, shadow and global-illumination
// quality, antialiasing, vertical sync and auto exposure. Quality and exposure show at once and
// Cancel takes them back; the device kind applies at the next start.
#include "settings/SettingsPage.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ComboBox.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"

class ProgramSettings2 : public SettingsPage
{
public:
    struct Live
    {
        int shadowQual = 1;
        bool aa = true;
        bool vsync = false;
        bool autoExp = false;
        int autoExpDec = 10;
        int autoExpInc = 10;
        bool operator==(const Live&) const = default;
    };

    ProgramSettings2();
    ~ProgramSettings2() override;
    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1678; }

    void OnReset();
    void Apply(const Live& values);
    // A step as the edit shows it: value / 10 with at most one decimal.
    static std::wstring StepText(int step);

    Live live, initial, applied;
    int deviceType = 2, initialDeviceType = 2;
    int giQual = 1, initialGiQual = 1;

    static constexpr int kDevice = 10435, kShadow = 4371, kGI = 10432, kAA = 3067, kVsync = 10442,
                         kAutoExp = 10441, kDecSlider = 10445, kDecEdit = 10444, kIncSlider = 3328,
                         kIncEdit = 10443, kReset = 10499, kAdapter = 3148;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;

private:
    ComboBox m_device, m_shadow, m_gi;
    Checkbox m_aa, m_vsync, m_autoExp;
    Slider m_dec, m_inc;
    NotifyEdit m_decEdit, m_incEdit;
    Button m_reset;
};
