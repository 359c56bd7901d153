/*
 * Edits one whole-number angle through a slider, a text box and a Reset button, and previews it
 * while the dialog is open. Each of these inputs ends in UpdateData, which leads to
 * DoDataExchange; there the controls are brought in line with value, and ApplyFov runs if value
 * differs from appliedValue. ApplyFov stores the setting and places the camera relative to the
 * angle and eye saved in the constructor, which OnCancel relies on too.
 */
#include "render/FovDlg.h"

#include "core/Measure.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr float kDegreeRadians = 0.017453292f;
constexpr int kAngleKind = 3;
constexpr const wchar_t* kExplanation = L"The Field of View determines how many degrees the camera sees in the "
                                        L"Perspective and Roamview Walkthrough views.";

} // namespace

FovDlg::FovDlg() : BaseDialog(330, 150, L"Field of View")
{
    const Settings* s = Settings::Current();
    value = initialValue = appliedValue = s ? int(s->PerspFov) : 60;
    if (View* view = View::Current())
        initialEye = view->Record().eye;
}

bool FovDlg::OnInitDialog()
{
    m_text.wrap = true;
    m_text.Create(this, {10, 4, 320, 36}, -1, kExplanation);
    m_slider.Create(this, {10, 40, 220, 64}, kSliderId, true);
    // The limits 30 and 90 are written out again in DoDataExchange and OnEditKillFocus, so a new
    // range has to change in all three places.
    m_slider.min = 30;
    m_slider.max = 90;
    m_edit.Create(this, {230, 40, 320, 62}, kEditId);
    m_ok.Create(this, {10, 110, 90, 133}, IDOK, L"OK");
    m_cancel.Create(this, {100, 110, 180, 133}, IDCANCEL, L"Cancel");
    m_reset.Create(this, {240, 80, 320, 103}, kResetId, L"Reset");
    m_help.Create(this, {240, 110, 320, 133}, kHelpId, L"Help");
    return BaseDialog::OnInitDialog();
}

void FovDlg::DoDataExchange(DataExchange& dx)
{
    m_slider.Exchange(dx, kSliderId, value);
    if (dx.saveAndValidate)
        value = std::clamp(value, 30, 90);
    m_slider.SetValue(float(value));
    if (m_edit.HasWindow())
        m_edit.SetWindowText(FormatValue(kAngleKind, float(value), 0));

    // A refresh that leaves the angle alone does not render again. Once set, changed stays true,
    // so going from 60 to 70 and back still counts as a change on OK.
    if (value != appliedValue) {
        changed = true;
        ApplyFov();
    }
}

void FovDlg::OnEditKillFocus()
{
    const std::wstring text = m_edit.HasWindow() ? m_edit.GetWindowText() : L"";
    const long typed = std::wcstol(text.c_str(), nullptr, 10);
    value = typed < 31 ? 30 : typed > 89 ? 90 : int(typed);
    UpdateData(false);
}

void FovDlg::OnReset()
{
    value = 60;
    UpdateData(false);
}

void FovDlg::ApplyFov()
{
    if (Settings* s = Settings::Current())
        s->PerspFov = float(value);
    appliedValue = value;
    View* view = View::Current();
    if (!view || view->currentView != 2)
        return;
    const float a = float(value - initialValue);
    // The factor is measured from initialValue and initialEye, not from the last step, so a long
    // drag piles up no error. From 60 to 90, b is 1 / (tan 15° + 1), about 0.79, and the camera
    // moves in; from 60 to 30, b is tan 30° + 1, about 1.58, and it moves out. Back at the initial
    // angle b is 1, which restores initialEye.
    const float b = a > 0 ? 1 / (std::tan(a / 2 * kDegreeRadians) + 1) : std::tan(-a * kDegreeRadians) + 1;
    const Vec3 t = view->cameras[2].target;
    Vec3 back = t - initialEye;
    const float d = Vec3Normalize(back);
    view->SetCamera(2, t - back * (d * b), t);
    view->RenderFrame();
}

void FovDlg::OnOK()
{
    // The base goes first because IsEnded then tells whether OK closed the dialog; while it stays
    // open nothing is marked.
    BaseDialog::OnOK();
    if (IsEnded() && changed)
        TheRenderHost().MarkModified();
}

void FovDlg::OnCancel()
{
    value = initialValue;
    ApplyFov();
    EndDialog(IDCANCEL);
}

bool FovDlg::OnCommand(int id, int code)
{
    if (id == kEditId) {
        // The box left as the dialog closes (Cancel put the angle back) changes nothing more.
        if (code == int(EN_KILLFOCUS) && !IsEnded())
            OnEditKillFocus();
        return true;
    }
    if (id == kResetId) {
        OnReset();
        return true;
    }
    if (id == kHelpId) {
        ShowHelp();
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

void FovDlg::ShowHelp()
{
    if (TheUiHost().DesignOpen())
        TheUiHost().ShowHelpTopic(BaseDialog::OwnHelpTopic(kHelpTopic));
}

bool FovDlg::PreTranslateMessage(WndMessage& message)
{
    if (message.kind == WndMessage::Kind::KeyDown && message.key == VK_F1) {
        ShowHelp();
        return true;
    }
    return BaseDialog::PreTranslateMessage(message);
}

intptr_t FovDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Dragging the slider applies continuously.
    if (msg == WM_HSCROLL) {
        UpdateData(true);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}
