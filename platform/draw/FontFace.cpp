// Face names resolved over Qt's font database and metrics.
#include "platform/draw/FontFace.h"

#include "platform/draw/QtDraw.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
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
    // The order matters, since the first word found wins: "condensed" is also part of "semi
    // condensed", so the longer forms come first. "DejaVu Sans Semi Condensed" gives 4 and "Arial
    // Narrow" gives 3.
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
    // A name without a width word counts as normal width, the middle of the 1 to 9 scale.
    return 5;
}

std::wstring Lower(std::wstring_view text)
{
    std::wstring out(text);
    for (wchar_t& c : out)
        c = wchar_t(std::towlower(wint_t(c)));
    // Brings both spellings of a locale to one form: "de_DE" and "de-DE" both become "de-de".
    std::replace(out.begin(), out.end(), L'_', L'-');
    return out;
}

// Whether a name's tag answers for the locale: the same tag, or the locale's bare language.
bool TagAnswers(const std::wstring& tag, const std::wstring& locale)
{
    // Both arguments must already have gone through Lower, as the comparison is exact. An empty
    // tag or locale matches nothing.
    if (tag.empty() || locale.empty())
        return false;
    if (tag == locale)
        return true;
    const size_t dash = locale.find(L'-');
    // A bare "de" answers for "de-at", but "de-de" does not, and neither does "de-de" for a bare
    // "de".
    return tag.find(L'-') == std::wstring::npos && dash != std::wstring::npos && locale.compare(0, dash, tag) == 0;
}

// The family's names in every language fontconfig knows of them, in its order.
std::vector<LocalizedName> FamilyNames(const std::wstring& family)
{
    std::vector<LocalizedName> names;
    // The fontconfig objects are plain C pointers, released by hand at the end. A null pattern,
    // set or list leads to an empty result.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return names;
    const QByteArray utf8 = ToQString(family).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* fonts = wanted ? FcFontList(nullptr, pattern, wanted) : nullptr;
    if (fonts && fonts->nfont > 0) {
        // Only the first matching font is read. Its i-th language belongs to its i-th family name,
        // so one index walks both.
        FcPattern* first = fonts->fonts[0];
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(first, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            FcChar8* lang = nullptr;
            const QString tag = FcPatternGetString(first, FC_FAMILYLANG, i, &lang) == FcResultMatch
                                    ? QString::fromUtf8(reinterpret_cast<const char*>(lang))
                                    : QString();
            // The strings belong to the font set, so they are copied before it is destroyed below.
            names.emplace_back(tag.toStdWString(),
                               QString::fromUtf8(reinterpret_cast<const char*>(name)).toStdWString());
        }
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    if (wanted)
        FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return names;
}

} // namespace

std::wstring GetLocalizedFamilyName(const std::vector<LocalizedName>& names, std::wstring_view userLocale)
{
    if (names.empty())
        return {};
    const std::wstring locale = Lower(userLocale);
    // The locale is the outer loop, so a name in the user's language wins even if an English one
    // is listed earlier. With an empty locale the first round finds nothing and English is tried,
    // where a bare "en" also matches.
    for (const std::wstring& wanted : {locale, std::wstring(L"en-us")})
        for (const LocalizedName& n : names)
            if (TagAnswers(Lower(n.first), wanted))
                return n.second;
    // With neither language present, the first name in the list is used.
    return names.front().second;
}

std::wstring UserLocaleName()
{
    // The first variable that is set and not empty decides, so LC_ALL overrides the other two.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string tag(value);
        // Cuts off the encoding and modifier: "de_DE.UTF-8" becomes "de_DE", then "de-de" in
        // Lower.
        tag = tag.substr(0, tag.find_first_of(".@"));
        // The C locale names no language; the search stops here and does not go on to the next
        // variable.
        if (tag == "C" || tag == "POSIX")
            return {};
        return Lower(std::wstring(tag.begin(), tag.end()));
    }
    return {};
}

FontFaceResult ResolveFontFace(const std::wstring& face, FontFace& out)
{
    if (!HaveGuiApplication())
        return FontFaceResult::NoFontSystem;
    const QString family = ToQString(ResolveFontFamily(face));
    // Checked first because Qt quietly substitutes another font for an unknown family, which would
    // then pass as resolved.
    if (face.empty() || !QFontDatabase::hasFamily(family))
        return FontFaceResult::Missing;
    QFont q(family);
    // At 512 pixels the metrics divided by the em are nearly free of rounding, and hinting is off
    // so that it does not shift them.
    q.setPixelSize(kFaceEm);
    q.setHintingPreference(QFont::PreferNoHinting);
    const QFontInfo info(q);
    const QFontMetricsF metrics(q);
    FontFace resolved;
    resolved.family = info.family().isEmpty() ? face : info.family().toStdWString();
    // Replaces the family with its name in the user's language; when fontconfig knows no names,
    // Qt's name stays.
    if (const std::wstring local = GetLocalizedFamilyName(FamilyNames(resolved.family), UserLocaleName());
        !local.empty())
        resolved.family = local;
    resolved.weight = std::clamp(info.weight(), 1, 999);
    resolved.style = info.style() == QFont::StyleItalic ? 2 : info.style() == QFont::StyleOblique ? 1 : 0;
    // Both the requested face and the style name are searched, as the width word may stand in
    // either.
    resolved.stretch = StretchOfNames(face + L' ' + info.styleName().toStdWString());
    const double em = kFaceEm, line = metrics.lineWidth();
    resolved.ascent = float(metrics.ascent() / em);
    resolved.descent = float(metrics.descent() / em);
    resolved.underlineTop = float(metrics.underlinePos() / em);
    resolved.underlineBottom = float((metrics.underlinePos() + line) / em);
    // Positions are fractions of the em measured downwards from the baseline. Qt gives the
    // strike-out as a height above it, hence the minus: a position of 150 and a line of 25 give
    // -150 / 512 = -0.293 for the top and -125 / 512 = -0.244 for the bottom.
    resolved.strikeOutTop = float(-metrics.strikeOutPos() / em);
    resolved.strikeOutBottom = float((line - metrics.strikeOutPos()) / em);
    // Written only at the end, so out is untouched on the other two results.
    out = std::move(resolved);
    return FontFaceResult::Resolved;
}
