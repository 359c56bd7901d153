/*
 * Offers the measured distance as the starting text and reads the typed one back, held within the
 * permitted range.
 */
#include "tools/ResizeOverlayDlg.h"

#include "core/Measure.h"

#include <algorithm>
#include <cmath>

namespace {
float ClampKnownDistance(float v)
{
    // Typed 0.5 gives 1 and 50000 gives 36000; a non-finite parse gives 1, so the distance can't
    // be 0 or negative.
    return std::isfinite(v) ? std::clamp(v, ResizeOverlayDlg::kMinDistance, ResizeOverlayDlg::kMaxDistance)
                            : ResizeOverlayDlg::kMinDistance;
}
} // namespace

ResizeOverlayDlg::ResizeOverlayDlg(float measured)
    : NumberDlg(L"Enter Distance",
                L"Enter the distance between the two points. The overlay will be resized to match this distance.",
                L"", L"", kDistanceEdit)
{
    text = FormatValue(kValueLength, measured, 1);
}

void ResizeOverlayDlg::Normalize() { text = FormatValue(kValueLength, Distance(), 1); }

float ResizeOverlayDlg::Distance() const { return ClampKnownDistance(ParseLength(text)); }
