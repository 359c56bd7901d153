#pragma once

// One entry of the application's font list: a face name, and what the font system makes of it,
// resolved the first time it is asked for. Rich-text runs name fonts by their index in the list.
#include "platform/draw/FontFace.h"

#include <string>
#include <utility>

// The resolved part (family, weight, style, stretch, metrics per em) is the font system's answer.
struct FontEntry : FontFace
{
    FontEntry() = default;
    explicit FontEntry(std::wstring face) : faceName(std::move(face)) {}

    // The family name that draws the face; the first call resolves the entry. A face that does
    // not resolve keeps its face name as family and the regular defaults.
    // weight, style and stretch receive the resolved values where given.
    const std::wstring& Resolve(int* weightOut = nullptr, int* styleOut = nullptr, int* stretchOut = nullptr);

    std::wstring faceName;
    bool resolved = false;

private:
    const std::wstring& ResolveFamily();
};
