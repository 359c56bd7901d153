/*
 * Edits the plan shadow settings live, with three copies of them: saved for Cancel, values for the
 * controls and applied for what the design holds. A slider move, a click or a field losing focus
 * leads through UpdateData to DoDataExchange, which fills values and calls Apply. Apply limits
 * them, shows them and, only if they differ from applied, writes them to the design and asks for a
 * new picture. The sliders are what the exchange reads, so a typed number must be put into its
 * slider first.
 */
#include "render/PlanShadowsDlg.h"

#include "core/Measure.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/PlanShadows.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {
constexpr int kLengthKind = 1;
constexpr int kNoteId = 3186, kOffsetLabelId = 3187, kDarknessLabelId = 3188;
// These limits set the slider ranges and also hold typed and stored values, so both ways of
// editing accept the same numbers.
constexpr float kMinOffset = 1, kMaxOffset = 24;
constexpr int kMinDarkness = 10, kMaxDarkness = 100, kMaxDirection = 359;

// Without current settings the defaults of Values are returned.
PlanShadowsDlg::Values DesignShadowValues()
{
    PlanShadowsDlg::Values v;
    if (const Settings* s = Settings::Current()) {
        v.enabled = s->PlanShadowsEnabled;
        v.offset = s->PlanShadowOffset;
        v.darkness = s->PlanShadowDarkness;
        v.useCustomDir = s->PlanShadowsUseCustomDir;
        v.customDir = s->PlanShadowsCustomDir;
    }
    return v;
}

void WriteDesignShadowValues(const PlanShadowsDlg::Values& v)
{
    if (Settings* s = Settings::Current()) {
        s->PlanShadowsEnabled = v.enabled;
        s->PlanShadowOffset = v.offset;
        s->PlanShadowDarkness = v.darkness;
        s->PlanShadowsUseCustomDir = v.useCustomDir;
        s->PlanShadowsCustomDir = v.customDir;
    }
}

// A typed whole number; text that is none reads as 0, and sizes beyond int are held.
int TypedInteger(const std::wstring& text)
{
    // Parsing stops at the first character that is not a digit, so 315 followed by the degree sign
    // reads as 315. This lets the text made by DegreesText be read back. Numbers too large for
    // long come back as its limit and are then held to a million before the cast.
    const long typed = std::wcstol(text.c_str(), nullptr, 10);
    return int(std::clamp<long>(typed, -1000000, 1000000));
}

std::wstring DegreesText(int degrees)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"%d%lc", degrees, wint_t(0x00B0));
    return text;
}
} // namespace

PlanShadowsDlg::PlanShadowsDlg(PlanShadows* shadows)
    : BaseDialog(400, 330, L"Plan Shadow Settings"), m_shadows(shadows)
{
    SetHelpTopic(kHelpTopic);
    // With all three equal, the first Apply writes nothing unless a stored setting lies outside
    // its range.
    saved = values = applied = DesignShadowValues();
    directionIndex = values.useCustomDir ? 1 : 0;
}

PlanShadowsDlg::~PlanShadowsDlg() = default;

bool PlanShadowsDlg::OnInitDialog()
{
    m_options.Create(this, {10, 8, 390, 128}, kOptionsGroup, L"Options");
    m_enable.Create(this, {22, 28, 380, 48}, kEnableCheck, L"Enable shadows in Plan view");
    m_offsetLabel.Create(this, {22, 60, 130, 80}, kOffsetLabelId, L"Shadow offset:");
    m_offsetPlace.Create(this, {134, 58, 300, 82}, kOffsetSlider, L"");
    m_offsetEdit.Create(this, {306, 58, 380, 82}, kOffsetEdit);
    m_darknessLabel.Create(this, {22, 94, 130, 114}, kDarknessLabelId, L"Shadow darkness:");
    m_darknessPlace.Create(this, {134, 92, 300, 116}, kDarknessSlider, L"");
    m_darknessEdit.Create(this, {306, 92, 380, 116}, kDarknessEdit);
    m_direction.Create(this, {10, 136, 390, 226}, kDirectionGroup, L"Shadow direction");
    m_compass.groupStart = true;
    m_compass.Create(this, {22, 156, 380, 176}, kCompassRadio,
                     L"Use time-of-day and compass settings");
    m_custom.Create(this, {22, 188, 150, 208}, kCustomRadio, L"Custom direction:");
    m_directionPlace.Create(this, {154, 186, 300, 210}, kDirectionSlider, L"");
    m_directionEdit.Create(this, {306, 186, 380, 210}, kDirectionEdit);
    m_note.wrap = true;
    m_note.Create(this, {10, 234, 390, 286}, kNoteId,
                  L"These options customize the appearance of drop shadows in the Plan view. They "
                  L"do not affect "
                  L"how shadows appear during a Roamview Walkthrough. Click Help for details.");
    m_ok.Create(this, {130, 294, 210, 318}, IDOK, L"OK");
    m_cancel.Create(this, {220, 294, 300, 318}, IDCANCEL, L"Cancel");
    m_help.Create(this, {310, 294, 390, 318}, kHelpId, L"Help");
    // Each slider takes over from the static control created above with the same id, so it can
    // only be made after that control.
    m_offsetSlider.CreateFromPlaceholder(this, kOffsetSlider, kMinOffset, kMaxOffset);
    m_darknessSlider.CreateFromPlaceholder(this, kDarknessSlider, float(kMinDarkness),
                                           float(kMaxDarkness));
    m_directionSlider.CreateFromPlaceholder(this, kDirectionSlider, 0, float(kMaxDirection));
    return BaseDialog::OnInitDialog();
}

// Runs for both directions of the exchange and ends in Apply. The sliders are exchanged only once
// they have windows, since they are created later than the other controls.
void PlanShadowsDlg::DoDataExchange(DataExchange& dx)
{
    Checkbox::Exchange(dx, kEnableCheck, values.enabled);
    RadioButton::ExchangeGroup(&m_compass, dx, kCompassRadio, directionIndex);
    if (m_darknessSlider.HasWindow())
        m_darknessSlider.Exchange(dx, kDarknessSlider, values.darkness);
    if (m_directionSlider.HasWindow())
        m_directionSlider.Exchange(dx, kDirectionSlider, values.customDir);
    if (m_offsetSlider.HasWindow()) {
        // Read back from the slider: the offset becomes a whole number of inches.
        int offset = int(values.offset);
        m_offsetSlider.Exchange(dx, kOffsetSlider, offset);
        if (dx.saveAndValidate)
            values.offset = float(offset);
    }
    // Must come before Apply, which compares and writes useCustomDir, while the radio buttons set
    // only directionIndex.
    values.useCustomDir = directionIndex > 0;
    Apply();
}

void PlanShadowsDlg::Apply()
{
    // Clamping alone would let NaN through, because all its comparisons are false.
    values.offset = std::isfinite(values.offset) ? std::clamp(values.offset, kMinOffset, kMaxOffset)
                                                 : kMinOffset;
    // Stored settings can lie outside the dialog's limits: darkness 5 becomes 10 here, and a
    // direction of 400 becomes 359.
    values.darkness = std::clamp(values.darkness, kMinDarkness, kMaxDarkness);
    values.customDir = std::clamp(values.customDir, 0, kMaxDirection);
    if (m_offsetEdit.HasWindow()) {
        m_offsetEdit.SetWindowText(FormatValue(kLengthKind, values.offset, 0));
        m_darknessEdit.SetWindowText(std::to_wstring(values.darkness));
        m_directionEdit.SetWindowText(DegreesText(values.customDir));
    }
    EnableControls();
    // Without this test, each exchange would mark the shadows dirty and start their one-second
    // delay again, even when nothing had changed.
    if (values == applied)
        return;
    // The settings are written before Refresh, because the repaint it forces may already read
    // them.
    WriteDesignShadowValues(values);
    Refresh();
    applied = values;
}

// Two levels of control: the enable box rules the offset, darkness and radio buttons, and the
// direction slider and edit also need the custom radio button chosen.
void PlanShadowsDlg::EnableControls()
{
    if (!m_offsetEdit.HasWindow())
        return;
    const bool on = values.enabled, custom = on && directionIndex > 0;
    for (Wnd* w : std::initializer_list<Wnd*>{&m_offsetSlider, &m_offsetEdit, &m_darknessSlider,
                                              &m_darknessEdit, &m_compass, &m_custom})
        if (w->HasWindow())
            w->EnableWindow(on);
    for (Wnd* w : std::initializer_list<Wnd*>{&m_directionSlider, &m_directionEdit})
        if (w->HasWindow())
            w->EnableWindow(custom);
}

// The shadows render again a second from now; the view shows the change at once.
void PlanShadowsDlg::Refresh()
{
    // Marked before the repaint, so that the plan does not show the outdated shadows again.
    if (m_shadows)
        m_shadows->MarkDirty();
    if (View* view = View::Current()) {
        view->Invalidate();
        view->UpdateWindow();
    }
}

// The slider is moved before UpdateData because the exchange reads the offset back from it; in the
// other order the old slider position would replace the typed value. A parsed 7.8 puts the slider
// at 7, and Apply then shows 7.
void PlanShadowsDlg::OnOffsetKillFocus()
{
    const std::wstring text = m_offsetEdit.HasWindow() ? m_offsetEdit.GetWindowText() : L"";
    float offset = ParseLength(text);
    offset = std::isfinite(offset) ? std::clamp(offset, kMinOffset, kMaxOffset) : kMinOffset;
    values.offset = offset;
    if (m_offsetEdit.HasWindow())
        m_offsetEdit.SetWindowText(FormatValue(kLengthKind, offset, 0));
    m_offsetSlider.SetValue(std::floor(offset));
    UpdateData(true);
}

// Empty text or words read as 0 and so become the minimum, 10. As with the offset, the slider must
// have the new value before the exchange.
void PlanShadowsDlg::OnDarknessKillFocus()
{
    values.darkness =
        std::clamp(TypedInteger(m_darknessEdit.HasWindow() ? m_darknessEdit.GetWindowText() : L""),
                   kMinDarkness, kMaxDarkness);
    if (m_darknessEdit.HasWindow())
        m_darknessEdit.SetWindowText(std::to_wstring(values.darkness));
    m_darknessSlider.SetValue(float(values.darkness));
    UpdateData(true);
}

// Angles are held, not wrapped: 400 becomes 359 and -10 becomes 0. The plain number set here gets
// its degree sign when UpdateData reaches Apply.
void PlanShadowsDlg::OnDirectionKillFocus()
{
    values.customDir = std::clamp(
        TypedInteger(m_directionEdit.HasWindow() ? m_directionEdit.GetWindowText() : L""), 0,
        kMaxDirection);
    if (m_directionEdit.HasWindow())
        m_directionEdit.SetWindowText(std::to_wstring(values.customDir));
    m_directionSlider.SetValue(float(values.customDir));
    UpdateData(true);
}

void PlanShadowsDlg::OnCustomDirection()
{
    UpdateData(true);
    EnableControls();
}

// An edit is handled when it loses the focus, not at each key, so a half-typed number is not
// clamped under the user's hands. For the check box and radio buttons the base handles the click
// first, and its result is returned after the exchange.
bool PlanShadowsDlg::OnCommand(int id, int code)
{
    if (code == int(EN_KILLFOCUS)) {
        switch (id) {
        case kOffsetEdit:
            OnOffsetKillFocus();
            return true;
        case kDarknessEdit:
            OnDarknessKillFocus();
            return true;
        case kDirectionEdit:
            OnDirectionKillFocus();
            return true;
        default:
            break;
        }
    }
    if (id == kEnableCheck || id == kCompassRadio) {
        const bool handled = BaseDialog::OnCommand(id, code);
        UpdateData(true);
        return handled;
    }
    if (id == kCustomRadio) {
        const bool handled = BaseDialog::OnCommand(id, code);
        OnCustomDirection();
        return handled;
    }
    return BaseDialog::OnCommand(id, code);
}

intptr_t PlanShadowsDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    // Moving a slider applies at once.
    if (msg == WM_HSCROLL) {
        // One exchange reads all three sliders, so the message need not be traced to the one that
        // moved.
        UpdateData(true);
        return 0;
    }
    return BaseDialog::OnMessage(msg, wParam, lParam);
}

void PlanShadowsDlg::OnOK()
{
    // The base commits a field left open and applies it before the dialog closes.
    BaseDialog::OnOK();
    TheUiHost().UpdateMainFrame();
}

// Edits were already written to the design while the dialog was open, so cancelling means writing
// the saved copy back. Resetting values and applied as well keeps the copies in step with the
// design, and the shadows are marked because they may show the cancelled settings.
void PlanShadowsDlg::OnCancel()
{
    EndDialog(IDCANCEL);
    WriteDesignShadowValues(saved);
    values = applied = saved;
    if (m_shadows)
        m_shadows->MarkDirty();
    TheUiHost().UpdateMainFrame();
}
