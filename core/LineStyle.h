#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A plan line style, carried by every object that draws lines in the plan. Its one-line text
// form is what designs store and property panels exchange.
struct LineStyle
{
    int32_t type = 1;   // 0 no line, 1 solid, 2 dotted, 3 dashed, 4 dot-dash, 5 dot-dot-dash
    float width = 0.1f; // inches, 0.1 to 72
    int32_t corner = 1; // 0 round, 1 miter, 2 bevel
    uint32_t color = 0xFF000000; // red in the low byte, alpha in the top byte

    // "%d,%.4f,%d,C%u" of type, width, corner and color.
    std::wstring Format() const;
    // Never fails: a text of other than four fields changes nothing, and each field that is out
    // of range, zero or unreadable keeps its old value. The values a multi-selection uses for
    // "mixed" (-1, -1, -1, C0) are exactly such values. A colour without its "C" is an old
    // 0xRRGGBB value; every colour read is opaque.
    void Parse(std::wstring_view text);
};
