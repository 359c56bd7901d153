/*
 * Turns the typed text into a radius, passing it through ClampRadius both when tidying the box and
 * when reading it.
 */
#include "tools/FilletDlg.h"

#include "core/Measure.h"

#include <algorithm>
#include <cmath>

namespace {
// NaN and infinities become 0; 50000 becomes 36000 and -5 becomes 0.
float ClampRadius(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, FilletDlg::kMaxRadius) : 0.0f; }
} // namespace

FilletDlg::FilletDlg(float radius)
    : NumberDlg(L"Round Corners", L"Enter the desired radius.", L"Radius:", L"", kRadiusEdit)
{
    // Compared before clamping, which would turn the marker value into 36000.
    if (radius != kNoRadius)
        text = FormatValue(kValueLength, ClampRadius(radius), 2);
}

void FilletDlg::Normalize()
{
    // An empty box stays empty until something is typed.
    if (!text.empty())
        text = FormatValue(kValueLength, ClampRadius(ParseLength(text)), 2);
}

float FilletDlg::Radius() const { return ClampRadius(ParseLength(text)); }
