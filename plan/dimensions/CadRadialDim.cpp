/*
 * Measures the radius between a centre and a circle point and leads a line from the circle point
 * to the label. The first curve holds centre, circle point and text point, in that order. While
 * the circle point alone is dragged, a snap to an arc travels through the sub-object record:
 * NewSubObjectInfo puts the present centre in it, SnapSubObject replaces that with the arc's
 * centre, and MoveSubObject stores it in the curve. SetSubObjectInfo puts a recorded centre back.
 * Rebuild turns the points into label, head and lines, and DrawPlan submits them.
 */
#include "plan/dimensions/CadRadialDim.h"

#include "core/MathConst.h"
#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/CadRadialDimPropDlg.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextUtils.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "shape/ArcRecord.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>

using namespace dimension;

namespace {

constexpr uint32_t kNameId = 6728;
constexpr float kReadableLimit = 1.5882497f;
// The points' ids: the centre, the circle point and the text point.
constexpr int32_t kFirstPointId = 500;

// The shared rows pass over ids 15 and 16, which belong to the centre mark and the radius line.
// GetProperty and SetProperty test those two first, so a shared row given either id would never be
// reached.
constexpr LabelRowIds kRows{L"CadRadialDim", kNameId, 13, 14, 17, CadRadialDim::kToggleRow, 19, 20, 24, 21, 22, 23, 25,
                            -1, 26, 8336, true};

void AddRows(PropList& props, const LabelRowValues& v, bool radiusLine, bool centreMark)
{
    AddArrowRows(props, kRows, v);
    props.Set(Prop::MakeChoice(16, radiusLine ? 1 : 0, StringTable::Text(9754)));
    props.Set(Prop::MakeChoice(15, centreMark ? 1 : 0, StringTable::Text(9753)));
    AddLabelRows(props, kRows, v);
}

// Clears the translation terms and compares the rest with the identity, so a matrix that turns or
// scales fails however small its shift.
bool PureMove(const Mat4& m)
{
    Mat4 turn = m;
    turn.m[12] = turn.m[13] = turn.m[14] = 0.0f;
    return Mat4NearlyEqual(turn, kIdentityMatrix, 1e-5f);
}

// The id is a placeholder: the code that stores such a point in the curve puts the existing id
// back.
CurvePoint PointAt(const Vec3& p)
{
    CurvePoint point;
    point.position = point.inHandle = point.outHandle = p;
    point.id = 0;
    point.type = CurvePoint::Line;
    return point;
}

} // namespace

CadRadialDim::CadRadialDim(const ObjectHandle& handle) : PlanDimension(handle, kRows) {}

CadRadialDim::~CadRadialDim() = default;

PropList& CadRadialDim::DefaultProps()
{
    static PropList table;
    return table;
}

void CadRadialDim::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(TitleRow(kRows, true));
    AddRows(t, {1, 24.0f, LineStyle().Format(), AlignInline, 0, 36.0f, 0.0f, nullptr, StringTable::Text(10144).c_str()},
            true, true);
    RegisterDefaultProps(kClassId, t);
}

void CadRadialDim::Setup(const Vec3& centre, const Vec3& circlePoint, const Vec3& textPoint)
{
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    TakeLabelDefaults(rows);
    ShowCenterMark = RowInt(rows, 15) > 0;
    ShowRadiusLine = RowInt(rows, 16) > 0;
    shape.SetFromPoints(kIdentityMatrix, {centre, circlePoint, textPoint}, std::vector<int>(3, CurvePoint::Line), false);
    if (!shape.curves.empty() && shape.curves[0]) {
        Curve& curve = *shape.curves[0];
        // The points get the ids 500, 501 and 502, and nextId becomes 503 so that a point added
        // later cannot repeat one of them.
        for (size_t i = 0; i < curve.points.size(); ++i)
            curve.points[i].id = kFirstPointId + int32_t(i);
        curve.nextId = kFirstPointId + int32_t(curve.points.size());
    }
    MarkChanged(1);
}

// Null outputs are skipped. A missing point comes back as the origin, which cannot be told from a
// real point there, so Rebuild counts the points before it calls this.
void CadRadialDim::GetPoints(Vec3* centre, Vec3* circlePoint, Vec3* textPoint) const
{
    Vec3* out[3] = {centre, circlePoint, textPoint};
    const Curve* curve = shape.curves.empty() ? nullptr : shape.curves[0];
    for (size_t i = 0; i < 3; ++i)
        if (out[i])
            *out[i] = curve && curve->points.size() > i ? shape.ToWorld(curve->points[i].position) : Vec3{0, 0, 0};
}

// ---- Part editing ----

bool CadRadialDim::CirclePointAlone(int32_t id) const
{
    const int32_t circle = SubObjectId::Make(1, 0, 0);
    return SubObjectId::PointOnly(id) == circle && !SubObjectId::IsInHandle(id) && !SubObjectId::IsOutHandle(id) &&
           shape.selection.size() == 1 && shape.selection[0] == circle;
}

// Copies the shape's own record into the wider one that also carries the centre. The centre is
// filled in for the circle point; other points get a blank one, which is not read back because
// those who use it test CirclePointAlone first.
std::unique_ptr<ShapeSubObjectInfo> CadRadialDim::NewSubObjectInfo(int id) const
{
    std::unique_ptr<ShapeSubObjectInfo> base = shape.NewSubObjectInfo(id);
    if (!base)
        return nullptr;
    auto record = std::make_unique<CRDSubObjectInfo>();
    record->id = base->id;
    record->point = base->point;
    record->CenterPoint = CurvePoint();
    record->CenterPoint.type = 1;
    if (SubObjectId::PointOnly(id) == SubObjectId::Make(1, 0, 0) && !shape.curves.empty() &&
        !shape.curves[0]->points.empty())
        record->CenterPoint = shape.curves[0]->points[0];
    return record;
}

void CadRadialDim::SnapSubObject(ShapeSubObjectInfo& record, SnapEngine& engine)
{
    auto* info = dynamic_cast<CRDSubObjectInfo*>(&record);
    if (!info || !CirclePointAlone(record.id))
        return;
    std::vector<ArcRecord> arcs;
    CollectViewArcs(arcs, this);
    for (const ArcRecord& arc : arcs)
        engine.AddArcCandidate(arc);
    // The arcs are offered as candidates first, and the engine's resulting kind tells whether an
    // arc won. If something else did, the record keeps the centre it came with.
    if (engine.kind != SnapArc)
        return;
    // The engine reports the centre in world space, while the record and the curve hold points in
    // the shape's own space.
    Mat4 inverse = shape.transform;
    Mat4Invert(inverse);
    info->CenterPoint = PointAt(Through(inverse, {float(engine.arcCentre.x), float(engine.arcCentre.y),
                                                  float(engine.arcCentre.z)}));
}

void CadRadialDim::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                                 bool rotateHandles)
{
    const auto* snapped = dynamic_cast<const CRDSubObjectInfo*>(&out);
    // The snapped centre is taken over for a plain shift alone; a turn or scale of the circle
    // point leaves the centre where it is. It is read from the record before the shape's move is
    // given that same record to write to.
    if (snapped && CirclePointAlone(original.id) && PureMove(matrix) && !shape.curves.empty() &&
        !shape.curves[0]->points.empty()) {
        CurvePoint& centre = shape.curves[0]->points[0];
        const int32_t id = centre.id;
        centre = snapped->CenterPoint;
        // The centre keeps its own id, since the snapped copy may carry the 0 set by PointAt.
        centre.id = id;
    }
    shape.MoveSubObject(matrix, original, out, rotateHandles);
    MarkChanged(1);
}

bool CadRadialDim::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    bool changed = shape.SetSubObjectInfo(record);
    const auto* info = dynamic_cast<const CRDSubObjectInfo*>(&record);
    if (info && CirclePointAlone(record.id) && !shape.curves.empty() && !shape.curves[0]->points.empty()) {
        CurvePoint& centre = shape.curves[0]->points[0];
        CurvePoint wanted = info->CenterPoint;
        // The ids are made equal before the comparison, so a centre at the same place does not
        // count as a change and cause a needless rebuild.
        wanted.id = centre.id;
        if (!CurvePoint::NearlyEqual(centre, wanted, 1e-5f, 1e-5f)) {
            centre = wanted;
            changed = true;
        }
    }
    if (changed)
        MarkChanged(1);
    return changed;
}

// ---- Rows ----

void CadRadialDim::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(TitleRow(kRows, false));
    AddRows(props, LabelValues(), ShowRadiusLine, ShowCenterMark);
}

void CadRadialDim::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (id == 15)
        value = ShowCenterMark ? L"1" : L"0";
    else if (id == 16)
        value = ShowRadiusLine ? L"1" : L"0";
    else
        GetLabelProperty(id, value, undo);
}

// Rows 15 and 16 mark the object changed whenever they are set; for the shared rows that happens
// if the base accepts the value.
void CadRadialDim::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id == 15)
        ShowCenterMark = ReadInt(value) > 0;
    else if (id == 16)
        ShowRadiusLine = ReadInt(value) > 0;
    else if (!SetLabelProperty(id, value, undo))
        return;
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadRadialDim::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadRadialDimPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, -1, -1);
    return panel;
}

// ---- Document ----

void CadRadialDim::Save(PersistStream& stream)
{
    SaveLabel(stream);
    stream.WriteInt(L"ShowCenterMark", ShowCenterMark ? 1 : 0);
    stream.WriteInt(L"ShowRadiusLine", ShowRadiusLine ? 1 : 0);
    shape.Save(stream);
    stream.WriteInt(L"Units", Units);
}

// Reads in the order in which Save writes. Both switches are stored as integers, and a value above
// 0 means on.
void CadRadialDim::Load(PersistStream& stream)
{
    const LoadedLabel label = LoadLabel(stream);
    int32_t mark = 0, radius = 0;
    stream.ReadInt(L"ShowCenterMark", mark);
    stream.ReadInt(L"ShowRadiusLine", radius);
    ShowCenterMark = mark > 0;
    ShowRadiusLine = radius > 0;
    shape.Load(stream);
    stream.ReadInt(L"Units", Units);
    FinishLoad(label);
}

// ---- Geometry ----

void CadRadialDim::Rebuild()
{
    BeginRebuild();
    Leader.clear();
    ArrowFlipped = false;
    // A damaged design may hold fewer than the three points: nothing to measure or draw.
    if (shape.curves.empty() || !shape.curves[0] || shape.curves[0]->points.size() < 3) {
        DisplayText->Clear();
        return;
    }
    Vec3 C, P, T;
    GetPoints(&C, &P, &T);

    // L is the distance from the circle point to the text point and steers the layout; it is not
    // the value shown. Under 0.01 the leader is taken to run along +X.
    float L = Length(T - P);
    const Vec3 d = L < 0.01f ? Vec3{1, 0, 0} : (T - P) * (1.0f / L);
    if (L < 0.01f)
        L = 0.01f;
    const float heading = HeadingAngle(d);
    // A leader that runs straight along Z has d.x = 0 and so counts as leftward.
    const bool leftward = d.x < 1e-5f;
    // The radius is taken in the XZ plane: a centre at (0, 0, 0) and a circle point at (3, 5, 4)
    // give 5, whatever the height difference.
    const float radius = std::hypot(P.x - C.x, P.z - C.z);

    DisplayText->Assign(*Text);
    FormatDimensionText(*DisplayText, radius, true, BoundUnits(Units));

    const float a = ArrowSize / 2.0f;
    if (ShowCenterMark)
        for (const Vec3& q : {C + Vec3{0, 0, a}, C - Vec3{0, 0, a}, C + Vec3{a, 0, 0}, C - Vec3{a, 0, 0}})
            Box3Extend(Bounds, q);
    if (ShowRadiusLine) {
        Box3Extend(Bounds, C);
        Box3Extend(Bounds, P);
    }
    // Padding an empty box would turn it into a false extent, so it is skipped. The arrow head is
    // added later and gets no padding.
    if (!Box3IsEmpty(Bounds)) {
        const float lw = lineStyle.width;
        Bounds.minX -= lw;
        Bounds.maxX += lw;
        Bounds.minZ -= lw;
        Bounds.maxZ += lw;
    }

    // A stored alignment that is neither lays the label out inline.
    const int32_t align = TextAlign == AlignHorizontal ? AlignHorizontal : AlignInline;
    float bw = 0.0f;
    if (LayOutLabel()) {
        // The margin is a twentieth of the text height: 36 gives 1.8, and the inline label then
        // starts 4 * 1.8 = 7.2 beyond the text point.
        const float H = TextHeight, m = 0.05f * H;
        bw = H * DisplayText->boxWidth + 2.0f * m;
        const float bh = H * DisplayText->boxHeight + 2.0f * m;
        TextAnchor = T;
        TextAngle = heading;
        if (align == AlignInline) {
            TextAnchor += d * (4.0f * m) + Vec3{-d.z, d.y, d.x} * (bh / 2.0f);
        } else {
            // A level label stands above a shelf that runs from the text point, to the left or
            // right with the leader. On the left the anchor goes back by bw - m, so the text ends
            // one margin short of the text point.
            TextAngle = 0.0f;
            TextAnchor.z += bh;
            TextAnchor.x += leftward ? -(bw - m) : m;
        }
        PlaceTextBox(bw, bh, -m, m);
        // Past the limit the text is turned by half a turn and anchored at another corner of its
        // box, so the box has to be placed before this step.
        if (std::fabs(TextAngle) > kReadableLimit) {
            TextAnchor = TextBox.points[2];
            TextAngle += kPi;
        }
    }

    // The head is turned round when the leader is shorter than two arrow sizes and a line width:
    // with size 24 and width 1, below 49.
    ArrowFlipped = 2.0f * ArrowSize + lineStyle.width > L;
    const float s = ArrowFlipped ? -1.0f : 1.0f;
    ArrowTransform = Placement(s * ArrowSize, s, s * ArrowSize, heading, P);
    const ArrowShape* arrow = LoadedArrow();
    std::vector<Vec3> head;
    if (arrow) {
        head = arrow->points;
        Mat4TransformPoints(ArrowTransform, head.data(), int(head.size()));
        ExtendBoundsByPoints(Bounds, head);
    }

    // The leader is a list of point pairs, each pair one segment. A flipped head gets a stub of
    // 1.5 arrow sizes on the side away from the text, and nothing is drawn towards the label.
    std::vector<Vec3> leader;
    if (ArrowFlipped) {
        leader = {P, P - d * (1.5f * ArrowSize)};
    } else if (DisplayText->charCount <= 0) {
        leader = {P, T};
    } else if (align == AlignHorizontal) {
        // The text point appears twice because it ends the first segment and starts the shelf,
        // which is as long as the padded label is wide.
        leader = {P, T, T, T + Vec3{leftward ? -bw : bw, 0, 0}};
    } else {
        Box3 box = kEmptyBox3;
        ExtendBoundsByPoints(box, TextBox.points);
        const Vec3 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        leader = {P, NearestOnSegment(P, T, centre)};
    }
    // An inline label sits in the path of the leader, so the line is cut at its box. A level label
    // rests above its shelf, and a flipped stub runs away from the text, so neither is cut.
    if (!TextBox.points.empty() && align == AlignInline && !ArrowFlipped)
        CutAtTextBox(leader);
    CutAtArrowHead(leader, arrow, head);
    Leader = leader;

    std::vector<std::vector<Vec3>> pieces;
    // Steps by two, as the points come in pairs; a last point without a partner is left out.
    for (size_t i = 0; i + 1 < leader.size(); i += 2)
        pieces.push_back({leader[i], leader[i + 1]});
    if (ShowCenterMark) {
        // The mark is a cross whose arms reach half an arrow size from the centre: size 24 gives
        // two strokes of 24.
        pieces.push_back({{C.x, C.y, C.z - a}, {C.x, C.y, C.z + a}});
        pieces.push_back({{C.x - a, C.y, C.z}, {C.x + a, C.y, C.z}});
    }
    if (ShowRadiusLine)
        pieces.push_back({C, P});
    AddLines(pieces);
}

// ---- Drawing ----

void CadRadialDim::DrawPlan()
{
    const RenderContext* context = DrawLines();
    if (!context)
        return;
    ArrowShapes::Draw(ArrowIndex, ArrowTransform, lineStyle.color,
                                   ArrowWidth(lineStyle.type, lineStyle.width, *context));
    DrawLabel(*context, *DisplayText, TextAnchor, TextHeight, TextAngle);
    // What follows is drawn for editing and not as part of the dimension, so it comes after the
    // lines, the head and the label.
    if (!ShowsSelectionMarks())
        return;
    if (ShapeViewState::Current().editPoints) {
        Vec3 C, P;
        GetPoints(&C, &P, nullptr);
        std::vector<Vec3> circle;
        // During point editing the full circle through the circle point is shown, with the same
        // flat radius that the label states, so a drag can be judged against the drawing beneath.
        MakeArcPoints16(C, circle, 0.0f, 2.0f * kPi, std::hypot(P.x - C.x, P.z - C.z), 32, false);
        if (!circle.empty())
            DrawClippedPolyline(circle.data(), int(circle.size()), true, 1, 0xFFFFFFFFu, 0.0f);
        const std::vector<Vec3> radius{C, P};
        DrawClippedPolyline(radius.data(), 2, true, 1, 0xFFFFFFFFu, 0.0f);
        DrawAutoDimensions(radius, false, 0, 1.0f, 0.0f);
        shape.DrawControlPoints();
    } else {
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
    }
}
