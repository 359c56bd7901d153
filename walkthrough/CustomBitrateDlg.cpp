/*
 * Lets the user type a rate in megabits while its limits are in kilobits. Validate runs when the
 * edit loses the focus and again on OK, so the caller parses a corrected text after IDOK.
 */
#include "walkthrough/CustomBitrateDlg.h"

#include "platform/window/MessageBox.h"
#include "core/Measure.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

CustomBitrateDlg::CustomBitrateDlg(Wnd* /*parent*/, int rate)
    : BaseDialog(260, 90, L"Custom Video Bitrate"), text(FormatValue(kValuePlain, float(rate) / 1000.0f, 2))
{
}

bool CustomBitrateDlg::OnInitDialog()
{
    m_rate.Create(this, {10, 12, 110, 34}, kRateEdit);
    m_unit.Create(this, {116, 16, 160, 34}, -1, L"Mbps");
    m_ok.Create(this, {170, 10, 250, 33}, IDOK, L"OK");
    m_cancel.Create(this, {170, 40, 250, 63}, IDCANCEL, L"Cancel");
    m_rate.SetWindowText(text);
    return BaseDialog::OnInitDialog();
}

void CustomBitrateDlg::Validate()
{
    if (m_rate.HasWindow())
        text = m_rate.GetWindowText();
    const double typed = std::wcstod(text.c_str(), nullptr) * 1000.0;
    // NaN would pass through the clamp, hence the finite test before it. Typing 2 gives 2000,
    // which is raised to 5000 and shown as 5; 400 comes back as 300.
    const double kbps = std::clamp(std::isfinite(typed) ? typed : 0.0, double(kMinRate), double(kMaxRate));
    text = FormatValue(kValuePlain, float(kbps / 1000.0), 2);
    if (m_rate.HasWindow())
        m_rate.SetWindowText(text);
}

void CustomBitrateDlg::OnOK()
{
    Validate();
    BaseDialog::OnOK();
}

bool CustomBitrateDlg::OnCommand(int id, int code)
{
    if (id == kRateEdit && code == int(EN_KILLFOCUS)) {
        Validate();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}
