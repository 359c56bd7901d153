#include "tools/AngleDistDlg.h"

#include "core/Measure.h"
#include "core/Vec3.h"
#include "core/WindowUtils.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "ui/UiHost.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kAngleKind = 3, kLengthKind = 1;
constexpr int kInstructionId = 4437, kDistanceLabelId = 4434;
constexpr int kNotANumber = 61715; // "\"%s\" is not a number: the field keeps its value."

// Into [0, 360) by the remainder: a typed 1e30 would take longer than anyone waits by steps of
// 360, and in floats such a step changes nothing. What is not a number reads as 0.
float Normalize360(double a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360.0;
    const float f = static_cast<float>(a);
    return f >= 360.0f ? 0.0f : f;
}

// An angle typed as a number no float holds ("inf", "nan", 1e39) gives no direction to point in:
// the dialog refuses it rather than read it as some angle the user never typed.
bool IsNonFiniteAngle(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    const wchar_t first = i < text.size() ? wchar_t(std::towupper(text[i])) : L'\0';
    if (first == L'N' || first == L'S')
        return false;
    return !std::isfinite(std::wcstof(text.c_str() + i, nullptr));
}

float CompassAngle() { return Settings::Current() ? Settings::Current()->CompassAngle : 0.0f; }

// A distance that reads as no number (zero over zero) is the shortest one.
float ClampDistance(float d)
{
    return std::isnan(d) ? AngleDistDlg::kMinDistance
                         : std::clamp(d, AngleDistDlg::kMinDistance, AngleDistDlg::kMaxDistance);
}
} // namespace

float ParseAngleText(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t'))
        ++i;
    double result = 0;
    const wchar_t first = i < text.size() ? wchar_t(std::towupper(text[i])) : L'\0';
    if (first == L'N' || first == L'S') {
        result = double(ParseBearing(text)) - CompassAngle();
    } else {
        // The number alone; unit marks after it are ignored.
        const float value = std::wcstof(text.c_str() + i, nullptr);
        // The remainder before the 90 is taken off: beside 1e30 a 90 is lost even in doubles.
        result = 90.0 - (std::isfinite(value) ? std::fmod(double(value), 360.0) : 0.0);
    }
    return Normalize360(result);
}

AngleDistDlg::AngleDistDlg(const Vec3& lastPoint, const Vec3& cursorPoint)
    : BaseDialog(330, 260, L"Enter Angle and Distance")
{
    SetHelpTopic(kHelpTopic);
    mode = TheUiHost().ProfileInt("Settings", "AngleDistDlg", 0) == 1 ? 1 : 0;
    const Vec3 d = cursorPoint - lastPoint;
    const float length = Length(d);
    if (length > 0.01f) {
        const float h = HeadingAngle(d);
        angleText = FormatValue(kAngleKind, Normalize360(90.0f - (h + kPi / 2) * 180.0f / kPi), 5);
        distanceText = FormatValue(kLengthKind, ClampDistance(length), 3);
    }
}

void AngleDistDlg::NormalizeAngleText()
{
    const float a = Normalize360(90.0 - ParseAngleText(angleText));
    if (mode == 1) {
        // (0, 0, 1) turned about the vertical by -(a - 90 - north).
        const float turn = -(a - 90.0f - CompassAngle()) * kPi / 180.0f;
        angleText = FormatBearing(Vec3{std::sin(turn), 0.0f, std::cos(turn)}, Vec3{0.0f, 0.0f, 1.0f});
    } else {
        angleText = FormatValue(kAngleKind, a, 5);
    }
}

void AngleDistDlg::NormalizeDistanceText()
{
    distanceText = FormatValue(kLengthKind, ClampDistance(ParseLength(distanceText)), 3);
}

bool AngleDistDlg::OnInitDialog()
{
    m_angleRadio.groupStart = true;
    m_angleRadio.Create(this, {12, 10, 150, 30}, kAngleRadio, L"Angle");
    m_bearingRadio.Create(this, {160, 10, 318, 30}, kBearingRadio, L"Survey bearing");
    m_instruction.Create(this, {12, 38, 318, 58}, kInstructionId,
                         L"Enter the desired angle and distance for the next point.");
    m_angleLabel.Create(this, {12, 68, 90, 88}, kAngleLabel, L"Angle:");
    m_bearingLabel.Create(this, {12, 68, 90, 88}, kBearingLabel, L"Bearing:");
    m_angleEdit.Create(this, {96, 66, 220, 90}, kAngleEdit);
    m_distanceLabel.Create(this, {12, 100, 90, 120}, kDistanceLabelId, L"Distance:");
    m_distanceEdit.Create(this, {96, 98, 220, 122}, kDistanceEdit);
    m_angleHint.wrap = m_bearingHint.wrap = true;
    m_angleHint.Create(this, {12, 134, 318, 170}, kAngleHint, L"Enter the angle in degrees. Click Help for details.");
    m_bearingHint.Create(this, {12, 134, 318, 170}, kBearingHint,
                         L"Enter angle as a survey bearing using the format N 42 35' 16\" W. Click Help for details.");
    m_ok.Create(this, {60, 222, 140, 246}, IDOK, L"OK");
    m_cancel.Create(this, {150, 222, 230, 246}, IDCANCEL, L"Cancel");
    m_help.Create(this, {240, 222, 318, 246}, kHelpId, L"Help");
    if (!angleText.empty())
        NormalizeAngleText();
    BaseDialog::OnInitDialog();
    m_distanceEdit.SetFocus();
    return false;
}

void AngleDistDlg::DoDataExchange(DataExchange& dx)
{
    ExchangeText(dx, kAngleEdit, angleText);
    ExchangeText(dx, kDistanceEdit, distanceText);
    RadioButton::ExchangeGroup(&m_angleRadio, dx, kAngleRadio, mode);
    ShowModeTexts();
}

void AngleDistDlg::ShowModeTexts()
{
    if (!m_angleLabel.HasWindow())
        return;
    m_angleLabel.ShowWindow(mode == 0);
    m_angleHint.ShowWindow(mode == 0);
    m_bearingLabel.ShowWindow(mode == 1);
    m_bearingHint.ShowWindow(mode == 1);
}

bool AngleDistDlg::OnCommand(int id, int code)
{
    if (code == EN_KILLFOCUS && (id == kAngleEdit || id == kDistanceEdit)) {
        // The field just left shows its value in the dialog's own form at once.
        const bool angle = id == kAngleEdit;
        Edit& edit = angle ? static_cast<Edit&>(m_angleEdit) : static_cast<Edit&>(m_distanceEdit);
        if (edit.HasWindow()) {
            std::wstring& text = angle ? angleText : distanceText;
            text = edit.GetWindowText();
            if (angle)
                NormalizeAngleText();
            else
                NormalizeDistanceText();
            SetWindowTextIfChanged(edit.Handle(), text);
        }
        UpdateData(true);
        return true;
    }
    if (id == kAngleRadio || id == kBearingRadio) {
        const bool handled = BaseDialog::OnCommand(id, code);
        UpdateData(true);
        NormalizeAngleText();
        UpdateData(false);
        Invalidate();
        return handled;
    }
    return BaseDialog::OnCommand(id, code);
}

void AngleDistDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (IsNonFiniteAngle(angleText)) {
        TheDesignHost().MessageBoxRes(kNotANumber, angleText, MB_OK | MB_ICONWARNING, Handle());
        m_angleEdit.SetFocus();
        return;
    }
    NormalizeAngleText();
    NormalizeDistanceText();
    UpdateData(false);
    TheUiHost().WriteProfileInt("Settings", "AngleDistDlg", mode);
    BaseDialog::OnOK();
}

bool AskAngleDistance(const Vec3& lastPoint, Vec3& point)
{
    AngleDistDlg dialog(lastPoint, point);
    if (dialog.DoModal() != IDOK)
        return false;
    const float distance = ParseLength(dialog.distanceText);
    const float theta = ParseAngleText(dialog.angleText) * kPi / 180.0f;
    point = {lastPoint.x + distance * std::sin(theta), lastPoint.y, lastPoint.z + distance * std::cos(theta)};
    return true;
}
