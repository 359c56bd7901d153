/*
 * Turns the text of property rows and stream keys into numbers, colours and points and back, and
 * holds the label, arrow and pick steps that dimensions have in common. Readers fall back to a
 * given or zero value on bad input. Drawing and picking work from a borrowed RenderContext:
 * MeasureContext finds the render under way or else the current view's, and may find none, so its
 * callers here test for null. Picks are reported through PickQuery::RecordHit and nothing is
 * returned, so one call may record several hits for the same object.
 */
#include "plan/dimensions/DimensionRows.h"

#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "shape/ArcRecord.h"
#include "shape/ShapeViewState.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "shape/Poly.h"
#include "shape/ShapePickDistance.h"
#include "render/shaders/PlanShader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace dimension {

// Six decimals are written, so 48 becomes "48.000000". The longest finite float takes 47
// characters with its sign, which fits the buffer.
std::wstring FloatText(float value)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"%f", double(value));
    return text;
}

int32_t ReadInt(const std::wstring& text)
{
    // Parsing stops at the first character that is not part of a number: "12abc" gives 12, and
    // text without a number gives 0. The clamp matters where long has 64 bits.
    const long v = std::wcstol(text.c_str(), nullptr, 10);
    return int32_t(std::clamp<long>(v, -2147483647L - 1, 2147483647L));
}

float ReadNumber(const std::wstring& text, float otherwise)
{
    wchar_t* end = nullptr;
    const float v = std::wcstof(text.c_str(), &end);
    // An end still at the start means no number was found. Overflow parses as infinity and so also
    // yields the fallback, while text after a valid number is ignored.
    return end != text.c_str() && std::isfinite(v) ? v : otherwise;
}

// Parsing as a signed 64-bit value lets both "4294967295" and "-1" come out as 0xFFFFFFFF.
uint32_t ReadColor(const std::wstring& text) { return uint32_t(std::wcstoll(text.c_str(), nullptr, 10)); }

float ReadFloatKey(PersistStream& stream, const wchar_t* key, float missing)
{
    float value = missing;
    if (!stream.ReadFloat(key, value) || !std::isfinite(value))
        return missing;
    return value;
}

// Alpha and green stay in place, so 0xFF112233 becomes 0xFF332211. Applying it twice gives the
// first colour back.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// Only slot 0 is rewritten; further slots keep their data. The blob holds the raw wchar_t units
// without a terminator, so its length alone tells TakeText how much text there is.
void PutText(PropUndoData& undo, const RText& text)
{
    std::wstring packed;
    text.ToString(packed);
    if (undo.empty())
        undo.resize(1);
    std::vector<uint8_t>& blob = undo[0];
    blob.resize(packed.size() * sizeof(wchar_t));
    if (!packed.empty())
        std::memcpy(blob.data(), packed.data(), blob.size());
}

void TakeText(const PropUndoData& undo, RText& text)
{
    if (undo.empty())
        return;
    const std::vector<uint8_t>& blob = undo[0];
    // The division drops a trailing partial character, and the copy below uses the size of packed,
    // so it never reads past the blob.
    std::wstring packed(blob.size() / sizeof(wchar_t), L'\0');
    if (packed.empty())
        return;
    std::memcpy(packed.data(), blob.data(), packed.size() * sizeof(wchar_t));
    text.FromString(packed);
}

// An empty face or a negative alignment leaves that row without a value, which is how FaceName's
// answer for runs of differing faces reaches the panel. A null text omits row 13 only.
void AddRichTextRows(PropList& props, const RText* text, const wchar_t* groupName, const std::wstring& face,
                     const std::wstring& style, int alignment)
{
    constexpr int kGroupRow = 1, kFontRow = 15, kRichTextRow = 18, kStyleRow = 33, kAlignRow = 34;
    const auto choices = [](uint32_t label, uint32_t items) {
        return StringTable::Text(label) + L"," + StringTable::Text(items);
    };
    props.Set(Prop(12, StringTable::Text(6229), kGroupRow, L"1", groupName, {}, 0, 0));
    if (text) {
        std::wstring packed;
        text->ToString(packed);
        props.Set(Prop(13, packed, kRichTextRow, StringTable::Text(6398), L"1", L"0", 0, 0));
    }
    props.Set(Prop(14, face, kFontRow, {}, {}, {}, 0, 0));
    props.Set(Prop(16, style, kStyleRow, choices(6403, 10145), {}, {}, 0, 0));
    props.Set(Prop(15, alignment < 0 ? std::wstring() : std::to_wstring(alignment), kAlignRow, choices(6399, 6400), {},
                   {}, 0, 0));
}

// Character k of the row sets bit k, so "2112" gives 1 + 8 = 9. Characters after the fourth are
// ignored, and any character but "2" leaves its bit clear.
uint32_t StyleFlagsOfRow(const PropList& rows, int id)
{
    uint32_t flags = 0;
    if (const std::wstring* style = Row(rows, id))
        for (size_t k = 0; k < style->size() && k < 4; ++k)
            if ((*style)[k] == L'2')
                flags |= 1u << k;
    return flags;
}

Vec3 ReadPositionKey(PersistStream& stream, const wchar_t* key)
{
    std::wstring text;
    float x = 0, y = 0, z = 0;
    // All three conversions must succeed: "1,2" gives the origin, not a point with a zero z. Text
    // after the third number is not looked at.
    if (stream.ReadValue(key, text) && std::swscanf(text.c_str(), L"%f,%f,%f", &x, &y, &z) == 3 &&
        std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
        return {x, y, z};
    return {0, 0, 0};
}

// A negative font index shared by all runs also gives an empty name, so an empty result does not
// by itself mean that the runs differ.
std::wstring FaceName(const RText& text)
{
    if (text.charCount <= 0 || text.runs.empty())
        return TheRenderHost().GetFontName(0);
    const int32_t font = text.runs[0]->font;
    for (const auto& run : text.runs)
        if (run->font != font)
            return {};
    if (font < 0)
        return {};
    return TheRenderHost().GetFontName(font);
}

std::wstring ArrowChoices()
{
    // The list is loaded before pickerText is read; ArrowName does the same, so neither depends on
    // the other having run first.
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    return StringTable::Text(6582) + L"," + arrows.pickerText;
}

std::wstring ArrowName(int32_t index)
{
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    if (index < 0 || size_t(index) >= arrows.shapes.size())
        return {};
    return arrows.shapes[size_t(index)]->name;
}

// The pointer refers to the string inside the list, so it must not outlive the row. It is null for
// a missing row, which RowInt and RowNumber turn into 0.
const std::wstring* Row(const PropList& rows, int id)
{
    const Prop* row = rows.Find(id);
    return row ? &row->value : nullptr;
}

int32_t RowInt(const PropList& rows, int id)
{
    const std::wstring* v = Row(rows, id);
    return v ? ReadInt(*v) : 0;
}

float RowNumber(const PropList& rows, int id)
{
    const std::wstring* v = Row(rows, id);
    return v ? ReadNumber(*v, 0.0f) : 0.0f;
}

int32_t BoundUnits(int32_t units) { return units >= 0 && units <= 6 ? units : 0; }

// The colour is left for the caller to fill in. If it stays 0, ApplyLegacyText draws the label in
// black.
void ReadLegacyText(PersistStream& stream, LegacyText& out)
{
    stream.ReadValue(L"Text", out.text);
    std::replace(out.text.begin(), out.text.end(), L'\b', L'\n');
    stream.ReadValue(L"Font", out.face);
}

void ApplyLegacyText(const LegacyText& legacy, uint32_t flags, int32_t alignment, RText& text)
{
    // A colour of 0 would be an invisible label: such designs were drawn in black.
    uint32_t colour = SwapRedBlue(legacy.colour);
    // A colour without alpha is made opaque: a stored 0x000000FF is swapped to 0x00FF0000 and ends
    // as 0xFFFF0000. A nonzero alpha is kept.
    if (colour == 0)
        colour = 0xFF000000u;
    else if ((colour & 0xFF000000u) == 0)
        colour |= 0xFF000000u;
    // The clamp turns the "no value" alignment of -1 into 0. The text's own trimToInk is handed
    // back so that the replacement keeps that setting.
    text.SetText(legacy.text, TheRenderHost().FindFontOrDefault(legacy.face), flags, std::clamp(alignment, 0, 2),
                 colour, text.trimToInk);
}

// The result belongs to the render or the view and is null when there is neither.
const RenderContext* MeasureContext()
{
    if (const RenderContext* context = RenderContext::Current())
        return context;
    if (View* view = View::Current())
        return view->Record().renderContext.get();
    return nullptr;
}

void DrawLabel(const RenderContext& context, RText& text, const Vec3& anchor, float height, float angle,
               float opacity)
{
    const float pixel = context.unitsPerPixel;
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones, before the division below.
    if (text.charCount <= 0 || !(pixel > 0.0f))
        return;
    Vec2 at;
    if (ProjectPoint(anchor, at, context.Viewport, context.ViewProjection) & OutBehind)
        return;
    // World height over world units per pixel: a height of 6 at 0.5 units per pixel is 12 pixels.
    // Exactly 2 pixels is not drawn.
    const float pixels = height / pixel;
    if (pixels > 2.0f)
        text.Draw(at, pixels, angle, 1.0f, opacity, PlanShader::kTopKey);
}

float ArrowWidth(int32_t lineType, float lineWidth, const RenderContext& context)
{
    if (lineType == 0)
        return 0.0f;
    const float pixel = context.unitsPerPixel > 0.0f ? context.unitsPerPixel : 0.0f;
    return std::max(lineWidth, pixel);
}

Rect2 PlanViewRect(const Box3& bounds)
{
    Rect2 rect = kEmptyRect2;
    const RenderContext* context = MeasureContext();
    // Without a context, outside view kind 0 or with empty bounds, the rectangle stays empty and
    // nothing is projected.
    if (!context || context->viewKind != 0 || Box3IsEmpty(bounds))
        return rect;
    Rect2FromProjectedBox(rect, bounds, *context);
    return rect;
}

void PickInsideOnPlan(PickQuery& query, Object* object, const std::vector<Vec3>& outline)
{
    const float dy = query.End.y - query.Start.y;
    if (dy == 0.0f || outline.size() < 3)
        return;
    // The fraction of the ray at which y reaches 0: from y = 100 to y = -100 it is -100 / -200 =
    // 0.5. A level ray has left already, so dy is not zero here.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 at = query.Start + (query.End - query.Start) * t;
    if (PointInPolygonXZ(outline, Vec2{at.x, at.z}))
        PickQuery::RecordHit(query, object, at, {0, 1, 0}, Length(at - query.Start), -1, 0);
}

void PickDimension(PickQuery& query, Object* object, bool selected, const Box3& bounds, const Poly& outline,
                   const std::vector<Vec3>& labelBox)
{
    // A selected dimension is tested by its bounds alone and leaves before the outline and label
    // tests. With no view to measure in, it records nothing.
    if (selected) {
        const RenderContext* view = ShapeViewState::Current().view;
        if (!view)
            view = MeasureContext();
        if (view)
            PickQuery::TestBounds(query, *view, bounds, object);
        return;
    }
    Vec3 hit;
    int index = -1;
    const float d = PickOutlineDistance(outline, query, hit, index);
    // A distance at or above this bound, or a negative index, counts as a miss. The label box is
    // tested either way, so both hits may be recorded.
    if (d < 9999999.0f && index >= 0)
        PickQuery::RecordHit(query, object, hit, {0, 0, 0}, Length(hit - query.Start), 0, 0);
    PickInsideOnPlan(query, object, labelBox);
}

// The move comes last, so the point is neither scaled nor turned: with scale 2, no turn and a move
// to (10, 0, 0), the point (1, 0, 0) lands at (12, 0, 0).
Mat4 Placement(float sx, float sy, float sz, float turn, const Vec3& at)
{
    Mat4 m = kIdentityMatrix;
    if (sx != 1.0f || sy != 1.0f || sz != 1.0f)
        Mat4Scale(m, sx, sy, sz);
    Mat4RotateY(m, turn);
    Mat4TranslateVec(m, at);
    return m;
}

Vec3 NearestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, dz = double(b.z) - a.z;
    const double dd = dx * dx + dy * dy + dz * dz;
    if (dd <= 0.0)
        return a;
    // The projection of p on the line, held to the segment's ends. For a = (0, 0, 0), b = (10, 0,
    // 0) and p = (14, 3, 0) it is 1.4, clamped to 1, which gives b.
    const double t = std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy + (double(p.z) - a.z) * dz) / dd,
                                0.0, 1.0);
    return {float(a.x + dx * t), float(a.y + dy * t), float(a.z + dz * t)};
}

Vec3 Through(const Mat4& m, const Vec3& p)
{
    Vec3 q = p;
    Mat4TransformPoints(m, &q, 1);
    return q;
}

} // namespace dimension

namespace dimension {

// Arcs are appended to what the vector already holds, and without an open design it is left as it
// is. The list stays locked for the whole walk.
void CollectViewArcs(std::vector<ArcRecord>& arcs, const Object* except)
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    ObjectList& list = scene->GetObjectList();
    ObjectListLock lock(&list);
    const bool perspective = ShapeViewState::Current().viewKind == 2;
    for (Object* object : list.UpdateOrder()) {
        if (!object || object == except || object->HasState(Object::StateHidden) ||
            object->HasState(Object::StateLocked))
            continue;
        // In perspective both the state and its flag bit are required; every other view kind looks
        // at the one flag bit alone.
        const bool drawn = perspective ? object->HasState(Object::StatePerspective) && (object->AdvFlags & 0x10u)
                                       : (object->AdvFlags & 0x8u) != 0;
        if (drawn)
            object->CollectArcs(arcs);
    }
}

} // namespace dimension
