#pragma once

// What the font system makes of a face name of the program's font list: the family that draws
// it with its weight, style and width, and its vertical metrics per em.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// One name of a font family in one language: (language tag such as "en-us" or "de", name).
using LocalizedName = std::pair<std::wstring, std::wstring>;
// The family name to show: the one of the user's locale, else the "en-us" one, else the first;
// empty without names. Tags compare without case, and a bare language ("de") answers for any of
// its regions ("de-de").
std::wstring GetLocalizedFamilyName(const std::vector<LocalizedName>& names, std::wstring_view userLocale);
// The user's locale as a language tag ("de-de"), from the environment; empty when unset or "C".
std::wstring UserLocaleName();
