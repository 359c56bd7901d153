#pragma once

// A font for drawing. Windows font names stay names ("MS Shell Dlg", "Arial", "Times New Roman",
// "Courier New") and resolve to their metric twins, the Liberation fonts.
#include <string>

struct DrawFont
{
    std::wstring family = L"MS Shell Dlg";
    // The character height (em size) in pixels, as a font made from a point size at a DPI has.
    int pixelHeight = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The font of the point size (in tenths) at the DPI: height = tenths * dpi / 720, rounded.
    static DrawFont FromPoints(const std::wstring& family, int pointTenths, int dpi);
    bool operator==(const DrawFont&) const = default;
};

// The family that draws a font name: the Liberation twin of a Windows name, else the name.
std::wstring ResolveFontFamily(const std::wstring& family);

// Metrics of a font as text layout uses them (tmHeight, tmAscent, tmAveCharWidth).
struct FontMetrics
{
    int height = 0;
    int ascent = 0;
    int averageCharWidth = 0;
};
// Needs a Qt GUI application (the window system, or the offscreen platform in tests).
FontMetrics MeasureFont(const DrawFont& font);
int MeasureTextWidth(const DrawFont& font, const std::wstring& text);
