#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One token of the help bar's little language: "$CTRL" and friends become inline icons or key
// caps when the text is drawn.
struct HelpbarToken
{
    std::wstring token; // compared without regard to case
    int icon = 0;       // kKeyCapMarker: a key cap around the after-word
    std::wstring before;
    std::wstring after;
    int length = 0; // characters of token
};

// A token as a program's table gives it: the strings of the text before the marker and of the
// text after it (0: none).
struct HelpbarTokenRow
{
    const wchar_t* token;
    int icon;
    uint32_t before;
    uint32_t after;
};
// The tokens of the rows, their texts from the string table.
std::vector<HelpbarToken> MakeHelpbarTokens(std::span<const HelpbarTokenRow> rows);
