/*
 * Formats two durations as clock text, rounding each to whole seconds on its own.
 */
#include "core/FormatTimeSpan.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

std::wstring FormatSeconds(float seconds)
{
    // A value no clock shows (negative, not a number) reads 0.
    const double rounded = std::isfinite(seconds) ? std::round(double(seconds)) : 0.0;
    // Clamped before the cast, because converting a double outside the integer's range is
    // undefined.
    const long long s = (long long)std::clamp(rounded, 0.0, 2147483647.0);
    wchar_t buffer[64];
    if (s >= 3600)
        std::swprintf(buffer, 64, L"%lld:%lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    else
        std::swprintf(buffer, 64, L"%lld:%02lld", s / 60, s % 60);
    return buffer;
}

} // namespace

std::wstring FormatTimeSpan(float elapsed, float total) { return FormatSeconds(elapsed) + L" / " + FormatSeconds(total); }
