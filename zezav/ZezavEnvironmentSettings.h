#pragma once

// "Environment settings": chooses the current photo lighting set (Day or Night) and edits it.
// Every change goes into the design settings at once and the view follows while a slider
// moves; OK keeps the changes (the design is modified, nothing goes on the undo stack), Cancel
// puts both sets and the current choice back as they were.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ColorWindow.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Slider.h"
#include "ui/Static.h"

#include <array>
#include <cstdint>

class ZezavEnvironmentSettings : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 4383,
        kDayRadio = 4377,
        kNightRadio = 3112,
        kLightingGroup = 4385,
        kColorSwatch = 4379,
        kHorizontalSlider = 4380,
        kHorizontalEdit = 4372,
        kVerticalSlider = 4381,
        kVerticalEdit = 4373,
        kLightsCheck = 4376,
        kShadowsGroup = 4384,
        kShadowsCheck = 4375,
        kIntensitySlider = 4382,
        kIntensityEdit = 4374,
        kHelpTopic = 793,
    };

    // One set as the settings hold it.
    struct LightingSet
    {
        uint32_t color = 0xFFFFFFFFu;
        bool lights = false, shadows = true;
        float angles[2] = {0, 0};
        float intensity = 0.25f;
    };
    // The seven values the dialog edits.
    struct Values
    {
        int set = -1;
        uint32_t color = 0;
        bool lights = false, shadows = false;
        int horizontal = -1, vertical = -1, intensity = -1;
        bool operator==(const Values&) const = default;
    };

    ZezavEnvironmentSettings();
    ~ZezavEnvironmentSettings() override;

    // The current set's values into the members (and the controls, once they exist).
    void LoadSet();
    // The members into the settings' current set; the view follows at once.
    void Apply();
    void OnDay();
    void OnNight();
    // An edit box lost the focus: its number, held to its range, becomes the value.
    void OnEditLeft(int editId);
    void OnColorClicked();
    // The colour chosen in the colour dialog, as a click on the swatch would take it.
    void TakeColor(uint32_t chosen);

    Values values;
    Values lastApplied;

    Slider& SliderOf(int id);
    NotifyEdit& EditOf(int id);
    RadioButton& DayButton() { return m_day; }
    RadioButton& NightButton() { return m_night; }
    Checkbox& LightsBox() { return m_lights; }
    Checkbox& ShadowsBox() { return m_shadows; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    std::array<LightingSet, 2> m_savedSets;
    int m_savedSet = 0;
    std::array<Static, 6> m_labels;
    RadioButton m_day, m_night;
    Groupbox m_lightingGroup, m_shadowsGroup;
    ColorWindow m_swatch;
    Checkbox m_lights, m_shadows;
    Slider m_horizontalSlider, m_verticalSlider, m_intensitySlider;
    NotifyEdit m_horizontalEdit, m_verticalEdit, m_intensityEdit;
    Button m_ok, m_cancel, m_help;
};
