#pragma once

// Length labels and measurement texts the plan objects, the dimensions and the drawing tools
// share: labels laid along screen segments, the automatic lengths of an outline being drawn,
// labels at points, and a measurement put into a dimension's rich text.
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

class RText;
struct DrawFont;

// The font of the program's font list entry at the index, of that character height (pixels or
// logical units), plain; -1 or an index past the list gives the empty family, which the window
// system resolves to its default face.
void CreateFontByIndex(DrawFont& font, int index, int height);

// Every "<>" of the text becomes the value's text: FormatValue's with the unit selector's kind
// when formatted, else the whole number of feet (metres in the metric system) without units.
void FormatDimensionText(RText& text, float value, bool formatted, int unitSelector);
// The label colour outside and inside the plan view.
uint32_t AutoDimColour();
// Along the screen segment a to b, centred on its middle, never upside down; a non-negative
// offset puts it on the left of a to b, a negative one on the right. Colour 0, font -1 and
// height 0 take the automatic values; a height given in a plan render is a world height.
void DrawSegmentLabel(const std::wstring& text, const Vec2& a, const Vec2& b, uint32_t colour, float offset,
                      int32_t font, float height, uint32_t styleFlags);
// Where DrawSegmentLabel puts a text of the size (pixels): its top-left corner and its angle
// (radians, about that corner).
struct SegmentLabelPlace
{
    Vec2 position;
    float angle;
};
SegmentLabelPlace PlaceSegmentLabel(const Vec2& a, const Vec2& b, float offset, const Vec2& size);
// The copies a label is drawn as, in order: a white one gets a black copy one pixel to its
// lower right first, any other colour is drawn once.
struct LabelInk
{
    Vec2 position;
    uint32_t colour;
};
std::vector<LabelInk> LabelInks(const Vec2& position, uint32_t colour);
// One length label per segment of the open polyline longer than 50 pixels on the screen; with
// flatten the plan lengths. Returns how many it drew.
int DrawAutoDimensions(const std::vector<Vec3>& points, bool flatten, uint32_t colour, float offset, float height);
// One label per span (centre, unit direction, length) long enough on the screen, and the span's
// second text, when there is one, on the other side.
void DrawSegmentLengths(const std::vector<Vec3>& centres, const std::vector<Vec3>& directions,
                        const std::vector<float>& lengths, uint32_t colour, float offset,
                        const std::vector<std::wstring>* secondTexts, int32_t font, float height,
                        uint32_t styleFlags, int unitSelector);
// The text centred on the point's projection, shifted by the pixel offset.
void DrawPointLabel(const Vec3& point, const std::wstring& text, const Vec2& offset);
