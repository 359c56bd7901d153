#pragma once

// What the plan dimensions share: reading the numbers of their rows and keys, the undo slot that
// carries a whole rich text, the label drawing and the older plain-text keys.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/properties/PropUndoData.h"

#include <cstdint>
#include <string>
#include <vector>

class PersistStream;
class Poly;
class PropList;
class RText;
class WideLine;
struct Box3;
struct PickQuery;
struct Rect2;
struct RenderContext;
class Object;

namespace dimension {

// "%f", the panels' number form.
std::wstring FloatText(float value);
int32_t ReadInt(const std::wstring& text);
// Not a number or not finite: otherwise.
float ReadNumber(const std::wstring& text, float otherwise);
uint32_t ReadColor(const std::wstring& text);
// A float key whose value is not finite keeps the default.
float ReadFloatKey(PersistStream& stream, const wchar_t* key, float missing);
// Colours of the older keys have red and blue exchanged.
uint32_t SwapRedBlue(uint32_t colour);

// The whole rich text in slot 0 of a property command's undo data, and back.
void PutText(PropUndoData& undo, const RText& text);
// Replaces the text from the slot; a slot without a text leaves it alone.
void TakeText(const PropUndoData& undo, RText& text);

// The face every run uses; empty when they differ, the font list's first for an empty text.
std::wstring FaceName(const RText& text);
// The rows a rich text opens its panel with: the "Options" group named for the class, the text
// itself (selections only), its face, style and alignment (-1: no value).
void AddRichTextRows(PropList& props, const RText* text, const wchar_t* groupName, const std::wstring& face,
                     const std::wstring& style, int alignment);
// "x,y,z" of the key, or the origin when it is absent or holds anything but three numbers.
Vec3 ReadPositionKey(PersistStream& stream, const wchar_t* key);
// "Arrow style", a comma and the arrow list's picker text.
std::wstring ArrowChoices();
// The name saved for an arrow entry: empty beyond the list.
std::wstring ArrowName(int32_t index);

// The value of a row of a class default table; 0 or the empty text when it is missing.
const std::wstring* Row(const PropList& rows, int id);
int32_t RowInt(const PropList& rows, int id);
float RowNumber(const PropList& rows, int id);
// The style flags of a four-character style row: bold, italic, underline, strike-out, each set
// by a "2"; none when the row is missing.
uint32_t StyleFlagsOfRow(const PropList& rows, int id);

// The units choice 0..6 (anything else formats as Default).
int32_t BoundUnits(int32_t units);

// The older plain label: its text (backspaces are line breaks), face, then the keys between,
// then the colour key; the text becomes one run in that face and colour.
struct LegacyText
{
    std::wstring text, face;
    uint32_t colour = 0;
};
void ReadLegacyText(PersistStream& stream, LegacyText& out);
void ApplyLegacyText(const LegacyText& legacy, uint32_t flags, int32_t alignment, RText& text);

// The render a dimension is measured and drawn for: the one under way, else the current view's.
const RenderContext* MeasureContext();

// The label at the anchor when the text is more than 2 pixels tall in the render.
void DrawLabel(const RenderContext& context, RText& text, const Vec3& anchor, float height, float angle,
               float opacity = 1.0f);
// The arrow head's width: none for "No Line", else the line's width but at least a pixel.
float ArrowWidth(int32_t lineType, float lineWidth, const RenderContext& context);

// The screen rectangle of the bounds in a plan render (the one under way, else the current
// view's); an empty rectangle in any other render.
Rect2 PlanViewRect(const Box3& bounds);
// Where the pick ray meets the plan (y = 0) inside the closed outline, a hit of item -1 for the
// object; nothing when the ray runs level or meets the plan beyond its ends.
void PickInsideOnPlan(PickQuery& query, Object* object, const std::vector<Vec3>& outline);

// The selection pick of a plan dimension: a selected one by its bounds; else its sampled
// outline (item 0) and the inside of its label box on the plan (item -1).
void PickDimension(PickQuery& query, Object* object, bool selected, const Box3& bounds, const Poly& outline,
                   const std::vector<Vec3>& labelBox);
// Scale (skipped when 1, 1, 1), then a turn about the vertical, then a move to the point.
Mat4 Placement(float sx, float sy, float sz, float turn, const Vec3& at);
// The point of the segment a-b nearest to p (worked in double precision; a when a is b).
Vec3 NearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);

// A point through a matrix.
Vec3 Through(const Mat4& m, const Vec3& p);

} // namespace dimension

struct ArcRecord;

namespace dimension {
// The circles and arcs of every outline of the open design that is neither hidden nor locked
// and is drawn in the current view, but those of the one left out.
void CollectViewArcs(std::vector<ArcRecord>& arcs, const Object* except);
} // namespace dimension
