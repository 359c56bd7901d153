/*
 * Turns grid and snap settings into editable dialog texts and flags, and back into bounded values.
 * The constructor fills the fields from the settings, the leave handlers rewrite a text in its
 * normalised form, and Store parses the texts again, so what is saved comes from the texts and not
 * from the values first read. ClampGridAndSnapSettings applies the same bounds directly to a
 * settings record, without the dialog.
 */
#include "shape/SnapSettings.h"

#include "core/Measure.h"
#include "document/Scene.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"
#include "shape/ShapeHost.h"
#include "shape/SnapKind.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

// Indexed in step with the kinds array: box i stands for bit i, so both must keep one order.
// SnapArc (256) has no box.
constexpr uint32_t kKindBits[8] = {SnapGrid,          SnapEdge,     SnapTangent, SnapExtension,
                                   SnapPerpendicular, SnapMidpoint, SnapPoint,   SnapCenter};

float ClampGridSize(float size, float minimum)
{
    if (!(size >= minimum)) // also a size that is not a number
        return minimum;
    return std::min(size, kGridSizeMax);
}

// A whole number below 2 becomes 1.
int AtLeastOne(const std::wstring& text)
{
    // Text without a leading number parses as 0 and so gives 1; characters after the digits are
    // ignored, so "12x" gives 12.
    return std::max<long>(std::wcstol(text.c_str(), nullptr, 10), 1);
}

void Replace(std::wstring& text, std::wstring value)
{
    if (text != value)
        text = std::move(value);
}

std::wstring FormatAngle(float degrees)
{
    return FormatValue(kValueAngle, degrees, 0);
}

} // namespace

float GridSizeMinimum(bool metric)
{
    return metric ? kGridSizeMinMetric : kGridSizeMinImperial;
}

void ClampGridAndSnapSettings(SettingsValues& values)
{
    values.GridSize = ClampGridSize(values.GridSize, GridSizeMinimum(values.Metric));
    values.GridMajorLines = std::max(values.GridMajorLines, kGridMajorLinesMin);
    values.SnapTolerance = std::clamp(values.SnapTolerance, kSnapToleranceMin, kSnapToleranceMax);
    const float minAngle = kSnapAngleMinDegrees * kDegreesToRadians;
    const float maxAngle = kSnapAngleMaxDegrees * kDegreesToRadians;
    // Written as a comparison rather than a clamp so that a NaN, which fails it, ends at the
    // minimum.
    values.AngleSnapSize =
        values.AngleSnapSize >= minAngle ? std::min(values.AngleSnapSize, maxAngle) : minAngle;
}

SnapSettings::SnapSettings(const SettingsValues& values)
{
    angleText = FormatAngle(values.AngleSnapSize * 57.295776f);
    gridSizeText = FormatValue(kValueLength, values.GridSize, 3);
    toleranceText = std::to_wstring(values.SnapTolerance);
    majorLinesText = std::to_wstring(values.GridMajorLines);
    enableSnaps = values.SnapEnabled;
    for (int i = 0; i < 8; ++i)
        kinds[i] = (values.SnapTypes & kKindBits[i]) != 0;
    showTips = values.ShowSnapTips;
    showAids = values.ShowSnapAids;
    enableAngleSnap = values.AngleSnap;
    showGrid = values.ShowGrid;
    disableGridSnapWhenHidden = values.DisableGridSnapWhenHidden;
    followTerrain = !values.PlanarGrid;
    gridColor = values.GridColor;
    // Fixed here because GridSizeValue later has no access to the unit system: a typed size of 0.5
    // stays in metric but becomes 1 in imperial.
    gridSizeMinimum = GridSizeMinimum(values.Metric);
    // Copies 16 colours, so the source array must hold at least that many.
    std::memcpy(customColors, values.CustomColors, sizeof customColors);
}

void SnapSettings::SaveCustomColors() const
{
    if (Settings* settings = Settings::Current())
        settings->SaveCustomColors(customColors);
}

int SnapSettings::DoModal(SettingsValues& values, Scene* scene)
{
    // The window belongs to the widget toolkit above this subsystem.
    if (TheShapeHost().RunSnapSettingsWindow(*this) != IDOK)
        return IDCANCEL;
    // Reached only on OK; cancelling leaves the settings as they were.
    Store(values);
    if (scene)
        scene->SetModifiedNow();
    return IDOK;
}

void SnapSettings::OnAll()
{
    std::fill(std::begin(kinds), std::end(kinds), true);
}

void SnapSettings::OnNone()
{
    std::fill(std::begin(kinds), std::end(kinds), false);
}

float SnapSettings::GridSizeValue() const
{
    return ClampGridSize(ParseLength(gridSizeText), gridSizeMinimum);
}

float SnapSettings::AngleValue() const
{
    const float degrees = static_cast<float>(std::wcstod(angleText.c_str(), nullptr));
    return std::clamp(degrees, kSnapAngleMinDegrees, kSnapAngleMaxDegrees);
}

void SnapSettings::LeaveGridSize()
{
    Replace(gridSizeText, FormatValue(kValueLength, GridSizeValue(), 3));
}

void SnapSettings::LeaveMajorLines()
{
    Replace(majorLinesText, std::to_wstring(AtLeastOne(majorLinesText)));
}

void SnapSettings::LeaveSnapAngle()
{
    Replace(angleText, FormatAngle(AngleValue()));
}

void SnapSettings::LeaveTolerance()
{
    // AtLeastOne supplies the lower bound, so only the upper one is left to apply: "80" becomes 50
    // and an empty text becomes 1.
    Replace(toleranceText, std::to_wstring(std::min(AtLeastOne(toleranceText), kSnapToleranceMax)));
}

void SnapSettings::ChooseColor(uint32_t color)
{
    gridColor = (color & 0x00FFFFFFu) | 0xFF000000u;
}

void SnapSettings::Store(SettingsValues& values) const
{
    values.AngleSnap = enableAngleSnap;
    values.AngleSnapSize = AngleValue() * kDegreesToRadians;
    values.SnapEnabled = enableSnaps;
    values.GridSize = GridSizeValue();
    // One chosen colour serves both line kinds and only the top byte differs: 0xFF102030 is stored
    // as 0x80102030 here and as 0xFF102030 for the major lines.
    values.GridColor = (gridColor & 0x00FFFFFFu) | 0x80000000u;
    values.GridMajorColor = (gridColor & 0x00FFFFFFu) | 0xFF000000u;
    values.ShowGrid = showGrid;
    values.PlanarGrid = !followTerrain;
    values.DisableGridSnapWhenHidden = disableGridSnapWhenHidden;
    values.GridMajorLines = AtLeastOne(majorLinesText);
    values.ShowSnapTips = showTips;
    values.ShowSnapAids = showAids;
    values.SnapTolerance = std::min(AtLeastOne(toleranceText), kSnapToleranceMax);
    // Built up from zero, so an unticked box clears its bit: Grid and Point alone give 1 + 64 =
    // 65, all eight give 255.
    uint32_t types = 0;
    for (int i = 0; i < 8; ++i)
        types |= kinds[i] ? kKindBits[i] : 0u;
    values.SnapTypes = types;
}
