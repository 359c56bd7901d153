#pragma once

#include <string>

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
