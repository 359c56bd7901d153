#pragma once

// The "Effects" page of the graphics settings: fog, vignette and depth of field, written into
// the settings and rendered with every change.
#include "settings/GrSettingsPage.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Slider.h"

#include <cstdint>

class GrSettings1 : public GrSettingsPage
{
public:
    struct Values
    {
        bool Vig = true;
        float VigSize = 50;
        uint32_t VigColor = 0xFF000000;
        float VigIntens = 50;
        bool Fog = true;
        float FogStart = 4800;
        float FogHeight = 600;
        int UseCustomFogColor = 0;
        uint32_t CustomFogColor = 0xFFD1C090;
        float FogAmt = 20;
        bool Dof = false;
        float DofStart = 0;
        float DofRange = 240;
        float DofBlur = 50;
        bool operator==(const Values&) const = default;
    };
    // One slider row: slider, label and edit ids, range, whether the edit holds a length.
    struct Row
    {
        int slider, label, edit;
        const wchar_t* text;
        float min, max;
        bool length;
        float Values::*value;
    };
    static const Row kRows[8];

    GrSettings1();
    ~GrSettings1() override;

    void OnOK() override;
    void OnCancel() override;
    int GetHelpTopic() const override { return 1535; }
    void ResetToDefaults() override;
    void WriteToFile(KeyValueFile& file) override;
    void ReadFromFile(const KeyValueFile& file) override;
    const wchar_t* GetFileExtension() const override { return L".edat"; }
    int GetFilterTextId() const override { return 10459; }

    void Apply(const Values& values);
    void OnColorClick(int id);

    Values current, initial;

    static constexpr int kFog = 10374, kDefaultColor = 10425, kCustomColor = 10426,
                         kFogSwatch = 10382, kVig = 10383, kVigSwatch = 10388, kDof = 10389;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnEditKillFocus(int id) override;
    void OnControlCommand(int id, int code) override;

private:
    void Refresh();
    Checkbox m_fog, m_vig, m_dof;
    RadioButton m_default, m_custom;
    ColorWindow m_fogColor, m_vigColor;
    Slider m_sliders[8];
    NotifyEdit m_edits[8];
};
