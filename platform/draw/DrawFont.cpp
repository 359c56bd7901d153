// Fonts over QFont: the Windows names map to the Liberation fonts, which have their metrics.
#include "platform/draw/DrawFont.h"

#include "platform/draw/QtDraw.h"

#include <QFontMetrics>

#include <cmath>

DrawFont DrawFont::FromPoints(const std::wstring& family, int pointTenths, int dpi)
{
    DrawFont font;
    font.family = family;
    // There are 72 points to the inch, and tenths make that 720. 8 points at 96 DPI is 80 * 96 /
    // 720 = 10.67, rounded to 11, the default pixelHeight. The result is at least 1.
    font.pixelHeight = std::max(1, static_cast<int>(std::lround(pointTenths * dpi / 720.0)));
    return font;
}

std::wstring ResolveFontFamily(const std::wstring& family)
{
    // The names in the first column must be lower case, since they are compared with the lowered
    // family.
    static const struct
    {
        const wchar_t* windows;
        const wchar_t* twin;
    } kTwins[] = {{L"ms shell dlg", L"Liberation Sans"}, {L"ms shell dlg 2", L"Liberation Sans"},
                  {L"arial", L"Liberation Sans"},        {L"tahoma", L"Liberation Sans"},
                  {L"segoe ui", L"Liberation Sans"},     {L"times new roman", L"Liberation Serif"},
                  {L"courier new", L"Liberation Mono"}};
    std::wstring lower = family;
    for (wchar_t& c : lower)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    for (const auto& twin : kTwins)
        if (lower == twin.windows)
            return twin.twin;
    return family;
}

QFont ToQFont(const DrawFont& font)
{
    QFont q(ToQString(ResolveFontFamily(font.family)));
    // A pixel size keeps the result independent of the screen's DPI. Qt accepts only sizes above
    // zero, hence the lower bound.
    q.setPixelSize(std::max(1, font.pixelHeight));
    q.setBold(font.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikeOut);
    // Hinting full gives the crisp dialog text of the platform this look comes from.
    q.setHintingPreference(QFont::PreferFullHinting);
    return q;
}

FontMetrics MeasureFont(const DrawFont& font)
{
    FontMetrics m;
    // Without a GUI application all the metrics stay 0, so callers that divide by them must check.
    if (!HaveGuiApplication())
        return m;
    const QFontMetrics q(ToQFont(font));
    m.height = q.height();
    m.ascent = q.ascent();
    m.averageCharWidth = q.averageCharWidth();
    return m;
}

int MeasureTextWidth(const DrawFont& font, const std::wstring& text)
{
    if (!HaveGuiApplication())
        return 0;
    // This is the advance, the distance to where the next text would start, not the width of the
    // inked pixels.
    return QFontMetrics(ToQFont(font)).horizontalAdvance(ToQString(text));
}
