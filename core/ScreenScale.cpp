/*
 * Scales lengths by one shared atomic DPI value and fits sizes to a ratio, deriving the height
 * from the width first.
 */
#include "core/ScreenScale.h"

#include "core/MathConst.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
std::atomic<int> g_dpi{96};
} // namespace

void SetScreenDpi(int dpi) { g_dpi = dpi; }

int ScaleForDpi(int n)
{
    const int dpi = g_dpi;
    if (n >= 0)
        return (n * dpi + 95) / 96;
    // At 120 DPI, -3 gives -(455 / 96) = -4, the mirror of 3.
    return -((95 - n * dpi) / 96);
}

void FitSizeToAspect(int& width, int& height, float aspect, int lo, int hi)
{
    auto clamp = [lo, hi](int x) { return std::min(std::max(x, lo), hi); };
    if (std::fabs(aspect) < kEpsilon) {
        width = clamp(width);
        height = clamp(height);
        return;
    }
    int w = clamp(width);
    int h = static_cast<int>(std::round(static_cast<double>(w) / aspect));
    // A height over hi is pinned there and the width recomputed: aspect 0.5, width 80 and hi 100
    // give height 160, then 50 by 100.
    if (h > hi) {
        w = static_cast<int>(std::round(static_cast<double>(hi) * aspect));
        h = hi;
    }
    width = clamp(w);
    height = clamp(h);
}
