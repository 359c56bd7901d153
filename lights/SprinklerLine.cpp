/*
 * Stores a pipe's shape, style and product, and derives what is shown from them. The setters
 * change stored values and call MarkChanged; Rebuild alone works out length, bounds and planLine.
 * Draw, picking, the view rectangle, the panel and the material list read those results, so they
 * are only as current as the last Rebuild. Both ways of making a line, from drawn points or from
 * another object's outline, leave the curve open.
 */
#include "lights/SprinklerLine.h"

#include "core/DesignReach.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "lights/SprinklerLinePropDlg.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

namespace {

// Row types, the third Prop argument, not to be mixed up with the row ids in the first: the title
// row has id 11 and type 0, while the toggle row has id 16 and type 11.
enum SprinklerLineRowType {
    kLineTitleRow = 0, kLineGroupRow = 1, kLineStaticRow = 2, kLineTextRow = 3, kLineToggleRow = 11,
    kLineCurveTypeRow = 23, kLineShapeOptionsRow = 25, kLineStyleRow = 28
};

// The default table and the panel build their rows through these same helpers, so ids and types
// cannot drift apart. The style travels as the text of Format, which Parse reads back in
// SetProperty.
Prop LineStyleRow(const LineStyle& style) { return Prop(15, style.Format(), kLineStyleRow, L"0", {}, {}, 0, 0); }
Prop LineGroup() { return Prop(12, StringTable::Text(6229), kLineGroupRow, L"1", SprinklerLine::kClassName, {}, 0, 0); }
Prop LineToggle() { return Prop(16, StringTable::Text(6286), kLineToggleRow, {}, {}, {}, 0, 0); }
Prop LineShapeOptions() { return Prop(17, {}, kLineShapeOptionsRow, {}, {}, {}, 0, 0); }

} // namespace

SprinklerLine::SprinklerLine(const ObjectHandle& handle) : Object(handle)
{
    RenderPurposeMask = 3;
    SetStateBits(StateReceivesShadows | StateCastsShadows | StatePlanShadow, false);
}

SprinklerLine::~SprinklerLine() = default;

// The first curve decides. A shape with no curves, or with a null first one, counts as open, so
// this may be called on a damaged design.
bool SprinklerLine::IsClosed() const { return !shape.curves.empty() && shape.curves[0] && shape.curves[0]->closed; }

PropList& SprinklerLine::DefaultProps()
{
    // One table shared by every line; a change to it shows in lines made by InitNew afterwards,
    // not in existing ones.
    static PropList table;
    return table;
}

void SprinklerLine::InitClassDefaults()
{
    PropList& t = DefaultProps();
    // InitNew calls this each time, so a filled table must be left alone or changed defaults would
    // be overwritten.
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kNameId), kLineTitleRow, {}, {}, {}, 0, 0));
    t.Set(LineGroup());
    LineStyle blue;
    blue.width = 2.0f;
    blue.color = 0xFFB65C09u;
    t.Set(LineStyleRow(blue));
    t.Set(LineToggle());
    t.Set(LineShapeOptions());
    t.Set(Prop(18, L"0", kLineCurveTypeRow, StringTable::Text(6121), {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, t);
}

void SprinklerLine::InitNew(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    InitClassDefaults();
    const Prop* row = DefaultProps().Find(15);
    // A table without row 15 parses empty text instead of following a null pointer.
    lineStyle.Parse(row ? row->value : std::wstring());
    shape.SetFromPoints(kIdentityMatrix, points, types, false);
    MarkChanged(1);
}

void SprinklerLine::SetShapeFrom(const Shape& source, int, const PropList* defaults)
{
    // Works on a copy, so the source outline stays as it was. Holes go first, which leaves the
    // outer curve to be opened.
    shape.CopyFrom(source, 0);
    shape.autoOrient = false;
    shape.RemoveHoles();
    if (!shape.curves.empty() && shape.curves[0])
        shape.curves[0]->SetClosed(false, true);
    // Without a default table, as when called from TakeShape, the line keeps the style it already
    // has.
    if (defaults) {
        const Prop* row = defaults->Find(15);
        lineStyle.Parse(row ? row->value : std::wstring());
    }
    MarkChanged(1);
}

void SprinklerLine::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

Rect2 SprinklerLine::GetViewRect() const { return OutlineViewRect(shape.poly); }

std::wstring SprinklerLine::GetDisplayName(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

void SprinklerLine::IntersectRay(PickQuery& query) { shape.PickOutline(query, this); }

void SprinklerLine::AddMaterialListRows()
{
    // The quantity is the length from the last Rebuild, which is 0 for a shape that could not be
    // built.
    TheDesignHost().AddMaterialListRow(6069, 6104, product, length, 1, 0);
}

void SprinklerLine::ListProperties(PropList& props) const
{
    // Only the first object to fill the list adds the title, so merging a multi-selection keeps
    // one heading.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kLineTitleRow, {}, {}, {}, 0, 0));
    const bool editPoints = ShapeViewState::Current().editPoints;
    props.Set(LineGroup());
    props.Set(Prop(13, FormatValue(kValueLength, length, 0), kLineStaticRow, StringTable::Text(6310), {}, {}, 0, 0));
    props.Set(Prop(14, product, kLineTextRow, L"Product", {}, {}, 0, 0));
    props.Set(LineStyleRow(lineStyle));
    props.Set(LineToggle());
    props.Set(LineShapeOptions());
    props.Set(Prop::MakeTyped(18, shape.GetCommonPointType(editPoints), kLineCurveTypeRow, StringTable::Text(6121),
                              L"1"));
}

void SprinklerLine::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    // Nothing that Rebuild derives depends on the product, so this case returns without
    // MarkChanged.
    case 14: product = std::wstring(TrimWide(value)); return;
    case 15: lineStyle.Parse(value); break;
    case 18:
        // A false result skips MarkChanged, so no rebuild is asked for.
        if (!shape.SetCurveTypeProperty(value, nullptr, ShapeViewState::Current().editPoints))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void SprinklerLine::GetProperty(int id, std::wstring& value) const
{
    switch (id) {
    case 14: value = product; return;
    case 15: value = lineStyle.Format(); return;
    case 18: {
        // The interface needs the records as an output, but only the text is handed on here.
        std::vector<PointTypeRecord> records;
        shape.GetCurveTypeProperty(ShapeViewState::Current().editPoints, value, records);
        return;
    }
    default: return;
    }
}

void SprinklerLine::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    shape.Save(stream);
    stream.WriteString(L"Product", product);
}

void SprinklerLine::Load(PersistStream& stream)
{
    Object::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    shape.Load(stream);
    // Cleared first so that an earlier product cannot survive a read that leaves the string alone.
    product.clear();
    stream.ReadString(L"Product", product);
    lineStyle.Parse(line);
    // Length, bounds and plan line are not stored in the stream, so they have to be derived again
    // after loading.
    MarkChanged(1);
}

void SprinklerLine::Rebuild()
{
    // Dropped before anything can return early, so a failed rebuild never leaves an old line for
    // Draw.
    planLine.reset();
    // A damaged design may hold a shape without a curve, or one beyond any lot (where its
    // length alone overflowed): an empty line, nothing drawn, as no outline there builds.
    const bool curve = !shape.curves.empty() && shape.curves[0];
    if (curve)
        shape.Rebuild(0, 0.0f);
    // The reach test has to follow shape.Rebuild, as it looks at the points built there. When
    // there is no curve the test is skipped.
    if (!curve || !WithinDesignReach(shape.poly.points)) {
        shape.poly.points.clear();
        shape.poly.records.clear();
        length = 0.0f;
        bounds = kEmptyBox3;
        return;
    }
    const bool closed = IsClosed();
    const std::vector<Vec3>& points = shape.poly.points;
    // An open line through three points that lie 120 and then 60 apart gets 120 + 60 = 180.
    length = points.empty() ? 0.0f : PolylineLength(points.data(), int(points.size()), closed);
    bounds = shape.poly.GetBounds();
    if (!points.empty())
        planLine = std::make_unique<WideLine>(lineStyle, points, closed, kNone, 0.0f, false);
}

void SprinklerLine::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // The second argument is the eye's height above the top of the line: an eye at 600 over a line
    // at 12 passes 588. A planLine exists only if the same Rebuild also set bounds.
    if (planLine && lineStyle.type != 0)
        planLine->Draw(lineStyle, context->eye.y - bounds.maxY);
    if (!IsMarkedInPlan(int(context->purpose)))
        return;
    const bool highlighted = HasState(StateHighlighted);
    if (!IsSelected() && !highlighted)
        return;
    // A selected line shows its edge lengths while "AutoDim" is on and its points are edited,
    // set off from the pipe by the line's own width.
    const bool selected = IsSelected();
    shape.DrawPlan(selected && ShapeViewState::Current().editPoints, selected, highlighted ? 1 : 0, 0xFFFFFFFFu,
                   lineStyle.type != 0 ? lineStyle.width : 0.0f);
}

std::unique_ptr<PropDlg> SprinklerLine::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<SprinklerLinePropDlg>();
    // These ids must match rows 16 and 18 as ListProperties sets them.
    panel->InitForSelection(selection, -1, -1, kToggleRow, kCurveTypeRow, -1);
    return panel;
}
