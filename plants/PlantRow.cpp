/*
 * Sets copies of the enabled slot plants at equal distances along a drawn curve and presents the
 * row as one object. Property, load and shape changes alter the settings and mark the row as
 * changed; Rebuild then renews the curve and the line and, outside an edit, lets LayOut place the
 * plants afresh. The panel shows one slot at a time, chosen by CurPlant, and the rows of that slot
 * carry their own ids, which are translated to the plant's ids in both directions. Picking reports
 * the row, not the single plant.
 */
#include "plants/PlantRow.h"

#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Random.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/WideLine.h"
#include "plants/Plant.h"
#include "plants/PlantRowPropDlg.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapePickDistance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kRowTypeText = 7097; // "Plant Row"
enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kButton = 10, kToggle = 11, kListBox = 13, kCurveType = 23,
               kShapeOptions = 25, kLineStyleRow = 28 };

// The row's ids and the slot plant's ids they stand for.
const std::vector<std::pair<int, int>>& TemplateRowIds()
{
    static const std::vector<std::pair<int, int>> ids = {
        {41, 37}, {46, 42}, {42, 38}, {43, 39}, {44, 40}, {45, 41}, {25, 13}, {28, 20}, {29, 21},
        {27, 17}, {26, 15}, {31, 24}, {32, 25}, {40, 26}, {30, 27}, {38, 28}, {39, 29}, {37, 30},
        {34, 31}, {36, 32}, {35, 33}, {33, 34}, {47, 35}, {48, 36}};
    return ids;
}

// The rows handed to the slot plant as its own.
int ForwardedId(int id)
{
    // The result 0 means that the row is not passed on. Rows 30 and 44 are absent because
    // SetProperty and GetProperty treat them in cases of their own.
    switch (id) {
    case 25: return 13;
    case 26: return 15;
    case 27: return 17;
    case 28: return 20;
    case 29: return 21;
    case 32: return 25;
    case 40: return 26;
    case 42: return 38;
    case 43: return 39;
    case 46: return 42;
    case 47: return 35;
    case 48: return 36;
    default: return 0;
    }
}

// Text that does not begin with a number gives 0, and "12abc" gives 12.
int Int(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

float Number(const std::wstring& text, float fallback)
{
    // The fallback serves only infinite or NaN results, such as the overflow of "1e999". Text
    // without a number reads as 0, not as the fallback.
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : fallback;
}

float RowNumber(const PropList& rows, int id) { return rows.Find(id) ? Number(rows.ValueOf(id), 0.0f) : 0.0f; }

} // namespace

PropList& PlantRow::DefaultProps()
{
    static PropList table;
    return table;
}

void PlantRow::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so later calls keep the defaults that have been changed since.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kRowTypeText), kTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The general rows are taken over without their title, so the row's own title set above
    // remains.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitle)
            table.Set(row);
    table.Set(Prop(12, L"Options", kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(21, 1, 0, 0, -3600, 3600, L"Elevation", 0, 360));
    table.Set(Prop::MakeFloat(13, 0, 10, 0, 2, float(kMaxPlants), L"Plants"));
    table.Set(Prop(16, LineStyle{0, 2.0f, 1, 0xFF285A28u}.Format(), kLineStyleRow, L"1", {}, {}, 0, 0));
    table.Set(Prop(18, L"Edit Points", kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop(20, L"1", kCurveType, L"Curve type,Line,Spline,Bezier,Bezier Corner", {}, L"0", 0, 0));
    RegisterDefaultProps(kClassId, table);
}

PlantRow::PlantRow(const ObjectHandle& handle) : Object(handle), m_shape(0), m_slots(kTemplateModel)
{
    SetStateBits(0x800000, true);
}

PlantRow::~PlantRow() = default;

void PlantRow::Notify(int code)
{
    if (code == 4)
        MarkChanged(1);
}

// The first curve alone decides; a shape with no curve counts as open.
bool PlantRow::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

void PlantRow::BoundValues()
{
    // Every plant is a deep copy, and the slot index comes from the file.
    NumPlants = std::clamp(NumPlants, 0, kMaxPlants);
    CurPlant = std::clamp(CurPlant, 0, PlantSlots::kCount - 1);
    // FiniteOr comes first because clamp would let a NaN through.
    Elevation = std::clamp(FiniteOr(Elevation, 0.0f), -3600.0f, 3600.0f);
}

void PlantRow::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteString(L"LineStyle", Style.Format());
    stream.WriteValue(L"NumPlants", std::to_wstring(NumPlants));
    stream.WriteValue(L"CurPlant", std::to_wstring(CurPlant));
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    // Load reads the shape and the slots in this same order, so a change here needs the same
    // change there.
    m_shape.Save(stream);
    m_slots.Save(stream);
}

void PlantRow::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring text, style;
    if (!stream.ReadValue(L"LineStyle", style))
        style.clear();
    Style.Parse(style);
    // A missing count or slot index keeps the present value, while a missing elevation becomes 0
    // and a missing style is parsed from empty text.
    if (stream.ReadValue(L"NumPlants", text))
        NumPlants = Int(text);
    if (stream.ReadValue(L"CurPlant", text))
        CurPlant = Int(text);
    Elevation = stream.ReadValue(L"Elevation", text) ? Number(text, 0.0f) : 0.0f;
    m_shape.Load(stream);
    m_slots.Load(stream);
    // The values from the file are limited only after everything is read, and before the row is
    // marked for rebuilding.
    BoundValues();
    MarkChanged(1);
}

void PlantRow::InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    NumPlants = int(RowNumber(rows, 13));
    Style.Parse(rows.Find(16) ? rows.ValueOf(16) : std::wstring());
    std::vector<int> pointTypes = types;
    // There must be one type per point: five points with three types get Spline for the last two,
    // and surplus types are dropped.
    pointTypes.resize(points.size(), CurvePoint::Spline);
    m_shape.SetFromPoints(kIdentityMatrix, points, pointTypes, closed);
    Elevation = RowNumber(rows, 21);
    BoundValues();
    MarkChanged(1);
}

void PlantRow::SetShapeFrom(const Shape& shape, const PropList* rows)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = false;
    m_shape.RemoveHoles();
    // Without rows only the shape changes; style, count and elevation stay as they are.
    if (rows) {
        InitDefaultProps();
        Style.Parse(rows->Find(16) ? rows->ValueOf(16) : std::wstring());
        NumPlants = int(RowNumber(DefaultProps(), 13));
        Elevation = RowNumber(DefaultProps(), 21);
    }
    BoundValues();
    MarkChanged(1);
}

void PlantRow::TakeShape(const Shape& shape, int /*classId*/)
{
    InitDefaultProps();
    SetShapeFrom(shape, &DefaultProps());
}

void PlantRow::SetKeyForModel(const Plant& plant, const std::wstring& key)
{
    m_slots.SetKeyForModel(plant, key);
    MarkChanged(1);
}

// ---- Rebuild and layout ----

void PlantRow::Rebuild()
{
    // The shape comes first, since the line and the layout both read the polyline it produces.
    m_shape.Rebuild(IsAbsoluteElevation() ? 5 : 3, Elevation, kNone, false, kNone, 0);
    // With style type 0 or no points the cache stays empty, and Draw passes a null line.
    LineCache.reset();
    if (Style.type != 0 && !m_shape.poly.points.empty())
        LineCache = std::make_unique<WideLine>(Style, m_shape.poly.GetCurvePolylines(), IsClosed(), kNone, 1.0f, false,
                                            false);
    // During an edit the placed plants stay as they are, apart from being rebuilt where they stand
    // when bit 0x8 is set in the change mask.
    if (!IsEditing()) {
        LayOut();
        PlantOwner::PanelFollows(*this);
    }
    else if (GetChangeMask() & 0x8)
        m_slots.RebuildPlacedInPlace(0x8);
}

void PlantRow::LayOut()
{
    // The layout seeds the program's one generator; the rest of the program keeps its sequence.
    SavedRandomSeed saved;
    // Limiting the values here as well protects the loop below from a count that was set directly.
    // The generator is set to 0 before the first plant, so each layout starts from the same random
    // sequence.
    BoundValues();
    ClearPlacedPlants();
    const std::vector<int> active = m_slots.PrepareEnabled(Layer);
    const std::vector<Vec3>& points = m_shape.poly.points;
    Spacing = 0.0f;
    // Spacing and bounds are set before the early return, so a row without plants still has the
    // bounds of its outline.
    Bounds = m_shape.poly.GetBounds();
    if (active.empty() || NumPlants <= 0)
        return;
    const bool closed = IsClosed();
    const float length = PolylineLengthXZ(points.data(), int(points.size()), closed);
    // A closed curve has as many gaps as plants, an open one has one fewer. Over a length of 100,
    // five plants stand 20 apart when closed and 25 apart when open, where the last one reaches
    // the end. The max avoids dividing by 0 for a single plant.
    Spacing = closed ? length / float(NumPlants) : length / float(std::max(NumPlants - 1, 1));
    ::RandomSeed = 0;
    PolylineWalkState walk{0, 0.0f};
    float d = 0.0f;
    size_t k = 0;
    while (int(m_slots.Placed().size()) < NumPlants) {
        Vec3 p{0, 0, 0};
        if (!points.empty())
            PolylineWalk(points, d, p, walk, closed);
        // The point gives only the place in plan; the height comes from the elevation that
        // PlacePlant hands to the slots.
        p.y = 0.0f;
        const size_t before = m_slots.Placed().size();
        PlacePlant(p, active[k]);
        // If a slot adds no plant the count cannot grow, and without this break the loop would not
        // end.
        if (m_slots.Placed().size() == before)
            break;
        // The enabled slots take turns: slots 0, 2 and 5 with seven plants give 0, 2, 5, 0, 2, 5,
        // 0.
        k = (k + 1) % active.size();
        d += Spacing;
    }
    Bounds = m_shape.poly.GetBounds();
    m_slots.ExtendBounds(Bounds);
}

// ---- Drawing, picking, moving ----

void PlantRow::Draw()
{
    m_slots.DrawPlaced();
    PlantOwner::DrawOutline(*this, m_shape, LineCache.get(), Style, Bounds);
}

Rect2 PlantRow::GetViewRect() const { return OutlineViewRect(m_shape.poly); }

bool PlantRow::AcceptsRayQuery(const PickQuery& query) const { return query.Mode == 1; }

void PlantRow::PlacePlant(const Vec3& point, int slot)
{
    m_slots.Place(slot, point, Elevation, IsAbsoluteElevation());
}

int PlantRow::CollectConvertibleModels(std::vector<Model*>& models) const
{
    m_slots.CollectModels(models);
    // The number returned is that of the placed plants, not the length of the list.
    return int(m_slots.Placed().size());
}

void PlantRow::IntersectRay(PickQuery& query)
{
    Vec3 ground;
    // Without a ground point neither the outline nor the plants are tested.
    if (!PlantOwner::GroundUnderRay(query, Bounds, ground))
        return;
    Vec3 hit;
    int index = -1;
    if (PickOutlineDistance(m_shape.poly, query, hit, index) < kNone)
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, 0);
    for (const PlacedPlant& placed : m_slots.Placed()) {
        // Each plant is tested on a copy with no OnHit callback, so the plant itself is never
        // reported. A copy with a new HitObject has found a hit, which is then recorded under the
        // row.
        PickQuery copy = query;
        copy.OnHit = nullptr;
        placed.plant->IntersectRay(copy);
        if (copy.HitObject != query.HitObject && copy.Hit)
            PickQuery::RecordHit(query, this, copy.HitPoint, copy.HitNormal, copy.HitDist, 0, 0);
    }
}

void PlantRow::SetLayer(int layer)
{
    // The slots get the layer as well, because the plants are objects with a layer of their own.
    Layer = layer;
    m_slots.SetLayer(layer);
}

void PlantRow::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

Vec3 PlantRow::GetMovePivot() const { return PlantOwner::MovePivot(Bounds, Elevation); }

void PlantRow::Translate(const Mat4& reference, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    // Elevation and transform are both set from the reference values passed in, not added to the
    // present ones, so repeated calls within one move do not add up.
    if (vertical)
        Elevation = MovedElevation(start.y, offset.y, snap, IsAbsoluteElevation());
    SetTransform(PlantOwner::Moved(reference, offset, vertical));
}

std::wstring PlantRow::GetDescription(int& nameId) const
{
    nameId = kRowTypeText;
    return PlantOwner::Description(m_slots);
}

// ---- Properties ----

void PlantRow::ListProperties(PropList& props) const
{
    // A title is added only to an empty list, so a caller that has already put rows in keeps its
    // own heading.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kRowTypeText), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, L"Options", kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(21, 1, Elevation, 0, -3600, 3600, L"Elevation", 0, 360));
    props.Set(Prop::MakeFloat(13, 0, float(NumPlants), 0, 2, float(kMaxPlants), L"Plants"));
    // The spacing is a result of LayOut and has no case in SetProperty, hence the static row.
    props.Set(Prop(14, FormatValue(1, Spacing, 0), kStatic, L"Spacing", {}, {}, 0, 0));
    props.Set(Prop::MakeChoice(15, IsClosed() ? 1 : 0, L"Closed"));
    props.Set(Prop(16, Style.Format(), kLineStyleRow, L"1,0,2", {}, {}, 0, 0));
    props.Set(Prop(17, L"Explode", kButton, L"1,2", {}, {}, 0, 0));
    props.Set(Prop(18, L"Edit Points", kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    std::wstring types;
    std::vector<PointTypeRecord> records;
    m_shape.GetCurveTypeProperty(false, types, records);
    props.Set(Prop(20, types, kCurveType, L"Curve type,Line,Spline,Bezier,Bezier Corner", L"1", L"0", 0, 0));
    props.Set(Prop(22, L"Plants", kGroup, L"1", kClassName, {}, 0, 0));
    // The first item is the label and the slot names follow, so a CurPlant of 0 stands for the
    // first name.
    std::wstring slots = L"Current plant";
    for (const std::wstring& name : m_slots.SlotNames())
        slots += L"," + name;
    props.Set(Prop(23, std::to_wstring(CurPlant), kListBox, slots, {}, L"0", 0, 0));
    props.Set(Prop::MakeChoice(24, m_slots.Enabled(CurPlant) ? 1 : 0, L"Enabled"));
    m_slots.AddTemplateRows(props, CurPlant, TemplateRowIds(), kClassId, kClassName, 30);
    // The slot plant's angle row is replaced by one limited to -179 to 179 that shows Angles[1]
    // directly.
    if (Prop* angle = props.Find(26))
        *angle = Prop::MakeFloat(26, 3, CurrentTemplate()->Angles[1], 0, -179, 179, L"Angle");
}

void PlantRow::SetProperty(int id, const std::wstring& value)
{
    Plant* templ = CurrentTemplate();
    // Cases that end in break reach MarkChanged and so count as a change to the row; those that
    // return do not.
    switch (id) {
    case 13: NumPlants = std::clamp(Int(value), 0, kMaxPlants); break;
    case 15:
        if (m_shape.curves.empty() || !m_shape.curves[0])
            break;
        // Holes are removed before the curve is opened, since they have no meaning without a
        // closed outline.
        if (Int(value) <= 0)
            m_shape.RemoveHoles();
        m_shape.curves[0]->SetClosed(Int(value) > 0, false);
        break;
    case 16: Style.Parse(value); break;
    case 20:
        // A value that the shape refuses leaves the row unmarked.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    case 21: Elevation = std::clamp(Number(value, Elevation), -3600.0f, 3600.0f); break;
    // Choosing another slot changes what the panel shows, not the row itself, so nothing is
    // marked.
    case 23: CurPlant = std::clamp(Int(value), 0, PlantSlots::kCount - 1); return;
    case 24: m_slots.SetEnabled(CurPlant, Int(value) > 0); break;
    case 30:
        if (IsEditing()) {
            // The row shows a twelfth of the age: 2.5 becomes 30. During an edit the plants grow
            // where they stand; otherwise the template takes the value and the row is marked.
            m_slots.GrowInPlace(CurPlant, Number(value, templ->StartingAge / 12.0f) * 12.0f);
            return;
        }
        templ->SetProperty(27, value, nullptr);
        break;
    case 44: m_slots.SetSymbolTransparency(CurPlant, Number(value, 0.0f)); return;
    default:
        if (const int plantId = ForwardedId(id)) {
            templ->SetProperty(plantId, value, nullptr);
            break;
        }
        return;
    }
    MarkChanged(1);
}

void PlantRow::GetProperty(int id, std::wstring& value) const
{
    wchar_t buffer[64];
    switch (id) {
    case 13: value = std::to_wstring(NumPlants); return;
    case 15: value = std::to_wstring(IsClosed() ? 1 : 0); return;
    case 16: value = Style.Format(); return;
    case 20: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    case 21:
        // The text is a plain decimal number, 12.5 giving "12.500000", which Number can read back.
        std::swprintf(buffer, 64, L"%f", double(Elevation));
        value = buffer;
        return;
    case 23: value = std::to_wstring(CurPlant); return;
    case 24: value = std::to_wstring(m_slots.Enabled(CurPlant) ? 1 : 0); return;
    case 30: CurrentTemplate()->GetProperty(27, value, nullptr); return;
    case 44: CurrentTemplate()->GetProperty(40, value, nullptr); return;
    default:
        // An id that is not passed on leaves value untouched, so the caller's earlier text
        // remains.
        if (const int plantId = ForwardedId(id))
            CurrentTemplate()->GetProperty(plantId, value, nullptr);
        return;
    }
}

std::unique_ptr<PropDlg> PlantRow::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PlantRowPropDlg>(selection);
}
