#pragma once

// "Field of View": the perspective view's vertical angle, shown at once; the camera moves so that
// the framing stays about the same. Cancel puts angle and camera back.
#include "core/Vec3.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/Static.h"

class FovDlg : public BaseDialog
{
public:
    FovDlg();

    // The typed text, when the box loses the focus (OK takes it first): a whole number held in
    // 30..90 (text that is no number is 30), applied.
    void OnEditKillFocus();
    void OnReset();
    void ApplyFov();
    // Help topic 571 (Help button and F1) while a design is open.
    void ShowHelp();

    int value = 60;
    int initialValue = 60;
    int appliedValue = 60;
    bool changed = false;
    Vec3 initialEye{0, 0, 0};

    static constexpr int kSliderId = 3118;
    static constexpr int kEditId = 3117;
    static constexpr int kResetId = 902;
    static constexpr int kHelpId = 9, kHelpTopic = 571;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    bool PreTranslateMessage(WndMessage& message) override;

private:
    Slider m_slider;
    NotifyEdit m_edit;
    Static m_text;
    Button m_ok, m_cancel, m_reset, m_help;
};
