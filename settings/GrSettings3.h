#pragma once

// The "Color/Brightness" page of the graphics settings: exposure, ambient, contrast, saturation,
// bloom, tone mapping, colour balance and white balance.
#include "settings/GrSettingsPage.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"

#include <array>

class GrSettings3 : public GrSettingsPage
{
public:
    // In the order of the settings CS_Exp, CS_Con, CS_Sat, CS_Blm, CS_Amb, CS_Ton, CS_Cbr,
    // CS_Cbg, CS_Cbb, CS_Wba (the order of the preset entries).
    using Values = std::array<int, 10>;
    struct Row
    {
        int slider, edit;
        const wchar_t* label;
        const wchar_t* key;
        int min, max;
    };
    static const Row kRows[10];
    static constexpr int kExposure = 0, kWhiteBalance = 9;

    GrSettings3();
    ~GrSettings3() override;

    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1540; }
    void ResetToDefaults() override;
    void WriteToFile(KeyValueFile& file) override;
    void ReadFromFile(const KeyValueFile& file) override;
    const wchar_t* GetFileExtension() const override { return L".cdat"; }
    int GetFilterTextId() const override { return 10461; }

    static Values FromSettings();
    static void ToSettings(const Values& values);
    // The text of a row's edit: the exposure as value / 10 with one decimal, white balance in K.
    static std::wstring RowText(int row, int value);

    Values initial{}, current{}, applied{};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;

private:
    void Refresh();
    Slider m_sliders[10];
    NotifyEdit m_edits[10];
};
