// Face names resolved over Qt's font database and metrics.
#include "platform/draw/FontFace.h"

#include "platform/draw/QtDraw.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cwctype>

namespace {

// Metrics are read at a large em and divided by it, so hinting and rounding stay small.
constexpr int kFaceEm = 512;

// The width a face's name or style name speaks of ("Arial Narrow", "DejaVu Sans Condensed"), as
// the platform's own font families group widths under one family.
int StretchOfNames(std::wstring names)
{
    for (wchar_t& c : names)
        c = wchar_t(std::towlower(wint_t(c)));
    static const struct
    {
        const wchar_t* word;
        int stretch;
    } kWidths[] = {{L"ultra condensed", 1}, {L"ultracondensed", 1}, {L"extra condensed", 2},
                   {L"extracondensed", 2},  {L"semi condensed", 4}, {L"semicondensed", 4},
                   {L"condensed", 3},       {L"narrow", 3},         {L"semi expanded", 6},
                   {L"semiexpanded", 6},    {L"ultra expanded", 9}, {L"ultraexpanded", 9},
                   {L"extra expanded", 8},  {L"extraexpanded", 8},  {L"expanded", 7}};
    for (const auto& width : kWidths)
        if (names.find(width.word) != std::wstring::npos)
            return width.stretch;
    return 5;
}

} // namespace

FontFaceResult ResolveFontFace(const std::wstring& face, FontFace& out)
{
    if (!HaveGuiApplication())
        return FontFaceResult::NoFontSystem;
    const QString family = ToQString(ResolveFontFamily(face));
    if (face.empty() || !QFontDatabase::hasFamily(family))
        return FontFaceResult::Missing;
    QFont q(family);
    q.setPixelSize(kFaceEm);
    q.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo info(q);
    const QFontMetricsF metrics(q);
    FontFace resolved;
    resolved.family = info.family().isEmpty() ? face : info.family().toStdWString();
    resolved.weight = std::clamp(info.weight(), 1, 999);
    resolved.style = info.style() == QFont::StyleItalic ? 2 : info.style() == QFont::StyleOblique ? 1 : 0;
    resolved.stretch = StretchOfNames(face + L' ' + info.styleName().toStdWString());
    const double em = kFaceEm, line = metrics.lineWidth();
    resolved.ascent = float(metrics.ascent() / em);
    resolved.descent = float(metrics.descent() / em);
    resolved.underlineTop = float(metrics.underlinePos() / em);
    resolved.underlineBottom = float((metrics.underlinePos() + line) / em);
    resolved.strikeOutTop = float(-metrics.strikeOutPos() / em);
    resolved.strikeOutBottom = float((line - metrics.strikeOutPos()) / em);
    out = std::move(resolved);
    return FontFaceResult::Resolved;
}
