#pragma once

// What the font system makes of a face name of the program's font list: the family that draws
// it with its weight, style and width, and its vertical metrics per em.
#include <string>

struct FontFace
{
    std::wstring family;
    int weight = 400; // 1 to 999, 400 regular, 700 bold
    int style = 0;    // 0 normal, 1 oblique, 2 italic
    int stretch = 5;  // 1 ultra-condensed to 9 ultra-expanded, 5 normal
    // Per em; offsets below the baseline are positive (the strike-out lies above it).
    float ascent = 0.0f;
    float descent = 0.0f;
    float underlineTop = 0.0f;
    float underlineBottom = 0.0f;
    float strikeOutTop = 0.0f;
    float strikeOutBottom = 0.0f;
};

enum class FontFaceResult
{
    Resolved,
    // No installed family answers to the name (the font system would draw a substitute).
    Missing,
    // No font system yet (no GUI application): nothing can be said of the name.
    NoFontSystem,
};

// A Windows name resolves through its metric twin (Arial through Liberation Sans); out is
// filled only when the face resolves.
FontFaceResult ResolveFontFace(const std::wstring& face, FontFace& out);
