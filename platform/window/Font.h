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

// The installed outline font families, each once (without regard to case), sorted without regard
// to case, with the Windows names whose metric twin is installed (Arial for Liberation Sans,
// ...); vertical families (names beginning with "@") are left out. Empty without a window
// system.
std::vector<std::wstring> FontFamilies();
// One reported face for the list being collected: appended unless it is no outline face, is
// "ZWAdobeF", is a vertical variant ("@...") or is listed already (all without regard to case).
// Always 1: the enumeration goes on.
int FontEnumProc(const std::wstring& face, bool outline, std::vector<std::wstring>& list);
