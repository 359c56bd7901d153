#pragma once

// Ink and line metrics of a text laid out at font size 1 without wrapping, in em units, with
// the origin at the top-left of the first line. Lines break at LF; each line is lineSpacing
// times the font's line height apart.
#include <string>

// The font of a text: family, weight (1 to 999, 400 regular, 700 bold), style (0 normal,
// 1 oblique, 2 italic) and stretch (1 ultra-condensed to 9 ultra-expanded, 5 normal).
struct TextInkStyle
{
    std::wstring family = L"Arial";
    int weight = 400;
    int style = 0;
    int stretch = 5;
};

struct TextInk
{
    // Ink overhangs past the origin: the ink spans x in [-left, right], y in [-top, bottom].
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // Height of all lines together.
    float height = 0.0f;
    // The font's underline's lowest point below the baseline.
    float underlineBottom = 0.0f;
};

// alignment: 0 lines start at x 0, 1 centred on it, 2 end at it.
TextInk MeasureTextInk(const TextInkStyle& style, const std::wstring& text, float lineSpacing, int alignment);
