/*
 * Turns the chosen drawing unit, scale and slice distance into an import size in inches and holds
 * back the Next button while that size exceeds kMaxExtent. OnSetActive loads defaults from the
 * file page, OnCommand and the two text setters change the fields, and these paths end in
 * UpdatePage, which recomputes width, depth and fits and refreshes the controls. OnKillActive
 * copies the checkboxes back into public fields, which the finish page reads at import. Controls
 * are tested with HasWindow first, so the fields also work before the dialog exists.
 */
#include "terrain/ElevWizPage5.h"

#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "import/DwgDrawing.h"
#include "terrain/ElevWizPage2.h"
#include "ui/NotifyEdit.h"
#include "ui/UiTheme.h"
#include "ui/WizardDialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kUnitsId = 4378;
constexpr int kUnitsLabelId = 10103;
constexpr int kScaleId = 3236;
constexpr int kScaleLabelId = 10104;
constexpr int kSizeId = 9687;
constexpr int kSliceId = 10101;
constexpr int kIncreaseId = 9686;
constexpr int kRotateId = 10100;
constexpr int kWarningId = 9699;
constexpr int kQLevelId = 10102;
constexpr double kMinScale = 0.0001, kMaxScale = 1000000.0;
constexpr float kMinSlice = 1.0f, kMaxSlice = 60.0f;
constexpr int kUnitInches = 0, kUnitMeters = 1;

std::wstring Fixed4(double value)
{
    // The longest scale that kMaxScale allows, 1000000.0000, takes 12 characters, so 64 leave
    // ample room. Four decimals show kMinScale as 0.0001 rather than as zero.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.4f", value);
    return buffer;
}

} // namespace

ElevWizPage5::ElevWizPage5() : WizardPage(kTemplateId, 420, 260) {}

// The index is clamped before the lookup because units is a public field. A 12-inch unit at scale
// 2 gives 24.
double ElevWizPage5::Factor() const { return kDwgUnits[std::clamp(units, 0, kDwgUnitCount - 1)].inches * scale; }

void ElevWizPage5::SetScaleText(const std::wstring& text)
{
    const double value = ReadLeadingNumber(text);
    // A result that is not finite falls back to 1, while a number out of range goes to the nearer
    // bound: -5 becomes 0.0001.
    scale = std::isfinite(value) ? std::clamp(value, kMinScale, kMaxScale) : 1.0;
    if (m_scale.HasWindow())
        m_scale.SetWindowText(Fixed4(scale));
    UpdatePage();
}

void ElevWizPage5::SetSliceText(const std::wstring& text)
{
    const float value = ParseLength(text);
    // Unlike the scale, a length that is not finite falls to the minimum of 1 inch, not to the
    // field's default of 24.
    slice = std::isfinite(value) ? std::clamp(value, kMinSlice, kMaxSlice) : kMinSlice;
    if (m_slice.HasWindow())
        m_slice.SetWindowText(FormatValue(kValueLength, slice, 1));
    UpdatePage();
}

ElevWizPage2* ElevWizPage5::FilePage() const { return filePage ? filePage : ElevWizPage2::InWizard(wizard); }

void ElevWizPage5::UpdatePage()
{
    // Cleared first, so without a file page the extent is zero, fits comes out true and Next is
    // enabled.
    width = depth = 0.0;
    if (ElevWizPage2* file = FilePage())
        file->GetDrawingExtent(units, Factor(), width, depth);
    // Both sides are compared in inches: the limit of 36000 is 3000 feet, and a side exactly that
    // long still fits.
    fits = width <= kMaxExtent && depth <= kMaxExtent;
    if (m_size.HasWindow()) {
        m_scale.SetWindowText(Fixed4(scale));
        m_slice.SetWindowText(FormatValue(kValueLength, slice, 1));
        m_size.SetWindowText(DwgSizeText(float(width), float(depth), 1));
        m_warning.SetWindowText(FormatWithText(LoadStr(kWarningId), DwgSizeText(kMaxExtent, kMaxExtent, 0)));
        m_warning.ShowWindow(!fits);
    }
    if (wizard && wizard->HasWindow())
        wizard->NextButton().EnableWindow(fits);
}

bool ElevWizPage5::OnInitDialog()
{
    WizardPage::OnInitDialog();
    m_heading.Create(this, {10, 8, 400, 28}, kHeadingId, L"Set Drawing Units");
    m_text.Create(this, {10, 30, 410, 70}, -1,
                  L"Select the desired drawing units and optional scale factor. These will determine the size "
                  L"of the imported area. Set the slice distance to the desired distance between contour slices.");
    m_text.wrap = true;
    m_unitsLabel.Create(this, {10, 76, 120, 94}, kUnitsLabelId, L"Drawing units:");
    m_units.Create(kWndVisible, {124, 74, 260, 94}, this, kUnitsId);
    for (const DwgUnit& u : kDwgUnits)
        m_units.AddString(LoadStr(u.nameId));
    m_scaleLabel.Create(this, {10, 100, 120, 118}, kScaleLabelId, L"Scale factor:");
    m_scale.Create(this, {124, 98, 260, 118}, kScaleId);
    m_sizeLabel.Create(this, {10, 124, 120, 142}, -1, L"Calculated size:");
    m_size.Create(this, {124, 124, 410, 142}, kSizeId, L"");
    m_sliceLabel.Create(this, {10, 148, 120, 166}, -1, L"Slice distance:");
    m_slice.Create(this, {124, 146, 260, 166}, kSliceId);
    m_increase.Create(this, {10, 172, 410, 190}, kIncreaseId, L"Increase lot size if needed to accomodate drawing");
    m_rotate.Create(this, {10, 192, 410, 210}, kRotateId,
                    L"Rotate imported points to match current compass direction");
    m_warning.Create(this, {10, 214, 410, 240}, kWarningId, L"", 0);
    m_warning.wrap = true;
    m_warning.textColor = UiColors().WarningTextColor;
    m_qlevel.Create(this, {10, 240, 410, 258}, kQLevelId,
                    L"Q-Level format detected. Drawing units and scale factor are set automatically.", 0);
    InitHeading();
    return true;
}

void ElevWizPage5::OnSetActive()
{
    if (wizard)
        wizard->SetWindowText(LoadStr(9956));
    ElevWizPage2* file = FilePage();
    const bool qlevel = file && file->IsQLevel();
    // These assignments run on each activation, so a unit or slice picked on an earlier visit is
    // replaced. Outside Q-Level the scale is left as it was.
    if (qlevel) {
        scale = 1.0;
        units = kUnitInches;
        slice = 3.0f;
    } else {
        slice = 24.0f;
        units = file && file->reader ? std::clamp(file->reader->unitIndex, 0, kDwgUnitCount - 1) : kUnitMeters;
    }
    if (m_units.HasWindow()) {
        m_qlevel.ShowWindow(qlevel);
        for (Wnd* w : std::initializer_list<Wnd*>{&m_units, &m_scale, &m_unitsLabel, &m_scaleLabel})
            w->EnableWindow(!qlevel);
        m_units.SetCurSel(units);
        // A checkbox state of 0 means ticked; OnKillActive reads it back the same way.
        m_increase.state = increaseLot ? 0 : 1;
        m_rotate.state = rotate ? 0 : 1;
    }
    UpdatePage();
}

void ElevWizPage5::OnKillActive()
{
    // Without controls the fields keep the values given to them directly.
    if (!m_increase.HasWindow())
        return;
    increaseLot = m_increase.state == 0;
    rotate = m_rotate.state == 0;
}

int ElevWizPage5::OnWizardBack()
{
    const ElevWizPage2* file = FilePage();
    return file && file->drawing ? 9952 : 9953;
}

bool ElevWizPage5::OnCommand(int id, int code)
{
    if (id == kUnitsId && code == CBN_SELCHANGE) {
        units = std::clamp(m_units.GetCurSel(), 0, kDwgUnitCount - 1);
        UpdatePage();
        return true;
    }
    // Waits until the field loses focus, as SetScaleText rewrites the text and would disturb a
    // half-typed number.
    if (id == kScaleId && code == int(EN_KILLFOCUS)) {
        SetScaleText(m_scale.GetWindowText());
        return true;
    }
    if (id == kSliceId && code == int(EN_KILLFOCUS)) {
        SetSliceText(m_slice.GetWindowText());
        return true;
    }
    return WizardPage::OnCommand(id, code);
}
