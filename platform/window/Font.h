#pragma once

// Fonts as the window system measures them for laying out windows. Windows font names of the
// program's dialogs ("MS Shell Dlg") stand for the dialog font, Liberation Sans.
#include <string>
#include <string_view>
#include <vector>

struct FontDesc
{
    std::wstring family = L"MS Shell Dlg";
    int pointSizeTenths = 80;
    bool bold = false;
    bool italic = false;
};

// The font's text height (ascent plus descent) in pixels of the screen; 0 without a window
// system.
int FontTextHeight(const FontDesc& font);
// The width of the text in that font in pixels of the screen; 0 without a window system.
int FontTextWidth(const FontDesc& font, std::wstring_view text);

// The installed font families, each once, sorted, with the Windows names whose metric twin is
// installed (Arial for Liberation Sans, ...); vertical families (names beginning with "@") are
// left out. Empty without a window system.
std::vector<std::wstring> FontFamilies();
