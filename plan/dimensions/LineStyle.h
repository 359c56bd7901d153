#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A plan line style. Its text form is what property rows and designs carry.
struct LineStyle
{
    int style = 0;        // 0 to 5
    float width = 1.0f;   // 0.1 to 72
    int kind = 0;         // 0 to 2
    uint32_t colour = 0xFF000000;  // ARGB

    // "%d,%.4f,%d,C%u" of style, width, kind and colour.
    std::wstring Format() const;
    // Fields out of range keep their old value; the width is clamped to 0.1..72; a colour with
    // a leading "C" is ARGB and gets alpha 0xff.
    void Parse(std::wstring_view text);
};
