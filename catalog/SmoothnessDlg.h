#pragma once

// "Set Smoothness": how smoothly neighbouring faces of a custom model are shaded, 0 .. 100 (in
// percent of 180 degrees, at most 120 are used), on a slider and in an edit; OK keeps the value
// in the user's profile for the next time.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Slider.h"
#include "ui/Static.h"

#include <array>

class SmoothnessDlg : public BaseDialog
{
public:
    static constexpr int kTemplateId = 4433, kSliderId = 7133, kEditId = 7132, kHelpTopic = 712;

    SmoothnessDlg();
    ~SmoothnessDlg() override;

    // The dialog modal over the owner: false unless it ended with OK, else the value.
    static bool Run(Wnd* owner, int& value);
    // An edit's text as the value: an integer clamped to 0 .. 100, 0 for anything else.
    static int ReadValue(const std::wstring& text);

    void OnEditLeft();
    Slider& ValueSlider() { return m_slider; }
    NotifyEdit& ValueEdit() { return m_edit; }

    int value = 30;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCommand(int id, int code) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
    void OnOK() override;

private:
    std::array<Static, 2> m_labels;
    Slider m_slider;
    NotifyEdit m_edit;
    Button m_ok, m_cancel, m_help;
};
