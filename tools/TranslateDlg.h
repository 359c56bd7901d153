#pragma once

// The typed move: a change of position in the plan (x and the plan's y, the design's z) or a
// change of elevation. Values are clamped when an edit loses the focus and again on OK, so
// that Enter never passes what leaving the edit would have corrected.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/RadioButton.h"
#include "ui/Static.h"

#include <string>

class TranslateDlg : public BaseDialog
{
public:
    enum : int {
        kTemplateId = 7168,
        kPositionRadio = 4425,
        kElevationRadio = 4426,
        kXEdit = 4421,
        kYEdit = 4422,
        kElevationEdit = 4423,
    };
    static constexpr float kMaxPlan = 36000.0f, kMaxElevation = 7200.0f;

    explicit TranslateDlg(bool elevationAllowed);

    // The three texts parsed, clamped and formatted again.
    void Normalize();

    // An edit left: its length clamped and shown again, the dialog's data read back.
    void OnKillFocusX();
    void OnKillFocusY();
    void OnKillFocusElevation();
    // Arrow keys on either radio button switch to the other choice at once.
    bool PreTranslateMessage(WndMessage& message) override;

    int mode = 0; // 0 position, 1 elevation
    std::wstring xText, yText, elevationText;
    bool elevationAllowed;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    void ShowModeControls();
    void LeaveEdit(Edit& edit, float limit);

    RadioButton m_position, m_elevation;
    Static m_positionText, m_xLabel, m_yLabel, m_elevationText, m_elevationLabel;
    NotifyEdit m_x, m_y, m_elevationEdit;
    Button m_ok, m_cancel;
};
