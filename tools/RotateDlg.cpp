/*
 * Turns typed degrees into a signed angle in radians.
 */
#include "tools/RotateDlg.h"

#include "core/Measure.h"

#include <cmath>
#include <cwchar>

namespace {
float ReadNumber(const std::wstring& text)
{
    // Text that doesn't start with a number reads as 0, as do infinity and NaN.
    const float v = std::wcstof(text.c_str(), nullptr);
    return std::isfinite(v) ? v : 0.0f;
}
} // namespace

RotateDlg::RotateDlg()
    : NumberDlg(L"Rotate", L"Enter the desired rotation angle.", L"Angle:", L"", kAngleEdit)
{
    text = FormatValue(kValueAngle, 0, 3);
}

void RotateDlg::Normalize() { text = FormatValue(kValueAngle, ReadNumber(text), 3); }

float RotateDlg::Angle() const
{
    float degrees = ReadNumber(text);
    degrees = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: 370 leaves 10, 270 becomes -90, 180 becomes -180.
    if (degrees >= 180)
        degrees -= 360;
    if (degrees < -180)
        degrees += 360;
    return degrees * 0.017453292f;
}
