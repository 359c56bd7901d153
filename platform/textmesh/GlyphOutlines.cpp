/*
 * Finds an installed font through fontconfig, reads its glyph outlines with FreeType and turns
 * them into polygons and metrics measured in cell heights. Open resolves a family to a file path
 * and hands it to OpenFile, which loads the face and has ReadMetrics compute m_cell, the divisor
 * behind the lengths returned. Shape, and Decompose through it, walks a glyph with the callbacks
 * below, which gather points in a Walker. Shape and Advance are const yet load into the face's
 * single glyph slot, so calls on one object must not overlap across threads.
 */
#include "platform/textmesh/GlyphOutlines.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

// Owns the FreeType handles. The face is released first, because FT_Done_FreeType destroys the
// faces still attached to it and a later FT_Done_Face would touch freed memory. Null handles are
// skipped, so a half-finished open cleans up as well.
struct GlyphOutlines::Library
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t w : text) {
        const uint32_t c = uint32_t(w);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Collects the flattened contours while FreeType walks an outline.
struct Walker
{
    std::vector<std::vector<GlyphPoint>>* contours;
    float scale;     // cell heights per font unit
    float tolerance; // in font units
    GlyphPoint last{0, 0};

    GlyphPoint P(const FT_Vector* v) const { return {float(v->x), float(v->y)}; }
    // Stores the scaled point but keeps last in font units, because the curve callbacks mix it
    // with unscaled control points.
    void Add(GlyphPoint p)
    {
        contours->back().push_back({p.x * scale, p.y * scale});
        last = p;
    }
    int Steps(float length) const
    {
        // The error of a flattened curve falls with the square of the segment count, hence the
        // root. A bend of 100 units at a tolerance of 2.288 gives int(6.61) + 1 = 7 segments. The
        // floor avoids a division by zero, and 64 caps the count however small the tolerance is.
        return std::clamp(int(std::sqrt(std::max(length, 0.0f) / std::max(tolerance, 1e-6f))) + 1, 1, 64);
    }
};

// Starts a contour, which the other callbacks then extend through contours->back(). A nonzero
// return from any callback would stop FT_Outline_Decompose.
int MoveTo(const FT_Vector* to, void* user)
{
    auto* w = static_cast<Walker*>(user);
    w->contours->emplace_back();
    w->Add(w->P(to));
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    auto* w = static_cast<Walker*>(user);
    w->Add(w->P(to));
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* w = static_cast<Walker*>(user);
    const GlyphPoint a = w->last, b = w->P(control), c = w->P(to);
    // The second difference a - 2b + c is zero when the control point lies midway between the
    // ends, so such a curve becomes a single segment.
    const int n = w->Steps(std::fabs(a.x - 2 * b.x + c.x) + std::fabs(a.y - 2 * b.y + c.y));
    // Starts at 1 because the start point is already stored; at i = n, t is exactly 1 and the end
    // point is hit without rounding.
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1.0f - t;
        w->Add({u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y});
    }
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* w = static_cast<Walker*>(user);
    const GlyphPoint a = w->last, b = w->P(c1), c = w->P(c2), d = w->P(to);
    // Sums the second differences at both control points, so an S-shaped curve whose bends oppose
    // each other still counts as bent.
    const float bend = std::fabs(a.x - 2 * b.x + c.x) + std::fabs(a.y - 2 * b.y + c.y) +
                       std::fabs(b.x - 2 * c.x + d.x) + std::fabs(b.y - 2 * c.y + d.y);
    const int n = w->Steps(bend);
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n), u = 1.0f - t;
        w->Add({u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y});
    }
    return 0;
}

} // namespace

GlyphOutlines::GlyphOutlines() : m_library(std::make_unique<Library>()) {}

GlyphOutlines::~GlyphOutlines() = default;

bool GlyphOutlines::IsOpen() const { return m_library->face != nullptr; }

// A failure before OpenFile is reached leaves the face opened earlier in place.
bool GlyphOutlines::Open(const std::wstring& family, bool bold, bool italic)
{
    if (!FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    const std::string name = Utf8(family);
    // With no family in the pattern, fontconfig's substitutions choose a default one.
    if (!name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    // Both substitutions have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;
    // The string belongs to match, so it is copied into path before the pattern is destroyed.
    FcChar8* file = nullptr;
    std::string path;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
    return !path.empty() && OpenFile(path);
}

bool GlyphOutlines::OpenFile(const std::string& path)
{
    // Replacing the library drops the previous face first; if anything below fails, IsOpen is
    // false.
    m_library = std::make_unique<Library>();
    if (FT_Init_FreeType(&m_library->library) != 0)
        return false;
    if (FT_New_Face(m_library->library, path.c_str(), 0, &m_library->face) != 0) {
        m_library->face = nullptr;
        return false;
    }
    // Shape reads unscaled outlines, which a bitmap-only face does not have.
    if (!FT_IS_SCALABLE(m_library->face)) {
        FT_Done_Face(m_library->face);
        m_library->face = nullptr;
        return false;
    }
    ReadMetrics();
    return true;
}

void GlyphOutlines::ReadMetrics()
{
    FT_Face face = m_library->face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    float ascent = float(face->ascender), descent = float(-face->descender);
    // FreeType marks an absent OS/2 table with version 0xFFFF. The Windows ascent and descent
    // define the cell when they are given: 1854 + 434 makes 2288 units.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = float(os2->usWinAscent);
        descent = float(os2->usWinDescent);
    }
    m_cell = std::max(1.0f, ascent + descent);
    float leading = 0.0f;
    // The line gap shrinks by whatever the cell already adds over the hhea height. With a gap of
    // 67 and a cell of 2288, an hhea height of 2288 leaves 67, while one of 2200 gives 67 - 88 and
    // is held to 0.
    if (hhea)
        leading = float(hhea->Line_Gap) - ((ascent + descent) - float(hhea->Ascender - hhea->Descender));
    m_externalLeading = std::max(0.0f, leading) / m_cell;
    m_internalLeading = std::max(0.0f, m_cell - float(face->units_per_EM)) / m_cell;
    // The underline band: its position is the centre of the stroke, above the baseline positive.
    const float position = float(face->underline_position), thickness = std::max(1.0f, float(face->underline_thickness));
    // The sign turns over because offsets count downwards: a position of -217 and a thickness of
    // 150 give a band from 142 to 292 units below the baseline.
    m_underlineTop = (-position - thickness / 2) / m_cell;
    m_underlineBottom = (-position + thickness / 2) / m_cell;
    // Without a usable OS/2 table the strike sits a quarter em above the baseline and is as thick
    // as the underline.
    float strikePosition = float(face->units_per_EM) * 0.25f, strikeSize = thickness;
    if (os2 && os2->version != 0xFFFF) {
        strikePosition = float(os2->yStrikeoutPosition);
        strikeSize = std::max(1.0f, float(os2->yStrikeoutSize));
    }
    m_strikeTop = -(strikePosition + strikeSize / 2) / m_cell;
    m_strikeBottom = -(strikePosition - strikeSize / 2) / m_cell;
}

bool GlyphOutlines::Shape(char32_t character, float tolerance, GlyphShape& out) const
{
    out.contours.clear();
    out.advance = 0.0f;
    FT_Face face = m_library->face;
    if (!face)
        return false;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
    // Index 0 is the font's missing-glyph entry. FT_LOAD_NO_SCALE keeps outline and advance in
    // font units, which is what dividing by m_cell relies on.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    out.advance = float(face->glyph->advance.x) / m_cell;
    Walker walker{&out.contours, 1.0f / m_cell, tolerance * m_cell};
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &walker) != 0) {
        out.contours.clear();
        return false;
    }
    // An outline that returns to its start stores that point twice; both copies went through the
    // same scaling, so exact comparison finds them.
    for (auto& contour : out.contours)
        if (contour.size() > 1 && contour.front().x == contour.back().x && contour.front().y == contour.back().y)
            contour.pop_back();
    // Fewer than three points enclose no area. A space ends up with no contours but still
    // succeeds, with its advance set.
    out.contours.erase(std::remove_if(out.contours.begin(), out.contours.end(),
                                      [](const std::vector<GlyphPoint>& c) { return c.size() < 3; }),
                       out.contours.end());
    return true;
}

float GlyphOutlines::Advance(char32_t character) const
{
    FT_Face face = m_library->face;
    if (!face)
        return 0.0f;
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(character));
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
        return 0.0f;
    return float(face->glyph->advance.x) / m_cell;
}

// Counts what Shape keeps, so dropped points are not included; 0 can mean a failure or a blank
// glyph.
int GlyphOutlines::Decompose(char32_t character, float tolerance) const
{
    GlyphShape shape;
    if (!Shape(character, tolerance, shape))
        return 0;
    int points = 0;
    for (const auto& c : shape.contours)
        points += int(c.size());
    return points;
}
