#pragma once

#include "core/MathConst.h"
#include "core/Measure.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

// Small value helpers shared by the objects that shape the ground.
namespace sculptor {

// Shadows, plan shadows and the material list mean nothing for what only shapes the ground.
inline constexpr uint32_t kStateCleared = 0x2 | 0x4 | 0x20000 | 0x40000;

// The plan line of every ground shaper: style 1, width 2, kind 1, colour 0xFF323264.
inline constexpr const wchar_t* kLineStyle = L"1,2.0000,1,C4281479780";

// A number typed or read; false for text that is no finite number.
inline bool ParseNumber(const std::wstring& text, float& value)
{
    wchar_t* end = nullptr;
    const float v = std::wcstof(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

// An angle in radians brought into -pi..pi (upper bound excluded).
inline float WrapAngle(float a)
{
    a = std::fmod(a + kPi, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a - kPi;
}

// Rounding saturates outside the int range rather than overflowing.
using ::RoundHalfAway;

// A property row's "%f" text.
inline std::wstring FormatFloat(float value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", static_cast<double>(value));
    return text;
}

}  // namespace sculptor
