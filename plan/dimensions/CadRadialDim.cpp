#include "plan/dimensions/CadRadialDim.h"

#include "core/MathConst.h"
#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapeSet.h"
#include "plan/dimensions/CadDimPropDlg.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/dimensions/WideLine.h"
#include "plan/objects/TextUtils.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/View.h"
#include "shape/ArcRecord.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/SubObjectId.h"
#include "shape/kernels/ConvexClip.h"

#include <algorithm>
#include <cmath>

using namespace dimension;

namespace {

constexpr int kTitleType = 0, kGroupType = 1, kToggleType = 11, kListType = 13, kFontType = 15,
              kRichTextType = 18, kLineStyleType = 28, kFontStyleType = 33;
constexpr int kLengthUnits = 1;
constexpr uint32_t kNameId = 6728;
constexpr float kReadableLimit = 1.5882497f;
constexpr float kMaxArrowSize = 120.0f, kMaxTextHeight = 720.0f;
// The points' ids: the centre, the circle point and the text point.
constexpr int32_t kFirstPointId = 500;

Prop Group(int id, uint32_t label)
{
    return Prop(id, StringTable::Text(label), kGroupType, L"1", L"CadRadialDim", {}, 0, 0);
}

std::wstring Choices(uint32_t label, uint32_t items) { return StringTable::Text(label) + L"," + StringTable::Text(items); }

struct RowValues
{
    int arrowIndex;
    float arrowSize;
    bool radiusLine, centreMark;
    std::wstring lineStyle;
    int align, units;
    float height;
    const RText* text;
    const wchar_t* defaultText;
};

void AddRows(PropList& props, const RowValues& v)
{
    props.Set(Group(12, 6229));
    props.Set(Prop::MakeTyped(13, v.arrowIndex, kListType, ArrowChoices(), {}));
    props.Set(Prop::MakeFloat(14, kLengthUnits, v.arrowSize, 0, 1, kMaxArrowSize, StringTable::Text(6584), 1,
                              kMaxArrowSize));
    props.Set(Prop::MakeChoice(16, v.radiusLine ? 1 : 0, StringTable::Text(9754)));
    props.Set(Prop::MakeChoice(15, v.centreMark ? 1 : 0, StringTable::Text(9753)));
    props.Set(Prop(17, v.lineStyle, kLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(CadRadialDim::kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Group(19, 6676));
    std::wstring packed = v.defaultText ? v.defaultText : L"";
    if (v.text)
        v.text->ToString(packed);
    props.Set(Prop(20, packed, kRichTextType, StringTable::Text(6398), L"1", L"1", 0, 0));
    props.Set(Prop::MakeTyped(24, v.align, kListType, Choices(6580, 8336), {}));
    props.Set(Prop::MakeTyped(21, v.units, kListType, Choices(9969, 9970), {}));
    if (v.text) {
        props.Set(Prop(22, FaceName(*v.text), kFontType, {}, {}, {}, 0, 0));
        const std::wstring flags = v.text->charCount > 0 ? v.text->GetStyleFlags() : L"1111";
        props.Set(Prop(23, flags, kFontStyleType, Choices(6403, 10145), {}, {}, 0, 0));
    }
    props.Set(Prop::MakeFloat(25, kLengthUnits, v.height, 0, 1, kMaxTextHeight, StringTable::Text(6372), 1,
                              kMaxTextHeight));
    if (v.text)
        props.Set(Prop::MakeColor(26, v.text->GetColor(), StringTable::Text(6266)));
}

bool PureMove(const Mat4& m)
{
    Mat4 turn = m;
    turn.m[12] = turn.m[13] = turn.m[14] = 0.0f;
    return Mat4NearlyEqual(turn, kIdentityMatrix, 1e-5f);
}

CurvePoint PointAt(const Vec3& p)
{
    CurvePoint point;
    point.position = point.inHandle = point.outHandle = p;
    point.id = 0;
    point.type = CurvePoint::Line;
    return point;
}

} // namespace

CadRadialDim::CadRadialDim(const ObjectHandle& handle)
    : CadObject(handle), Text(std::make_unique<RText>()), DisplayText(std::make_unique<RText>())
{
    lineStyle.type = 1;
    lineStyle.width = 0.1f;
    lineStyle.corner = 1;
    lineStyle.color = 0xFF000000u;
}

CadRadialDim::~CadRadialDim() = default;

void CadRadialDim::ClearLines() { Lines.clear(); }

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
    t.Set(Prop(11, LoadStringWithArg(6438, kNameId), kTitleType, {}, {}, {}, 0, 0));
    LineStyle line;
    line.type = 1;
    line.width = 0.1f;
    line.corner = 1;
    line.color = 0xFF000000u;
    AddRows(t, {1, 24.0f, true, true, line.Format(), AlignInline, 0, 36.0f, nullptr, StringTable::Text(10144).c_str()});
    RegisterDefaultProps(kClassId, t);
}

void CadRadialDim::Setup(const Vec3& centre, const Vec3& circlePoint, const Vec3& textPoint)
{
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    ArrowIndex = RowInt(rows, 13);
    ArrowSize = RowNumber(rows, 14);
    TextAlign = RowInt(rows, 24);
    TextHeight = RowNumber(rows, 25);
    ShowCenterMark = RowInt(rows, 15) > 0;
    ShowRadiusLine = RowInt(rows, 16) > 0;
    Units = RowInt(rows, 21);
    const std::wstring* line = Row(rows, 17);
    lineStyle.Parse(line ? *line : std::wstring());
    const std::wstring* text = Row(rows, 20);
    Text->SetText(text ? *text : std::wstring(), TheRenderHost().FindFontOrDefault(L"Arial"), 0, RTextAlignLeft,
                  0xFF000000u, Text->trimToInk);
    shape.SetFromPoints(kIdentityMatrix, {centre, circlePoint, textPoint}, std::vector<int>(3, CurvePoint::Line), false);
    if (!shape.curves.empty() && shape.curves[0]) {
        Curve& curve = *shape.curves[0];
        for (size_t i = 0; i < curve.points.size(); ++i)
            curve.points[i].id = kFirstPointId + int32_t(i);
        curve.nextId = kFirstPointId + int32_t(curve.points.size());
    }
    MarkChanged(1);
}

void CadRadialDim::GetPoints(Vec3* centre, Vec3* circlePoint, Vec3* textPoint) const
{
    Vec3* out[3] = {centre, circlePoint, textPoint};
    const Curve* curve = shape.curves.empty() ? nullptr : shape.curves[0];
    for (size_t i = 0; i < 3; ++i)
        if (out[i])
            *out[i] = curve && curve->points.size() > i ? shape.ToWorld(curve->points[i].position) : Vec3{0, 0, 0};
}

void CadRadialDim::Notify(int code)
{
    if (code == 2)
        MarkChanged(1);
}

void CadRadialDim::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

void CadRadialDim::TransformShape(const Mat4& matrix)
{
    shape.Transform(matrix);
    MarkChanged(1);
}

int CadRadialDim::InsertShapePoint(const Vec3& /*position*/, int /*edgeId*/, PointInsertRecord& /*record*/)
{
    return -1;
}

std::wstring CadRadialDim::GetDescription(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

// ---- Part editing ----

bool CadRadialDim::CirclePointAlone(int32_t id) const
{
    const int32_t circle = SubObjectId::Make(1, 0, 0);
    return SubObjectId::PointOnly(id) == circle && !SubObjectId::IsInHandle(id) && !SubObjectId::IsOutHandle(id) &&
           shape.selection.size() == 1 && shape.selection[0] == circle;
}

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
        engine.AddArc({arc.centre.x, arc.centre.y, arc.centre.z}, arc.radius, arc.startAngle, arc.endAngle);
    if (engine.kind != SnapArc)
        return;
    Mat4 inverse = shape.transform;
    Mat4Invert(inverse);
    info->CenterPoint = PointAt(Through(inverse, {float(engine.arcCentre.x), float(engine.arcCentre.y),
                                                  float(engine.arcCentre.z)}));
}

void CadRadialDim::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                                 bool rotateHandles)
{
    const auto* snapped = dynamic_cast<const CRDSubObjectInfo*>(&out);
    if (snapped && CirclePointAlone(original.id) && PureMove(matrix) && !shape.curves.empty() &&
        !shape.curves[0]->points.empty()) {
        CurvePoint& centre = shape.curves[0]->points[0];
        const int32_t id = centre.id;
        centre = snapped->CenterPoint;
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
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitleType, {}, {}, {}, 0, 0));
    AddRows(props, {ArrowIndex, ArrowSize, ShowRadiusLine, ShowCenterMark, lineStyle.Format(), TextAlign, Units,
                    TextHeight, Text.get(), nullptr});
}

void CadRadialDim::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = std::to_wstring(ArrowIndex); break;
    case 14: value = FloatText(ArrowSize); break;
    case 15: value = ShowCenterMark ? L"1" : L"0"; break;
    case 16: value = ShowRadiusLine ? L"1" : L"0"; break;
    case 17: value = lineStyle.Format(); break;
    case 20: Text->ToString(value); return;
    case 21: value = std::to_wstring(Units); break;
    case 22: value = FaceName(*Text); break;
    case 23: value = Text->charCount > 0 ? Text->GetStyleFlags() : L"1111"; break;
    case 24: value = std::to_wstring(TextAlign); break;
    case 25: value = FloatText(TextHeight); break;
    case 26: value = std::to_wstring(Text->GetColor()); break;
    default: return;
    }
    if (undo && (id == 22 || id == 23 || id == 26))
        PutText(*undo, *Text);
}

void CadRadialDim::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 13: ArrowIndex = ReadInt(value); break;
    case 14: ArrowSize = ReadNumber(value, ArrowSize); break;
    case 15: ShowCenterMark = ReadInt(value) > 0; break;
    case 16: ShowRadiusLine = ReadInt(value) > 0; break;
    case 17: lineStyle.Parse(value); break;
    case 20: Text->FromString(value); break;
    case 21: Units = ReadInt(value); break;
    case 22: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 23: Text->SetStyleFlags(value); break;
    case 24: TextAlign = ReadInt(value); break;
    case 25: TextHeight = ReadNumber(value, TextHeight); break;
    case 26: Text->SetColor(ReadColor(value)); break;
    default: return;
    }
    if (undo && (id == 22 || id == 23 || id == 26))
        TakeText(*undo, *Text);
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
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"ArrowName", ArrowName(ArrowIndex));
    stream.WriteValue(L"ArrowSize", FloatToText(ArrowSize, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteUnsigned(L"TextAlign", uint32_t(TextAlign));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
    stream.WriteInt(L"ShowCenterMark", ShowCenterMark ? 1 : 0);
    stream.WriteInt(L"ShowRadiusLine", ShowRadiusLine ? 1 : 0);
    shape.Save(stream);
    stream.WriteInt(L"Units", Units);
}

void CadRadialDim::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring arrowName;
    stream.ReadValue(L"ArrowName", arrowName);
    ArrowSize = std::clamp(ReadFloatKey(stream, L"ArrowSize", 0.0f), 0.0f, kMaxArrowSize);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    if (version > 99) {
        uint32_t align = 0;
        stream.ReadUnsigned(L"TextAlign", align);
        TextAlign = int32_t(std::min<uint32_t>(align, 2147483647u));
        TextHeight = std::clamp(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, kMaxTextHeight);
        Text->Load(stream);
    } else {
        LegacyText legacy;
        ReadLegacyText(stream, legacy);
        int32_t align = 0;
        stream.ReadInt(L"TextAlign", align);
        TextAlign = align;
        TextHeight = std::clamp(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, kMaxTextHeight);
        stream.ReadUnsigned(L"TextColor", legacy.colour);
        ApplyLegacyText(legacy, 0, RTextAlignLeft, *Text);
    }
    int32_t mark = 0, radius = 0;
    stream.ReadInt(L"ShowCenterMark", mark);
    stream.ReadInt(L"ShowRadiusLine", radius);
    ShowCenterMark = mark > 0;
    ShowRadiusLine = radius > 0;
    shape.Load(stream);
    stream.ReadInt(L"Units", Units);
    ArrowIndex = ArrowShapeSet::Get().FindArrowByName(arrowName);
    lineStyle.Parse(line);
    MarkChanged(1);
}

// ---- Geometry ----

void CadRadialDim::Rebuild()
{
    ClearLines();
    TextBox.Clear();
    Leader.clear();
    Bounds = kEmptyBox3;
    ArrowFlipped = false;
    shape.Rebuild(0, 0.0f);
    // A damaged design may hold fewer than the three points: nothing to measure or draw.
    if (shape.curves.empty() || !shape.curves[0] || shape.curves[0]->points.size() < 3) {
        DisplayText->Clear();
        return;
    }
    Vec3 C, P, T;
    GetPoints(&C, &P, &T);

    float L = Length(T - P);
    const Vec3 d = L < 0.01f ? Vec3{1, 0, 0} : (T - P) * (1.0f / L);
    if (L < 0.01f)
        L = 0.01f;
    const float heading = HeadingAngle(d);
    const bool leftward = d.x < 1e-5f;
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
    TextAnchor = {0, 0, 0};
    TextAngle = 0.0f;
    if (DisplayText->charCount > 0) {
        if (!DisplayText->layout)
            DisplayText->Layout(MeasureContext(), 1.0f, 1.0f, false);
        const float H = TextHeight, m = 0.05f * H;
        bw = H * DisplayText->boxWidth + 2.0f * m;
        const float bh = H * DisplayText->boxHeight + 2.0f * m;
        TextAnchor = T;
        TextAngle = heading;
        if (align == AlignInline) {
            TextAnchor += d * (4.0f * m) + Vec3{-d.z, d.y, d.x} * (bh / 2.0f);
        } else {
            TextAngle = 0.0f;
            TextAnchor.z += bh;
            TextAnchor.x += leftward ? -(bw - m) : m;
        }
        const Mat4 box = [&] {
            Mat4 b = kIdentityMatrix;
            if (bw != 1.0f || bh != 1.0f)
                Mat4Scale(b, bw, 1.0f, bh);
            Mat4Translate(b, -m, 0.0f, m);
            Mat4RotateY(b, TextAngle);
            Mat4TranslateVec(b, TextAnchor);
            return b;
        }();
        TextBox.points = {Through(box, {0, 0, 0}), Through(box, {1, 0, 0}), Through(box, {1, 0, -1}),
                          Through(box, {0, 0, -1})};
        TextBox.closed = true;
        ExtendBoundsByPoints(Bounds, TextBox.points);
        if (std::fabs(TextAngle) > kReadableLimit) {
            TextAnchor = TextBox.points[2];
            TextAngle += kPi;
        }
    }

    ArrowFlipped = 2.0f * ArrowSize + lineStyle.width > L;
    const float s = ArrowFlipped ? -1.0f : 1.0f;
    ArrowTransform = Placement(s * ArrowSize, s, s * ArrowSize, heading, P);
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    const ArrowShape* arrow =
        ArrowIndex >= 0 && size_t(ArrowIndex) < arrows.shapes.size() ? arrows.shapes[size_t(ArrowIndex)].get() : nullptr;
    std::vector<Vec3> head;
    if (arrow) {
        head = arrow->points;
        Mat4TransformPoints(ArrowTransform, head.data(), int(head.size()));
        ExtendBoundsByPoints(Bounds, head);
    }

    std::vector<Vec3> leader;
    if (ArrowFlipped) {
        leader = {P, P - d * (1.5f * ArrowSize)};
    } else if (DisplayText->charCount <= 0) {
        leader = {P, T};
    } else if (align == AlignHorizontal) {
        leader = {P, T, T, T + Vec3{leftward ? -bw : bw, 0, 0}};
    } else {
        Box3 box = kEmptyBox3;
        ExtendBoundsByPoints(box, TextBox.points);
        const Vec3 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2, (box.minZ + box.maxZ) / 2};
        leader = {P, NearestOnSegment(P, T, centre)};
    }
    if (!TextBox.points.empty() && align == AlignInline && !ArrowFlipped) {
        ClipPolylineAtOutline(leader, TextBox.points, leader);
        if (leader.size() < 2 || Length(leader[1] - leader[0]) < 1.1f * ArrowSize)
            leader.clear();
    }
    if (!leader.empty() && arrow && !arrow->points.empty() && arrow->closed) {
        ReversePoints(leader);
        ClipPolylineAtOutline(leader, head, leader);
    }
    Leader = leader;

    std::vector<std::vector<Vec3>> pieces;
    for (size_t i = 0; i + 1 < leader.size(); i += 2)
        pieces.push_back({leader[i], leader[i + 1]});
    if (ShowCenterMark) {
        pieces.push_back({{C.x, C.y, C.z - a}, {C.x, C.y, C.z + a}});
        pieces.push_back({{C.x - a, C.y, C.z}, {C.x + a, C.y, C.z}});
    }
    if (ShowRadiusLine)
        pieces.push_back({C, P});
    for (const std::vector<Vec3>& piece : pieces) {
        auto line = std::make_unique<WideLine>(lineStyle, piece, false, kNone, 0.0f, false);
        line->Build();
        line->ExtendBounds(Bounds);
        Lines.push_back(std::move(line));
    }
}

// ---- Drawing ----

void CadRadialDim::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    const float key = float(GetRenderPriority() & 0xFFFFFFu);
    for (const auto& line : Lines)
        line->Draw(lineStyle, key);
    ArrowShapeSet::Get().DrawArrow(ArrowIndex, ArrowTransform, lineStyle.color,
                                   ArrowWidth(lineStyle.type, lineStyle.width, *context));
    DrawLabel(*context, *DisplayText, TextAnchor, TextHeight, TextAngle);
    if (!ShowsSelectionMarks())
        return;
    if (ShapeViewState::Current().editPoints) {
        Vec3 C, P;
        GetPoints(&C, &P, nullptr);
        std::vector<Vec3> circle;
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

Rect2 CadRadialDim::GetViewRect() const { return PlanViewRect(Bounds); }

// ---- Picking ----

bool CadRadialDim::IsPickable(const PickQuery& query) const
{
    const View* view = View::Current();
    // The select tool's rays are of kind 0, the band and hover picks of kind 1.
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

void CadRadialDim::IntersectRay(PickQuery& query)
{
    PickDimension(query, this, IsSelected(), Bounds, shape.poly, TextBox.points);
}
