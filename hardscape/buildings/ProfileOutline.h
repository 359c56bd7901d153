#pragma once

// What the drawn-outline solids (the extrusion and the lathe) share: their outline stands for
// the whole placement, so moves, turns and scalings change the outline and never the angles;
// "Closed" on an outline with holes takes the holes away, and its undo gives them back.
#include "core/Mat4.h"
#include "core/Vec3.h"
#include "objects/properties/PropUndoData.h"

#include <string>
#include <vector>

class Object;
class Prop;
class PropList;
class Shape;
struct PickQuery;

namespace ProfileOutline {
// The first curve's closed flag; no curve counts as open.
bool IsClosed(const Shape& shape);
// The closed row: with a stored shape the outline is read back from it; otherwise 0 drops the
// holes and opens the first curve, anything above closes it.
void SetClosed(Shape& shape, const std::wstring& text, const PropUndoData* undo);
// "%d" of the closed flag, and the whole outline as undo data when it has holes.
void GetClosed(const Shape& shape, std::wstring& text, PropUndoData* undo);
// The curve-type row on the outline; false when nothing changed.
bool SetCurveType(Shape& shape, const std::wstring& text, const PropUndoData* undo);
void GetCurveType(const Shape& shape, std::wstring& text, PropUndoData* undo);
// outline transform := start x translation(offset), and the same about a pivot for turns and
// scalings.
void Translate(Shape& shape, const Mat4& start, const Vec3& offset);
void Rotate(Shape& shape, const Mat4& start, const Vec3& pivot, float angle);
void Scale(Shape& shape, const Mat4& start, const Vec3& centre, const Vec3& factors);
// The outline in pick mode 1, within the query's radius; the normal of such a hit is up.
void Pick(const Shape& shape, PickQuery& query, Object* owner);
// The plan marks of a selected or highlighted outline: its edges, its points while points are
// edited and its edge lengths.
void DrawPlan(const Object& owner, const Shape& shape);
// The rows of the class defaults but the ones listed.
void CopyRowsExcept(const PropList& from, PropList& to, std::initializer_list<int> skipped);
// A number of the text that is finite, else the fallback.
float FiniteNumber(const std::wstring& text, float fallback);
// The string's text with its "%s" replaced by the name.
std::wstring NamedText(int formatId, const wchar_t* name);
// A check box row (type 12).
Prop CheckRow(int id, bool on, const std::wstring& label);
// A class table's row as a flag (integer above 0) and as a number; false and 0 without the row.
bool TableFlag(const PropList& table, int id);
float TableNumber(const PropList& table, int id);
} // namespace ProfileOutline
