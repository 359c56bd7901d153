/*
 * Keeps the bevel distance as text and parses it again on each request, so text that OK stores
 * unclamped still yields a distance in 0..36000.
 */
#include "shape/ChamferDlg.h"
#include "core/Measure.h"
#include "platform/window/MessageBox.h"
#include "shape/ShapeHost.h"

#include <algorithm>
#include <cmath>

namespace {
std::wstring FormatDistance(float inches) { return FormatValue(kValueLength, inches, 2); }

float ClampedDistance(const std::wstring& text)
{
    // Tested before the clamp, which would let a NaN through; an infinite length gives 0, not the
    // maximum.
    const float d = ParseLength(text);
    return std::isfinite(d) ? std::clamp(d, 0.0f, ChamferDlg::kMaxDistance) : 0.0f;
}
} // namespace

ChamferDlg::ChamferDlg() : distanceText(FormatDistance(0.0f)) {}

void ChamferDlg::OnDistanceEditDone(std::wstring& fieldText)
{
    const std::wstring clamped = FormatDistance(ClampedDistance(fieldText));
    if (clamped != fieldText)
        fieldText = clamped;
    distanceText = fieldText;
}

float ChamferDlg::Distance() const { return ClampedDistance(distanceText); }

int ChamferDlg::DoModal()
{
    // The window belongs to the widget toolkit above this subsystem.
    return TheShapeHost().RunChamferWindow(*this);
}
