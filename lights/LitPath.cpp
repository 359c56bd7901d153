/*
 * Holds what a light drawn along an outline needs outside its rebuild: number parsing, shared
 * property rows, placement, picking and view extent. The outline lives in the shape, its height
 * above ground in the separate elevation, and each control point carries its own height and
 * direction in its data slots. Moving the light replaces the shape's matrix or sets the elevation,
 * while a preview applies a matrix just for one rebuild. Bounds feed the pivot, and the model,
 * when there is one, supplies the view rectangle and a second pick target.
 */
#include "lights/LitPath.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "lights/LitPathPick.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

LitPath::LitPath(const ObjectHandle& handle, const wchar_t* modelName) : Object(handle)
{
    RenderPurposeMask = 0x23B;
    SetStateBits(StateReceivesShadows | StateCastsShadows | StatePlanShadow, false);
    SetStateBits(StateElevation, true);
    model.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(modelName)));
    SetUpHeights();
}

LitPath::~LitPath() = default;

Model* LitPath::GetModel() const { return static_cast<Model*>(model.Get()); }

// The first curve alone decides; an outline with no curves, or a null first one, counts as open.
bool LitPath::IsClosed() const { return !shape.curves.empty() && shape.curves[0] && shape.curves[0]->closed; }

// Text without a leading number gives 0, and anything after the digits is ignored: "12 in" gives
// 12.
long LitPath::ParseInt(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

// An end pointer still at the start means nothing was parsed. "1e99" overflows to infinity, so it
// too leaves the current value.
float LitPath::ParseFloat(const std::wstring& text, float current)
{
    wchar_t* end = nullptr;
    const float value = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value) ? value : current;
}

// Green and alpha stay put while the outer bytes trade places: 0xFF112233 becomes 0xFF332211.
// Applying it twice gives the input back.
uint32_t LitPath::SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

float LitPath::RowFloat(const PropList& rows, int id, float fallback)
{
    const Prop* row = rows.Find(id);
    return row ? ParseFloat(row->value, fallback) : fallback;
}

// Unlike RowFloat, a row that exists but holds no number gives 0; the fallback serves a missing
// row alone.
long LitPath::RowInt(const PropList& rows, int id, long fallback)
{
    const Prop* row = rows.Find(id);
    return row ? ParseInt(row->value) : fallback;
}

float LitPath::ReadFloat(PersistStream& stream, const wchar_t* key)
{
    float value = 0.0f;
    stream.ReadFloat(key, value);
    return std::isfinite(value) ? value : 0.0f;
}

Prop LitPath::TitleRow(const std::wstring& text) { return Prop(11, text, kTitleRowType, {}, {}, {}, 0, 0); }

Prop LitPath::GroupRow(int id, const std::wstring& label, const wchar_t* className)
{
    return Prop(id, label, kGroupRowType, L"1", className, {}, 0, 0);
}

Prop LitPath::ListRow(int id, long value, const wchar_t* params)
{
    return Prop(id, std::to_wstring(value), kListRowType, params, {}, L"0", 0, 0);
}

Prop LitPath::LineStyleRow(int id, const LineStyle& style)
{
    return Prop(id, style.Format(), kLineStyleRowType, L"0", {}, {}, 0, 0);
}

Prop LitPath::BrightnessRow(float v) { return Prop::MakeFloat(15, kValuePlain, v, 0, 0, 200000, L"Brightness", 0, 4000); }

Prop LitPath::HeightRow(int id, float v)
{
    return Prop::MakeFloat(id, kValueLength, v, 0, -3600, 3600, L"Height", 0, 240);
}

Prop LitPath::ToggleRow(int id) { return Prop(id, StringTable::Text(6286), kToggleRowType, {}, {}, {}, 0, 0); }

Prop LitPath::ShapeOptionsRow(int id) { return Prop(id, {}, kShapeOptionsRowType, {}, {}, {}, 0, 0); }

Prop LitPath::CurveTypeDefaultRow(int id)
{
    return Prop(id, L"1", kCurveTypeRowType, StringTable::Text(6121), {}, L"0", 0, 0);
}

void LitPath::SetUpHeights()
{
    shape.heightChannel = 0;
    shape.heightsDown = false;
    shape.minHeight = -3600.0f;
    shape.maxHeight = 3600.0f;
}

void LitPath::TakeOutline(const Shape& source)
{
    shape.CopyFrom(source, 0);
    shape.autoOrient = false;
    shape.RemoveHoles();
    // Must follow the copy, so that the height channel and limits are this light's own whatever
    // the source used.
    SetUpHeights();
    shape.selection.clear();
}

void LitPath::SetPointData(float height, float direction)
{
    for (Curve* c : shape.curves)
        for (CurvePoint& p : c->points) {
            // Slot 0 is the channel SetUpHeights selects and ListPointRows reads back as the
            // common height.
            p.data[0] = height;
            p.data[3] = direction;
        }
}

void LitPath::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

// Rebuild takes no matrix, so the pending one is multiplied into the shape's transform for the
// call and the saved one put back afterwards. Unlike SetTransform, this does not call MarkChanged.
void LitPath::RebuildTransformed(const Mat4& matrix)
{
    const Mat4 saved = shape.transform;
    Mat4Multiply(shape.transform, matrix);
    Rebuild();
    shape.transform = saved;
}

Vec3 LitPath::GetPivot() const
{
    // An empty box has no usable centre, so the pivot falls back to the origin at the light's
    // elevation.
    if (Box3IsEmpty(bounds))
        return {0, elevation, 0};
    const Vec3 centre = Box3Center(bounds);
    return {centre.x, elevation, centre.z};
}

// The offset is applied to the reference matrix, not to the current transform, so repeated calls
// with one reference do not add up. A height-only move changes the elevation and sets the
// reference unchanged; position counts in that case alone.
void LitPath::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    Mat4 matrix = reference;
    if (heightOnly) {
        elevation = std::clamp(offset.y + position.y, -3600.0f, 3600.0f);
        // Snapping pulls heights near zero to exactly zero: 5.9 becomes 0, while 6 stays. The sum
        // was clamped first, so 3590 plus 50 ends at 3600.
        if (snap && std::fabs(elevation) < 6.0f)
            elevation = 0.0f;
    } else if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 move = kIdentityMatrix;
        Mat4Translate(move, offset.x, offset.y, offset.z);
        Mat4Multiply(matrix, move);
    }
    SetTransform(matrix);
}

Rect2 LitPath::GetViewRect() const
{
    Model* m = GetModel();
    // The render being drawn or, between frames, the view the tools work in.
    const RenderContext* view = ShapeViewState::Current().view;
    // Without a model or a view, the plan outline itself gives the rectangle.
    if (!m || !view)
        return OutlineViewRect(shape.poly);
    return m->GetViewRect(*view, uint32_t(view->id), int(view->purpose));
}

void LitPath::GetModels(std::vector<Model*>& models) const
{
    if (Model* m = GetModel())
        models.push_back(m);
}

bool LitPath::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void LitPath::IntersectRay(PickQuery& query)
{
    PickLitPath(shape, IsClosed(), query, this);
    if (Model* m = GetModel())
        m->Pick(query, this, 0);
}

void LitPath::ListHeadRows(PropList& props, uint32_t nameId, float length, int elevationId) const
{
    // A list that already has rows gets no title from here.
    if (props.empty())
        props.Set(TitleRow(LoadStringWithArg(6445, nameId)));
    props.Set(GroupRow(12, StringTable::Text(6229), ClassName()));
    props.Set(Prop(13, FormatValue(kValueLength, length, 0), kStaticRowType, L"Length", {}, {}, 0, 0));
    props.Set(Prop(14, product, kTextRowType, L"Product", {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(elevationId, kValueLength, elevation, 0, -3600, 3600, L"Elevation", 0, 360));
}

void LitPath::ListPointRows(PropList& props, int curveTypeId, int heightId) const
{
    // One flag goes to both queries, so the point type and the height shown describe the same
    // choice of points.
    const bool editPoints = ShapeViewState::Current().editPoints;
    props.Set(Prop::MakeTyped(curveTypeId, shape.GetCommonPointType(editPoints), kCurveTypeRowType,
                              StringTable::Text(6121), L"1"));
    props.Set(HeightRow(heightId, shape.GetCommonPointData(0, editPoints)));
}

void LitPath::SetClosedText(const std::wstring& value)
{
    // Empty or non-numeric text parses as 0 and so opens the outline.
    const bool closed = ParseInt(value) > 0;
    // Holes need a closed outline around them, so they go before the first curve is opened.
    if (!closed)
        shape.RemoveHoles();
    if (!shape.curves.empty() && shape.curves[0])
        shape.curves[0]->SetClosed(closed, false);
}

void LitPath::GetCurveTypeText(std::wstring& value) const
{
    // The call fills per-point records as well; they are dropped here because the row needs the
    // text alone.
    std::vector<PointTypeRecord> records;
    shape.GetCurveTypeProperty(ShapeViewState::Current().editPoints, value, records);
}
