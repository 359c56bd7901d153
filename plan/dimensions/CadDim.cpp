#include "plan/dimensions/CadDim.h"

#include "core/MathConst.h"
#include "core/GeomTests.h"
#include "core/Polyline.h"
#include "core/PickQuery.h"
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
#include "settings/Settings.h"
#include "settings/SnapSwitch.h"
#include "shape/Curve.h"
#include "shape/ShapeSubObjectInfo.h"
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
constexpr int kLengthUnits = 1, kPlainUnits = 0;
constexpr uint32_t kNameId = 6494;
// 91 degrees: a label turned further would read upside down.
constexpr float kReadableLimit = 1.5882497f;
constexpr float kMaxArrowSize = 120.0f, kMaxTextHeight = 720.0f;

Prop Group(int id, uint32_t label)
{
    return Prop(id, StringTable::Text(label), kGroupType, L"1", L"CadDim", {}, 0, 0);
}

std::wstring Choices(uint32_t label, uint32_t items) { return StringTable::Text(label) + L"," + StringTable::Text(items); }

struct RowValues
{
    int arrowIndex;
    float arrowSize;
    std::wstring lineStyle;
    int align, units;
    float height, offset;
    const RText* text;      // selections: the rich text and the rows that restyle it
    const wchar_t* defaultText; // the default table's text
};

void AddRows(PropList& props, const RowValues& v)
{
    props.Set(Group(12, 6229));
    props.Set(Prop(CadDim::kArrowStyleRow, std::to_wstring(v.arrowIndex), kListType, ArrowChoices(), {}, {}, 0, 0));
    props.Set(Prop::MakeFloat(CadDim::kArrowSizeRow, kLengthUnits, v.arrowSize, 0, 1, kMaxArrowSize,
                              StringTable::Text(6584), 1, kMaxArrowSize));
    props.Set(Prop(15, v.lineStyle, kLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(CadDim::kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Group(17, 6676));
    std::wstring packed = v.defaultText ? v.defaultText : L"";
    if (v.text)
        v.text->ToString(packed);
    props.Set(Prop(18, packed, kRichTextType, StringTable::Text(6398), L"1", L"1", 0, 0));
    props.Set(Prop(22, std::to_wstring(v.align), kListType, Choices(6580, 6581), {}, {}, 0, 0));
    props.Set(Prop(19, std::to_wstring(v.units), kListType, Choices(9969, 9970), {}, {}, 0, 0));
    if (v.text) {
        props.Set(Prop(20, FaceName(*v.text), kFontType, {}, {}, {}, 0, 0));
        const std::wstring flags = v.text->charCount > 0 ? v.text->GetStyleFlags() : L"1111";
        props.Set(Prop(21, flags, kFontStyleType, Choices(6403, 10145), {}, {}, 0, 0));
    }
    props.Set(Prop::MakeFloat(24, kLengthUnits, v.height, 0, 1, kMaxTextHeight, StringTable::Text(6372), 1,
                              kMaxTextHeight));
    props.Set(Prop::MakeFloat(23, kPlainUnits, v.offset, 0, -100, 100, StringTable::Text(6677), -100, 100));
    if (v.text)
        props.Set(Prop::MakeColor(25, v.text->GetColor(), StringTable::Text(6266)));
}

Vec3 Unit(const Vec3& v)
{
    const float l = Length(v);
    return l < 1e-5f ? Vec3{0, 0, 0} : v * (1.0f / l);
}

// The point of the unbounded line through a along dir nearest to p.
Vec3 ProjectOnLine(const Vec3& a, const Vec3& dir, const Vec3& p)
{
    const float dd = Dot(dir, dir);
    if (dd <= 0.0f)
        return a;
    return a + dir * (Dot(p - a, dir) / dd);
}

// Signed offset magnitude pushed away from zero, 0 counting as positive.
float AwayFromZero(float v) { return v < 0.0f ? std::min(v, -0.01f) : std::max(v, 0.01f); }

Vec3 Snapped(const Vec3& p)
{
    SnapEngine engine;
    const Vec3d r = engine.Snap({p.x, p.y, p.z}, {p.x, p.y, p.z}, AxisLockNone, 0xFFFFFFFFu, true);
    return {float(r.x), float(r.y), float(r.z)};
}

} // namespace

CadDim::CadDim(const ObjectHandle& handle)
    : CadObject(handle), Text(std::make_unique<RText>()), DisplayText(std::make_unique<RText>())
{
    lineStyle.type = 1;
    lineStyle.width = 0.1f;
    lineStyle.corner = 1;
    lineStyle.color = 0xFF000000u;
}

CadDim::~CadDim() = default;

void CadDim::ClearLines() { Lines.clear(); }

PropList& CadDim::DefaultProps()
{
    static PropList table;
    return table;
}

void CadDim::InitDefaultProps()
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
    AddRows(t, {1, 24.0f, line.Format(), AlignInline, 0, 36.0f, 0.0f, nullptr, L"<>"});
    RegisterDefaultProps(kClassId, t);
}

void CadDim::Setup(const std::vector<Vec3>& points)
{
    if (points.size() != 4)
        return;
    InitDefaultProps();
    const PropList& rows = DefaultProps();
    ArrowIndex = RowInt(rows, kArrowStyleRow);
    ArrowSize = RowNumber(rows, kArrowSizeRow);
    TextAlign = RowInt(rows, 22);
    TextHeight = RowNumber(rows, 24);
    TextOffset = RowNumber(rows, 23);
    Units = RowInt(rows, 19);
    const std::wstring* line = Row(rows, 15);
    lineStyle.Parse(line ? *line : std::wstring());
    const std::wstring* text = Row(rows, 18);
    Text->SetText(text ? *text : std::wstring(), TheRenderHost().FindFontOrDefault(L"Arial"), 0, RTextAlignLeft,
                  0xFF000000u, Text->trimToInk);
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(4, CurvePoint::Line), false);
    Len0 = Length(points[1] - points[0]) * SideOfLineXZ(points[1], points[2], points[0]);
    Len1 = Length(points[3] - points[2]) * SideOfLineXZ(points[1], points[2], points[3]);
    MarkChanged(1);
}

void CadDim::Notify(int code)
{
    if (code == 2)
        MarkChanged(1);
}

void CadDim::SetTransform(const Mat4& matrix)
{
    shape.transform = matrix;
    MarkChanged(1);
}

void CadDim::TransformShape(const Mat4& matrix)
{
    shape.Transform(matrix);
    MarkChanged(1);
}

int CadDim::InsertShapePoint(const Vec3& /*position*/, int /*edgeId*/, PointInsertRecord& /*record*/) { return -1; }

void CadDim::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                           bool rotateHandles)
{
    {
        SnapSwitch off(false);
        shape.MoveSubObject(matrix, original, out, rotateHandles);
    }
    MarkChanged(1);
}

std::wstring CadDim::GetDescription(int& nameId) const
{
    nameId = int(kNameId);
    return {};
}

bool CadDim::GetPoints(Vec3 out[4]) const
{
    if (shape.curves.empty() || !shape.curves[0] || shape.curves[0]->points.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i)
        out[i] = shape.ToWorld(shape.curves[0]->points[size_t(i)].position);
    return true;
}

// ---- Rows ----

void CadDim::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kNameId), kTitleType, {}, {}, {}, 0, 0));
    AddRows(props, {ArrowIndex, ArrowSize, lineStyle.Format(), TextAlign, Units, TextHeight, TextOffset, Text.get(),
                    nullptr});
}

void CadDim::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = std::to_wstring(ArrowIndex); break;
    case 14: value = FloatText(ArrowSize); break;
    case 15: value = lineStyle.Format(); break;
    case 18: Text->ToString(value); return;
    case 19: value = std::to_wstring(Units); break;
    case 20: value = FaceName(*Text); break;
    case 21: value = Text->charCount > 0 ? Text->GetStyleFlags() : L"1111"; break;
    case 22: value = std::to_wstring(TextAlign); break;
    case 23: value = FloatText(TextOffset); break;
    case 24: value = FloatText(TextHeight); break;
    case 25: value = std::to_wstring(Text->GetColor()); break;
    default: return;
    }
    if (undo && (id == 20 || id == 21 || id == 25))
        PutText(*undo, *Text);
}

void CadDim::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case 13: ArrowIndex = ReadInt(value); break;
    case 14: ArrowSize = ReadNumber(value, ArrowSize); break;
    case 15: lineStyle.Parse(value); break;
    case 18: Text->FromString(value); break;
    case 19: Units = ReadInt(value); break;
    case 20: Text->SetFont(TheRenderHost().FindFontOrDefault(value)); break;
    case 21: Text->SetStyleFlags(value); break;
    case 22: TextAlign = ReadInt(value); break;
    case 23: TextOffset = ReadNumber(value, TextOffset); break;
    case 24: TextHeight = ReadNumber(value, TextHeight); break;
    case 25: Text->SetColor(ReadColor(value)); break;
    default: return;
    }
    if (undo && (id == 20 || id == 21 || id == 25))
        TakeText(*undo, *Text);
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadDim::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadDimPropDlg>();
    panel->InitForSelection(selection, -1, -1, kToggleRow, -1, -1);
    return panel;
}

// ---- Document ----

void CadDim::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    std::wstring arrowName = ArrowName(ArrowIndex);
    stream.WriteValue(L"ArrowName", arrowName);
    stream.WriteValue(L"ArrowSize", FloatToText(ArrowSize, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    stream.WriteUnsigned(L"TextAlign", uint32_t(TextAlign));
    stream.WriteValue(L"TextOffset", FloatToText(TextOffset, 0));
    stream.WriteValue(L"TextHeight", FloatToText(TextHeight, 0));
    Text->Save(stream);
    stream.WriteValue(L"Len0", FloatToText(Len0, 0));
    stream.WriteValue(L"Len1", FloatToText(Len1, 0));
    shape.Save(stream);
    stream.WriteInt(L"Units", Units);
}

void CadDim::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring arrowName;
    stream.ReadValue(L"ArrowName", arrowName);
    ArrowSize = std::clamp(ReadFloatKey(stream, L"ArrowSize", 0.0f), 0.0f, kMaxArrowSize);
    std::wstring line;
    stream.ReadValue(L"LineStyle", line);
    if (version >= kVersion) {
        uint32_t align = 0;
        stream.ReadUnsigned(L"TextAlign", align);
        TextAlign = int32_t(std::min<uint32_t>(align, 2147483647u));
        TextOffset = std::clamp(ReadFloatKey(stream, L"TextOffset", 0.0f), -100.0f, 100.0f);
        TextHeight = std::clamp(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, kMaxTextHeight);
        Text->Load(stream);
    } else {
        LegacyText legacy;
        ReadLegacyText(stream, legacy);
        int32_t align = 0;
        stream.ReadInt(L"TextAlign", align);
        TextAlign = align;
        TextOffset = std::clamp(ReadFloatKey(stream, L"TextOffset", 0.0f), -100.0f, 100.0f);
        TextHeight = std::clamp(ReadFloatKey(stream, L"TextHeight", 0.0f), 0.0f, kMaxTextHeight);
        stream.ReadUnsigned(L"TextColor", legacy.colour);
        ApplyLegacyText(legacy, 0, RTextAlignLeft, *Text);
    }
    Len0 = ReadFloatKey(stream, L"Len0", 0.0f);
    Len1 = ReadFloatKey(stream, L"Len1", 0.0f);
    shape.Load(stream);
    stream.ReadInt(L"Units", Units);
    ArrowIndex = ArrowShapeSet::Get().FindArrowByName(arrowName);
    lineStyle.Parse(line);
    MarkChanged(1);
}

// ---- Geometry ----

void CadDim::Rebuild()
{
    ClearLines();
    TextBox.Clear();
    Bounds = kEmptyBox3;
    ArrowsFlipped = false;
    shape.Rebuild(0, 0.0f);
    Vec3 p[4];
    // A damaged design may hold fewer points: nothing to measure, nothing drawn.
    if (!GetPoints(p)) {
        DisplayText->Clear();
        return;
    }

    // Which points move: the selected ones while points are edited, all of them otherwise.
    const bool editing = ShapeViewState::Current().editPoints;
    bool moving[4];
    for (int i = 0; i < 4; ++i)
        moving[i] = !editing || std::binary_search(shape.selection.begin(), shape.selection.end(),
                                                   SubObjectId::Make(i, 0, 0));
    const SettingsValues& settings = DesignSettings();
    if (settings.SnapEnabled && !(moving[1] && moving[2])) {
        if (moving[1])
            p[1] = Snapped(p[1]);
        if (moving[2])
            p[2] = Snapped(p[2]);
        if (moving[0] && !moving[1])
            p[0] = Snapped(p[0]);
        if (moving[3] && !moving[2])
            p[3] = Snapped(p[3]);
    }

    float L = Length(p[2] - p[1]);
    Vec3 d = L < 0.01f ? Vec3{1, 0, 0} : (p[2] - p[1]) * (1.0f / L);
    if (L < 0.01f)
        L = 0.01f;
    const Vec3 n{-d.z, d.y, d.x};
    const float heading = HeadingAngle(d);

    DisplayText->Assign(*Text);
    FormatDimensionText(*DisplayText, L, true, BoundUnits(Units));

    // The extension lines stay along n.
    if (moving[1] && moving[2]) {
        p[1] = ProjectOnLine(p[0], n * -AwayFromZero(Len0), p[1]);
        p[2] = ProjectOnLine(p[3], n * -AwayFromZero(Len1), p[2]);
        if (!moving[0])
            Len0 = SideOfLineXZ(p[1], p[2], p[0]) * Length(p[1] - p[0]);
        if (!moving[3])
            Len1 = SideOfLineXZ(p[1], p[2], p[3]) * Length(p[2] - p[3]);
    } else if (moving[1] || moving[2]) {
        p[0] = p[1] + n * Len0;
        p[3] = p[2] + n * Len1;
        moving[0] = moving[3] = true;
    } else {
        if (moving[0]) {
            Len0 = SideOfLineXZ(p[1], p[2], p[0]) * Length(p[0] - ProjectOnLine(p[1], p[2] - p[1], p[0]));
            p[0] = p[1] + n * Len0;
        }
        if (moving[3]) {
            Len1 = SideOfLineXZ(p[1], p[2], p[3]) * Length(p[3] - ProjectOnLine(p[1], p[2] - p[1], p[3]));
            p[3] = p[2] + n * Len1;
        }
    }
    if (moving[0] || moving[1] || moving[2] || moving[3]) {
        Mat4 inverse = shape.transform;
        Mat4Invert(inverse);
        Curve& curve = *shape.curves[0];
        for (int i = 0; i < 4; ++i) {
            if (!moving[i])
                continue;
            CurvePoint& point = curve.points[size_t(i)];
            point.position = point.inHandle = point.outHandle = Through(inverse, p[i]);
        }
        shape.Rebuild(0, 0.0f);
    }

    const Box3 outline = shape.poly.GetBounds();
    if (!Box3IsEmpty(outline)) {
        Box3Extend(Bounds, Box3Min(outline));
        Box3Extend(Bounds, Box3Max(outline));
    }

    // The label.
    const float A = ArrowSize, lw = lineStyle.width, T = TextHeight;
    const Vec3 mid = (p[1] + p[2]) * 0.5f;
    bool tight = false;
    // A stored alignment that is none of the four lays the label out inline.
    const int32_t align = TextAlign >= AlignInline && TextAlign <= AlignHorizontal ? TextAlign : AlignInline;
    PlacedAlign = align;
    float W = 0.0f, h = 0.0f;
    TextAnchor = {0, 0, 0};
    TextAngle = 0.0f;
    if (DisplayText->charCount > 0) {
        if (!DisplayText->layout)
            DisplayText->Layout(MeasureContext(), 1.0f, 1.0f, false);
        const float w = T * DisplayText->boxWidth;
        h = T * DisplayText->boxHeight;
        const float S = 0.2f * T;
        W = w + 2.0f * S;
        TextAnchor = mid - d * (w / 2.0f);
        TextAngle = heading;
        tight = 2.5f * A + W + 2.0f * lw > L;
        float t = 0.0f;
        if (tight && align != AlignHorizontal) {
            PlacedAlign = AlignAbove;
            TextAnchor += n * (h + S + A / 2.0f);
        } else {
            switch (align) {
            case AlignInline: TextAnchor += n * (h / 2.0f); break;
            case AlignAbove: TextAnchor += n * (h + S); break;
            case AlignBelow: TextAnchor -= n * S; break;
            case AlignHorizontal:
                TextAngle = 0.0f;
                if (tight) {
                    const float a = heading + kPi / 2.0f;
                    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
                    const float D = A / 2.0f + (W * c + h * s) / 2.0f;
                    TextAnchor = mid + n * D;
                    TextAnchor.x -= W / 2.0f;
                    TextAnchor.z += h / 2.0f;
                } else {
                    TextAnchor = {mid.x - W / 2.0f, 0.0f, mid.z + h / 2.0f};
                    t = S;
                }
                break;
            default: break;
            }
        }
        TextAnchor += d * ((TextOffset / 100.0f) * std::max(0.0f, L / 2.0f - W / 2.0f - 1.75f * A));
        Mat4 box = kIdentityMatrix;
        Mat4Scale(box, W, 1.0f, 2.0f * t + h);
        Mat4Translate(box, -S, 0.0f, t);
        Mat4RotateY(box, TextAngle);
        Mat4TranslateVec(box, TextAnchor);
        TextBox.points = {Through(box, {0, 0, 0}), Through(box, {1, 0, 0}), Through(box, {1, 0, -1}),
                          Through(box, {0, 0, -1})};
        TextBox.closed = true;
        ExtendBoundsByPoints(Bounds, TextBox.points);
        if (std::fabs(TextAngle) > kReadableLimit) {
            TextAnchor = Through(Placement(w, 1.0f, h, TextAngle, TextAnchor), {1, 0, -1});
            TextAngle += kPi;
        }
    }

    // The arrow heads: outside the line when they do not fit between its ends.
    ArrowsFlipped = 2.0f * A + lw > L;
    const float s = ArrowsFlipped ? -1.0f : 1.0f;
    ArrowTransforms[0] = Placement(s * A, s, s * A, heading, p[1]);
    ArrowTransforms[1] = Placement(s * A, s, s * A, heading + kPi, p[2]);
    ArrowShapeSet& arrows = ArrowShapeSet::Get();
    arrows.LoadArrowShapes();
    const ArrowShape* arrow =
        ArrowIndex >= 0 && size_t(ArrowIndex) < arrows.shapes.size() ? arrows.shapes[size_t(ArrowIndex)].get() : nullptr;
    std::vector<Vec3> heads[2];
    if (arrow)
        for (int k = 0; k < 2; ++k) {
            heads[k] = arrow->points;
            Mat4TransformPoints(ArrowTransforms[k], heads[k].data(), int(heads[k].size()));
            ExtendBoundsByPoints(Bounds, heads[k]);
        }

    // The line pieces: both extension lines, then the dimension line.
    std::vector<std::vector<Vec3>> pieces;
    pieces.push_back({p[0], p[1] + Unit(p[1] - p[0]) * (A / 2.0f)});
    pieces.push_back({p[3], p[2] + Unit(p[2] - p[3]) * (A / 2.0f)});
    if (ArrowsFlipped) {
        pieces.push_back({p[1], p[1] - d * (1.5f * A)});
        pieces.push_back({p[2], p[2] + d * (1.5f * A)});
    } else {
        Vec3 split = mid;
        if (DisplayText->charCount > 0 && !tight && !TextBox.points.empty()) {
            Box3 box = kEmptyBox3;
            ExtendBoundsByPoints(box, TextBox.points);
            split = NearestOnSegment(p[1], p[2], {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2,
                                                  (box.minZ + box.maxZ) / 2});
        }
        std::vector<Vec3> halves[2] = {{p[1], split}, {p[2], split}};
        const bool cutAtText = !TextBox.points.empty() && (PlacedAlign == AlignInline || PlacedAlign == AlignHorizontal);
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec3> piece = halves[k];
            if (cutAtText) {
                ClipPolylineAtOutline(halves[k], TextBox.points, piece);
                if (piece.size() < 2 || Length(piece[1] - piece[0]) < 1.1f * A)
                    piece.clear();
            }
            if (!piece.empty() && arrow && !arrow->points.empty() && arrow->closed) {
                ReversePoints(piece);
                ClipPolylineAtOutline(piece, heads[k], piece);
            }
            pieces.push_back(piece);
        }
    }
    for (const std::vector<Vec3>& piece : pieces) {
        if (piece.size() < 2)
            continue;
        auto line = std::make_unique<WideLine>(lineStyle, piece, false, kNone, 0.0f, false);
        line->Build();
        line->ExtendBounds(Bounds);
        Lines.push_back(std::move(line));
    }
}

// ---- Drawing ----

void CadDim::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    const float key = float(GetRenderPriority() & 0xFFFFFFu);
    for (const auto& line : Lines)
        line->Draw(lineStyle, key);
    DrawLabel(*context, *DisplayText, TextAnchor, TextHeight, TextAngle);
    const float width = ArrowWidth(lineStyle.type, lineStyle.width, *context);
    for (const Mat4& placement : ArrowTransforms)
        ArrowShapeSet::Get().DrawArrow(ArrowIndex, placement, lineStyle.color, width);
    if (ShowsSelectionMarks()) {
        if (ShapeViewState::Current().editPoints)
            shape.DrawControlPoints();
        else
            DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
    }
}

Rect2 CadDim::GetViewRect() const { return PlanViewRect(Bounds); }

// ---- Picking ----

bool CadDim::IsPickable(const PickQuery& query) const
{
    const View* view = View::Current();
    // The select tool's rays are of kind 0, the band and hover picks of kind 1.
    return view && view->currentView == 0 && (query.Mode == 0 || query.Mode == 1);
}

void CadDim::IntersectRay(PickQuery& query)
{
    PickDimension(query, this, IsSelected(), Bounds, shape.poly, TextBox.points);
}
