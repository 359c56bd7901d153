/*
 * Turns the typed length into a signed, bounded offset and formats that value back into the
 * dialog's text.
 */
#include "tools/OffsetDlg.h"

#include "core/Measure.h"

#include <algorithm>
#include <cmath>

OffsetDlg::OffsetDlg()
    : NumberDlg(L"Offset",
                L"Enter the desired offset distance. Use a positive value to offset outward, or a negative offset "
                L"to offset inward.",
                L"Offset:", L"", kDistanceEdit)
{
    text = FormatValue(kValueLength, 0.0f, 2);
}

void OffsetDlg::Normalize() { text = FormatValue(kValueLength, Distance(), 2); }

float OffsetDlg::Distance() const
{
    const float v = ParseLength(text);
    // Text that parses to a non-finite value counts as 0; 50000 becomes 36000.
    return std::isfinite(v) ? std::clamp(v, -kMaxDistance, kMaxDistance) : 0.0f;
}
