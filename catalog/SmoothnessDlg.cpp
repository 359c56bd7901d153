/*
 * Edits one integer through two controls, with the member value as the link between them. Moving
 * the slider brings its position into value by the data exchange and from there into the edit;
 * leaving the edit parses and clamps its text and writes the result back to both. OK stores value
 * in the profile, where the constructor of the next dialog picks it up.
 */
#include "catalog/SmoothnessDlg.h"

#include "document/UserProfile.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
// Far edges are converted from the sums, not from rounded sizes, so controls that meet in dialog
// units also meet in pixels.
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }

} // namespace

SmoothnessDlg::SmoothnessDlg() : BaseDialog(UnitsX(220), UnitsY(92), L"Set Smoothness")
{
    value = std::clamp(AppProfile::GetInt("Settings", "PolySmoothness", 30), 0, 100);
    SetHelpTopic(kHelpTopic);
}

// The window goes while the control members still exist; they are destroyed only after this body.
SmoothnessDlg::~SmoothnessDlg() { DestroyWindow(); }

bool SmoothnessDlg::Run(Wnd* owner, int& result)
{
    SmoothnessDlg dialog;
    if (dialog.DoModal(owner) != IDOK)
        return false;
    result = dialog.value;
    return true;
}

int SmoothnessDlg::ReadValue(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const long v = std::wcstol(text.c_str(), &end, 10);
    // wcstol leaves end at the start when it finds no number. Otherwise trailing text is ignored:
    // "45abc" gives 45, "250" gives 100 and "-5" gives 0.
    if (end == text.c_str())
        return 0;
    return int(std::clamp(v, 0L, 100L));
}

bool SmoothnessDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_labels[0].Create(this, Units(8, 6, 204, 30), -1,
                       L"Set the desired smoothness. Use a larger amount for a smoother surface, or a smaller amount "
                       L"for a sharper result. 30 works well for many shapes.");
    m_labels[1].Create(this, Units(8, 44, 48, 10), -1, L"Smoothness:");
    m_slider.Create(this, Units(58, 42, 116, 12), kSliderId, true);
    m_slider.min = 0;
    m_slider.max = 100;
    m_edit.Create(this, Units(180, 42, 32, 14), kEditId);
    m_ok.Create(this, Units(62, 70, 46, 15), IDOK, L"OK");
    m_cancel.Create(this, Units(112, 70, 46, 15), IDCANCEL, L"Cancel");
    m_help.Create(this, Units(162, 70, 46, 15), kHelpId, L"Help");
    m_slider.SetValue(float(value));
    m_edit.SetWindowText(std::to_wstring(value));
    return BaseDialog::OnInitDialog();
}

void SmoothnessDlg::DoDataExchange(DataExchange& dx) { m_slider.Exchange(dx, kSliderId, value); }

void SmoothnessDlg::OnEditLeft()
{
    value = ReadValue(m_edit.GetWindowText());
    m_edit.SetWindowText(std::to_wstring(value));
    m_slider.SetValue(float(value));
}

bool SmoothnessDlg::OnCommand(int id, int code)
{
    if (id == kEditId) {
        if (code == int(EN_KILLFOCUS))
            OnEditLeft();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t SmoothnessDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // The slider moved: its whole position is the value, shown in the edit.
    if (msg == WM_HSCROLL) {
        UpdateData(true);
        m_edit.SetWindowText(std::to_wstring(value));
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void SmoothnessDlg::OnOK()
{
    // OK can be reached by keyboard with the edit still focused, so its text is taken over before
    // the value is stored.
    SetFocus();
    OnEditLeft();
    AppProfile::WriteInt("Settings", "PolySmoothness", value);
    BaseDialog::OnOK();
}
