/*
 * Keeps the three lengths as texts and exchanges them with the edits in DoDataExchange, together
 * with the mode that the radio buttons choose. Clamping takes a text through a float and back to a
 * formatted text, so an edit that was left shows the limited value. Each exchange ends by setting
 * which controls are visible for the mode. Clicks on the radio buttons reach the mode through
 * OnCommand, arrow keys through PreTranslateMessage.
 */
#include "tools/TranslateDlg.h"

#include "core/Measure.h"
#include "core/WindowUtils.h"
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace {
std::wstring ClampedLength(const std::wstring& text, float limit)
{
    // A text that reads as no number (zero over zero) moves nothing; one too large for a float
    // is beyond the limit like any other.
    const float v = ParseLength(text);
    // The NaN test has to come first, because std::clamp compares and would hand a NaN straight
    // back. With a limit of 7200, 9000 becomes 7200 and -9000 becomes -7200.
    return FormatValue(kValueLength, std::isnan(v) ? 0.0f : std::clamp(v, -limit, limit), 3);
}
} // namespace

TranslateDlg::TranslateDlg(bool elevationAllowed)
    : BaseDialog(300, 200, L"Move"), xText(FormatValue(kValueLength, 0, 3)), yText(xText), elevationText(xText),
      elevationAllowed(elevationAllowed)
{
}

// Works on the stored texts, not on the edits, and covers all three whatever the mode is. A caller
// reads the edits before it and writes them back after it.
void TranslateDlg::Normalize()
{
    xText = ClampedLength(xText, kMaxPlan);
    yText = ClampedLength(yText, kMaxPlan);
    elevationText = ClampedLength(elevationText, kMaxElevation);
}

bool TranslateDlg::OnInitDialog()
{
    m_position.groupStart = true;
    m_position.Create(this, {12, 10, 150, 30}, kPositionRadio, L"Change position");
    m_elevation.Create(this, {150, 10, 288, 30}, kElevationRadio, L"Change elevation");
    m_positionText.Create(this, {12, 40, 288, 60}, 4429, L"Enter the desired move distance.");
    m_xLabel.Create(this, {12, 70, 60, 90}, 4430, L"X:");
    m_x.Create(this, {70, 68, 200, 92}, kXEdit);
    m_yLabel.Create(this, {12, 102, 60, 122}, 4431, L"Y:");
    m_y.Create(this, {70, 100, 200, 124}, kYEdit);
    // The elevation controls lie over the position ones: both explanatory texts have the rectangle
    // 12, 40, 288, 60. ShowModeControls must therefore keep one of the two sets hidden.
    m_elevationText.Create(this, {12, 40, 288, 60}, 4427, L"Enter the desired change in elevation.");
    m_elevationLabel.Create(this, {12, 70, 130, 90}, 4428, L"Elevation change:");
    m_elevationEdit.Create(this, {136, 68, 266, 92}, kElevationEdit);
    m_ok.Create(this, {120, 166, 200, 190}, IDOK, L"OK");
    m_cancel.Create(this, {208, 166, 288, 190}, IDCANCEL, L"Cancel");
    if (!elevationAllowed)
        m_elevation.EnableWindow(false);
    return BaseDialog::OnInitDialog();
}

void TranslateDlg::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, kXEdit, xText);
    ExchangeText(dx, kYEdit, yText);
    ExchangeText(dx, kElevationEdit, elevationText);
    RadioButton::ExchangeGroup(&m_position, dx, kPositionRadio, mode);
    if (!elevationAllowed)
        mode = 0;
    ShowModeControls();
}

void TranslateDlg::ShowModeControls()
{
    // Without the edit's window there is nothing to show or hide yet.
    if (!m_x.HasWindow())
        return;
    for (Wnd* w : std::initializer_list<Wnd*>{&m_positionText, &m_xLabel, &m_x, &m_yLabel, &m_y})
        w->ShowWindow(mode == 0);
    for (Wnd* w : std::initializer_list<Wnd*>{&m_elevationText, &m_elevationLabel, &m_elevationEdit})
        w->ShowWindow(mode == 1);
}

void TranslateDlg::LeaveEdit(Edit& edit, float limit)
{
    if (!edit.HasWindow())
        return;
    SetWindowTextIfChanged(edit.Handle(), ClampedLength(edit.GetWindowText(), limit));
    // Reads the corrected text back, so that the stored texts agree with what the edit now shows.
    UpdateData(true);
}

void TranslateDlg::OnKillFocusX() { LeaveEdit(m_x, kMaxPlan); }
void TranslateDlg::OnKillFocusY() { LeaveEdit(m_y, kMaxPlan); }
void TranslateDlg::OnKillFocusElevation() { LeaveEdit(m_elevationEdit, kMaxElevation); }

bool TranslateDlg::PreTranslateMessage(WndMessage& message)
{
    const bool arrow = message.key == VK_LEFT || message.key == VK_UP || message.key == VK_RIGHT ||
                       message.key == VK_DOWN;
    // Only the key as it reaches the focused button: the same key passed on to the dialog's own
    // window must not switch back.
    const bool onRadio = (message.target == &m_position && m_position.HasFocus()) ||
                         (message.target == &m_elevation && m_elevation.HasFocus());
    if (message.kind == WndMessage::Kind::KeyDown && arrow && onRadio) {
        const bool fromPosition = message.target == &m_position;
        // A greyed "Change elevation" is never chosen, by keys no more than by clicks.
        mode = fromPosition && elevationAllowed ? 1 : 0;
        // Writes the new mode to the radio buttons and swaps the visible controls before the focus
        // moves. When elevation is not allowed, the mode stays 0 and the focus stays where it is,
        // as the other button is disabled.
        UpdateData(false);
        RadioButton& other = fromPosition ? m_elevation : m_position;
        if (other.IsWindowEnabled())
            other.SetFocus();
    }
    return BaseDialog::PreTranslateMessage(message);
}

bool TranslateDlg::OnCommand(int id, int code)
{
    if (code == EN_KILLFOCUS) {
        switch (id) {
        case kXEdit: OnKillFocusX(); return true;
        case kYEdit: OnKillFocusY(); return true;
        case kElevationEdit: OnKillFocusElevation(); return true;
        default: break;
        }
    }
    // The base class handles the click first; the exchange after it then picks up the mode and
    // swaps the controls.
    const bool handled = BaseDialog::OnCommand(id, code);
    if (id == kPositionRadio || id == kElevationRadio)
        UpdateData(true);
    return handled;
}

void TranslateDlg::OnOK()
{
    // A failed exchange leaves the dialog open with the texts not normalized.
    if (!UpdateData(true))
        return;
    Normalize();
    UpdateData(false);
    BaseDialog::OnOK();
}
