#pragma once

// "Plan Shadow Settings": the design's plan drop shadows, shown as they are edited. Cancel puts
// the settings the dialog opened with back.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/Groupbox.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Slider.h"
#include "ui/Static.h"

class PlanShadows;

class PlanShadowsDlg : public BaseDialog
{
public:
    enum : int
    {
        kDialogId = 4403,
        kOptionsGroup = 3183,
        kEnableCheck = 3108,
        kOffsetSlider = 3119,
        kOffsetEdit = 3424,
        kDarknessSlider = 3121,
        kDarknessEdit = 3122,
        kDirectionGroup = 3185,
        kCompassRadio = 4397,
        kCustomRadio = 4398,
        kDirectionSlider = 4399,
        kDirectionEdit = 4400,
        kHelpTopic = 572,
    };

    // The five design settings the dialog edits.
    struct Values
    {
        bool enabled = true;
        float offset = 5;
        int darkness = 45;
        bool useCustomDir = true;
        int customDir = 315;
        bool operator==(const Values&) const = default;
    };

    // The shadows are marked for a new render whenever the applied settings change; none: the
    // settings alone change.
    explicit PlanShadowsDlg(PlanShadows* shadows);
    ~PlanShadowsDlg() override;

    // Shows the working values in the edits and enables the controls they rule; writes them into
    // the design when they differ from the values last applied.
    void Apply();
    // Leaving the three edits: the text read, held to its range and shown again.
    void OnOffsetKillFocus();
    void OnDarknessKillFocus();
    void OnDirectionKillFocus();
    void OnCustomDirection();

    Values saved;           // what Cancel restores
    Values values;          // being edited
    Values applied;         // last written into the design
    int directionIndex = 1; // 0 compass, 1 custom

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    void EnableControls();
    void Refresh();

    PlanShadows* m_shadows;
    Groupbox m_options, m_direction;
    Checkbox m_enable;
    Static m_offsetLabel, m_darknessLabel, m_offsetPlace, m_darknessPlace, m_directionPlace, m_note;
    Slider m_offsetSlider, m_darknessSlider, m_directionSlider;
    NotifyEdit m_offsetEdit, m_darknessEdit, m_directionEdit;
    RadioButton m_compass, m_custom;
    Button m_ok, m_cancel, m_help;
};
