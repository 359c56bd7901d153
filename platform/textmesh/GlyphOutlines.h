#pragma once

// The outlines of a font's characters as closed polygons, for text that is extruded into solid
// letters. Coordinates are in units of the font's cell height (ascent plus descent, the height
// a font of "height 100" is made with), x to the right and y up from the baseline.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GlyphPoint
{
    float x, y;
};

struct GlyphShape
{
    std::vector<std::vector<GlyphPoint>> contours; // closed, the first point not repeated
    float advance = 0.0f;                            // the pen's move after the character
};

class GlyphOutlines
{
public:
    GlyphOutlines();
    ~GlyphOutlines();
    GlyphOutlines(const GlyphOutlines&) = delete;
    GlyphOutlines& operator=(const GlyphOutlines&) = delete;

    // The installed face that best matches the family (fontconfig's choice for a missing one).
    bool Open(const std::wstring& family, bool bold, bool italic);
    bool OpenFile(const std::string& path);
    bool IsOpen() const;

    // Per cell height: the gap the font asks for between lines, the underline and strike-out
    // bands (their top and bottom offsets below the baseline; negative is above it).
    float ExternalLeading() const { return m_externalLeading; }
    // The part of the cell above the em square, where accents reach.
    float InternalLeading() const { return m_internalLeading; }
    float UnderlineTop() const { return m_underlineTop; }
    float UnderlineBottom() const { return m_underlineBottom; }
    float StrikeTop() const { return m_strikeTop; }
    float StrikeBottom() const { return m_strikeBottom; }
    // The character's contours, curves flattened to within the tolerance (cell heights); false
    // when the face has no such character or its outline cannot be read.
    bool Shape(char32_t character, float tolerance, GlyphShape& out) const;
    // The advance alone (0 for a missing character).
    float Advance(char32_t character) const;
    // The outline decomposition alone, for measuring: the number of contour points produced.
    int Decompose(char32_t character, float tolerance) const;

private:
    struct Library;
    std::unique_ptr<Library> m_library;
    float m_cell = 1.0f; // font units per cell height
    float m_externalLeading = 0.0f;
    float m_internalLeading = 0.0f;
    float m_underlineTop = 0.0f, m_underlineBottom = 0.0f;
    float m_strikeTop = 0.0f, m_strikeBottom = 0.0f;
    void ReadMetrics();
};
