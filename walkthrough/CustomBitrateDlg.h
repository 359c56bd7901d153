#pragma once

// "Custom Video Bitrate": one number in megabits per second, held in 5..300.
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/NotifyEdit.h"
#include "ui/Static.h"

#include <string>

class CustomBitrateDlg : public BaseDialog
{
public:
    enum : int { kRateEdit = 8574 };
    static constexpr int kMinRate = 5000, kMaxRate = 300000;

    // rate in kilobits per second.
    CustomBitrateDlg(Wnd* parent, int rate);

    // The typed megabits x 1000 held in the limits, written back in megabits.
    void Validate();

    std::wstring text;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;

private:
    NotifyEdit m_rate;
    Static m_unit;
    Button m_ok, m_cancel;
};
