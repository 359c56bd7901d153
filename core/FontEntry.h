#pragma once

// One entry of the application's font list: a face name, and what the font system makes of it,
// resolved the first time it is asked for. Rich-text runs name fonts by their index in the list.
#include <cstdint>
#include <string>
#include <utility>

struct FontEntry
{
    FontEntry() = default;
    explicit FontEntry(std::wstring face) : faceName(std::move(face)) {}

    // The family name that draws the face; the first call resolves the entry. A face that does
    // not resolve keeps its face name as family and the regular defaults.
    const std::wstring& Resolve();

    std::wstring faceName;
    bool resolved = false;
    std::wstring familyName;
    int32_t weight = 400; // 400 regular, 700 bold
    int32_t style = 0;    // 0 normal, 1 oblique, 2 italic
    int32_t stretch = 5;  // 1 ultra-condensed to 9 ultra-expanded, 5 normal
    // Per em; offsets below the baseline are positive (the strike-out lies above it).
    float ascent = 0.0f;
    float descent = 0.0f;
    float underlineTop = 0.0f;
    float underlineBottom = 0.0f;
    float strikeOutTop = 0.0f;
    float strikeOutBottom = 0.0f;
};
