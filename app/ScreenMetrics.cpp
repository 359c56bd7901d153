/*
 * Keeps the DPI with a scale clamped at 1: 72 DPI gives 1, 144 gives 1.5.
 */
#include "app/ScreenMetrics.h"

#include "core/ScreenScale.h"

#include <cmath>

ScreenMetrics g_ScreenMetrics;

void ScreenMetrics::SetDpi(int dpi)
{
    Dpi = dpi;
    SetScreenDpi(dpi);
    DpiScale = static_cast<float>(dpi) / 96.0f;
    if (!(DpiScale > 1.0f))
        DpiScale = 1.0f;
    if (std::fabs(DpiScale - 1.0f) < 1e-5f)
        DpiScale = 1.0f;
}
