/*
 * Turns a typed percentage into a scale factor held within fixed limits.
 */
#include "tools/ScaleDlg.h"

#include "core/Measure.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
float ReadPercent(const std::wstring& text)
{
    const float v = std::wcstof(text.c_str(), nullptr);
    // Text without a number becomes 0 and is then raised to 0.1, so the factor stays above zero.
    return std::clamp(std::isfinite(v) ? v : 0.0f, ScaleDlg::kMinPercent, ScaleDlg::kMaxPercent);
}
} // namespace

ScaleDlg::ScaleDlg() : NumberDlg(L"Scale", L"Enter the desired scale factor.", L"Scale:", L"%", kPercentEdit)
{
    text = L"100";
}

void ScaleDlg::Normalize() { text = FormatValue(kValuePlain, ReadPercent(text), 3); }

float ScaleDlg::Factor() const { return ReadPercent(text) / 100.0f; }
