/*
 * Operations on a Shape whose transform is the owner's whole placement, plus small helpers for
 * property rows and texts. The moving functions compute the transform afresh from a start matrix
 * supplied by the caller and never from the shape's current one. GetClosed and SetClosed form a
 * pair: the outline one stores as undo bytes is what the other loads.
 */
#include "hardscape/buildings/ProfileOutline.h"

#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/PersistStream.h"
#include "objects/Object.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace ProfileOutline {

bool IsClosed(const Shape& shape) { return !shape.curves.empty() && shape.curves[0] && shape.curves[0]->closed; }

void SetClosed(Shape& shape, const std::wstring& text, const PropUndoData* undo)
{
    // Stored bytes take precedence over the text, which is then ignored.
    if (undo && !undo->empty() && !undo->front().empty()) {
        const std::string bytes(undo->front().begin(), undo->front().end());
        PersistStream in(Utf8ToWide(bytes));
        // Loading must not change mergeHoles, so its value is carried across.
        const bool merge = shape.mergeHoles;
        shape.Load(in);
        shape.mergeHoles = merge;
        return;
    }
    // Text without a leading number reads as 0 and therefore opens the outline.
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    if (v < 1)
        shape.RemoveHoles();
    if (!shape.curves.empty() && shape.curves[0])
        shape.curves[0]->SetClosed(v > 0, false);
}

void GetClosed(const Shape& shape, std::wstring& text, PropUndoData* undo)
{
    text = IsClosed(shape) ? L"1" : L"0";
    // Opening drops the holes: the undo of the change needs the whole outline back.
    if (!undo || shape.curves.size() < 2)
        return;
    PersistStream out;
    shape.Save(out);
    // Same encoding as SetClosed reads, placed in the first entry because that is the one it looks
    // at.
    const std::string bytes = WideToUtf8(out.Text());
    if (undo->empty())
        undo->resize(1);
    undo->front().assign(bytes.begin(), bytes.end());
}

bool SetCurveType(Shape& shape, const std::wstring& text, const PropUndoData* undo)
{
    return OutlineRows::Set(shape, OutlineRows::kCurveType, text, undo);
}

void GetCurveType(const Shape& shape, std::wstring& text, PropUndoData* undo)
{
    OutlineRows::Get(shape, OutlineRows::kCurveType, text, undo);
}

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
} // namespace

void Translate(Shape& shape, const Mat4& start, const Vec3& offset)
{
    // A non-finite offset leaves the shape where it was.
    if (!Finite(offset))
        return;
    // The offset is the total since the start: calls with 2 and then 5 leave the shape 5 away, not
    // 7.
    Mat4 m = start;
    if (!IsZero(offset))
        Mat4TranslateVec(m, offset);
    shape.transform = m;
}

void Rotate(Shape& shape, const Mat4& start, const Vec3& pivot, float angle)
{
    if (!Finite(pivot) || !std::isfinite(angle))
        return;
    Mat4 m = start;
    // Moves the pivot to the origin, turns there and moves back; the order matters, or the shape
    // would swing about the origin.
    Mat4TranslateVec(m, -pivot);
    Mat4RotateY(m, angle);
    Mat4TranslateVec(m, pivot);
    shape.transform = m;
}

void Scale(Shape& shape, const Mat4& start, const Vec3& centre, const Vec3& f)
{
    if (!Finite(centre) || !Finite(f))
        return;
    Mat4 m = start;
    // Factors of exactly 1 give back the start matrix without rounding from the two translations.
    // Otherwise, with the centre at x = 10 and a factor of 2, a point at 12 goes to 14.
    if (!(f.x == 1 && f.y == 1 && f.z == 1)) {
        Mat4TranslateVec(m, -centre);
        Mat4Scale(m, f.x, f.y, f.z);
        Mat4TranslateVec(m, centre);
    }
    shape.transform = m;
}

void Pick(const Shape& shape, PickQuery& query, Object* owner)
{
    if (query.Mode != 1)
        return;
    Vec3 hit;
    int index = -1;
    const float d = PickOutlineDistance(shape.poly, query, hit, index);
    // Written as a negated comparison so that a NaN distance is rejected too. The index is checked
    // before it is used below.
    if (!(d < kNone) || index < 0 || index >= int(shape.poly.points.size()))
        return;
    // The hit counts at the outline point nearest the ray, from the ray's start.
    const Vec3 at = shape.poly.points[size_t(index)];
    const float distance = Length(at - query.Start);
    PickQuery::RecordHit(query, owner, at, {0, 1, 0}, distance, -1, 0);
}

void DrawPlan(const Object& owner, const Shape& shape)
{
    const RenderContext* context = RenderContext::Current();
    if (!context || !owner.IsMarkedInPlan(int(context->purpose)))
        return;
    shape.poly.DrawPlanEdges(owner.HasState(Object::StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    const bool editPoints = ShapeViewState::Current().editPoints;
    // An outline that is highlighted but not selected gets its edges only.
    if (owner.IsSelected() && editPoints)
        shape.DrawControlPoints();
    if (owner.IsSelected() && DesignSettings().AutoDim && (shape.alwaysShowLengths || editPoints))
        shape.DrawPlanOutline();
}

// Rows with a skipped id keep whatever the target list already holds.
void CopyRowsExcept(const PropList& from, PropList& to, std::initializer_list<int> skipped)
{
    for (const Prop& row : from)
        if (std::find(skipped.begin(), skipped.end(), row.id) == skipped.end())
            to.Set(row);
}

float FiniteNumber(const std::wstring& text, float fallback)
{
    wchar_t* end = nullptr;
    // Reads the leading number only: "12.5 ft" gives 12.5, while "abc", "inf" and the overflowing
    // "1e99" give the fallback.
    const float v = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(v) ? v : fallback;
}

std::wstring NamedText(int formatId, const wchar_t* name)
{
    std::wstring text = StringTable::Text(uint32_t(formatId));
    // Plain replacement of the first "%s", not formatting, so other percent signs in the string or
    // the name stay as they are. Text without the mark is returned unchanged.
    const size_t at = text.find(L"%s");
    if (at != std::wstring::npos)
        text.replace(at, 2, name);
    return text;
}

Prop CheckRow(int id, bool on, const std::wstring& label) { return Prop(id, on ? L"1" : L"0", 12, label, {}, L"0", 0, 0); }

// "2" counts as set; "-1" and empty text do not.
bool TableFlag(const PropList& table, int id) { return std::wcstol(table.ValueOf(id).c_str(), nullptr, 10) > 0; }

float TableNumber(const PropList& table, int id) { return FiniteNumber(table.ValueOf(id), 0.0f); }

} // namespace ProfileOutline
