/*
 * Keeps a linear dimension consistent while its points are dragged, and works out its label, arrow
 * heads and line pieces. The four points of the first curve run measured point, line end, line
 * end, measured point, and Len0 and Len1 hold the signed distances between each measured point and
 * its line end. Edits, property changes and moves mark the object changed; Rebuild then corrects
 * the points, writes them back into the shape and derives the placements that DrawPlan submits.
 * Within Rebuild the order matters: points first, then the label, then the heads, and last the
 * lines, which are cut by both.
 */
#include "plan/dimensions/CadDim.h"

#include "core/MathConst.h"
#include "core/GeomTests.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/ArrowShapes.h"
#include "plan/dimensions/CadDimPropDlg.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/TextUtils.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "settings/SnapSwitch.h"
#include "shape/Curve.h"
#include "shape/ShapeSubObjectInfo.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SnapKind.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>

using namespace dimension;

namespace {

constexpr uint32_t kNameId = 6494;
// 91 degrees: a label turned further would read upside down.
constexpr float kReadableLimit = 1.5882497f;

// One table of row ids serves the constructor, the title and AddRows, so the defaults and the rows
// of a placed dimension carry the same ids.
constexpr LabelRowIds kRows{L"CadDim", kNameId, CadDim::kArrowStyleRow, CadDim::kArrowSizeRow, 15, CadDim::kToggleRow,
                            17, 18, 22, 19, 20, 21, 24, 23, 25, 6581, false};

void AddRows(PropList& props, const LabelRowValues& v)
{
    AddArrowRows(props, kRows, v);
    AddLabelRows(props, kRows, v);
}

// A length under 1e-5 gives the zero vector, so an extension line without length gets no overrun
// in Rebuild instead of a division by zero.
Vec3 Unit(const Vec3& v)
{
    const float l = Length(v);
    return l < 1e-5f ? Vec3{0, 0, 0} : v * (1.0f / l);
}

// The point of the unbounded line through a along dir nearest to p.
Vec3 ProjectOnLine(const Vec3& a, const Vec3& dir, const Vec3& p)
{
    const float dd = Dot(dir, dir);
    // A direction without length describes no line; its start point is the answer, and the
    // division below is avoided.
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

CadDim::CadDim(const ObjectHandle& handle) : PlanDimension(handle, kRows) {}

CadDim::~CadDim() = default;

PropList& CadDim::DefaultProps()
{
    static PropList table;
    return table;
}

// Fills the shared table on the first call and returns early afterwards. Setup calls it before it
// takes the defaults, since the table starts out empty.
void CadDim::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(TitleRow(kRows, true));
    AddRows(t, {1, 24.0f, LineStyle().Format(), AlignInline, 0, 36.0f, 0.0f, nullptr, L"<>"});
    RegisterDefaultProps(kClassId, t);
}

void CadDim::Setup(const std::vector<Vec3>& points)
{
    if (points.size() != 4)
        return;
    InitDefaultProps();
    TakeLabelDefaults(DefaultProps());
    shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(4, CurvePoint::Line), false);
    // The distance is multiplied by the side of the line on which the measured point lies, so Len0
    // and Len1 can be negative. Rebuild needs that sign to put a point back on the same side.
    Len0 = Length(points[1] - points[0]) * SideOfLineXZ(points[1], points[2], points[0]);
    Len1 = Length(points[3] - points[2]) * SideOfLineXZ(points[1], points[2], points[3]);
    MarkChanged(1);
}

// The inner block limits the life of the snap switch to the shape's own move; MarkChanged runs
// after the switch has gone out of scope.
void CadDim::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                           bool rotateHandles)
{
    {
        SnapSwitch off(false);
        shape.MoveSubObject(matrix, original, out, rotateHandles);
    }
    MarkChanged(1);
}

// On false the output array is untouched, so callers must test the result before they read it.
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
    // A list that already holds rows keeps its heading; the title goes into an empty list alone.
    if (props.empty())
        props.Set(TitleRow(kRows, false));
    AddRows(props, LabelValues());
}

void CadDim::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    GetLabelProperty(id, value, undo);
}

void CadDim::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (SetLabelProperty(id, value, undo))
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
    SaveLabel(stream);
    stream.WriteValue(L"Len0", FloatToText(Len0, 0));
    stream.WriteValue(L"Len1", FloatToText(Len1, 0));
    shape.Save(stream);
    stream.WriteInt(L"Units", Units);
}

// Reads in the order in which Save writes: label, offsets, shape, units. FinishLoad comes last,
// when the shape and the offsets are in place.
void CadDim::Load(PersistStream& stream)
{
    const LoadedLabel label = LoadLabel(stream);
    Len0 = ReadFloatKey(stream, L"Len0", 0.0f);
    Len1 = ReadFloatKey(stream, L"Len1", 0.0f);
    shape.Load(stream);
    stream.ReadInt(L"Units", Units);
    FinishLoad(label);
}

// ---- Geometry ----

void CadDim::Rebuild()
{
    BeginRebuild();
    ArrowsFlipped = false;
    Vec3 p[4];
    // A damaged design may hold fewer points: nothing to measure, nothing drawn.
    if (!GetPoints(p)) {
        DisplayText->Clear();
        return;
    }

    // Which points move: the selected ones while points are edited, all of them otherwise.
    const bool editing = ShapeViewState::Current().editPoints;
    bool moving[4];
    // The binary search relies on the shape's selection being sorted by id.
    for (int i = 0; i < 4; ++i)
        moving[i] = !editing || std::binary_search(shape.selection.begin(), shape.selection.end(),
                                                   SubObjectId::Make(i, 0, 0));
    const SettingsValues& settings = DesignSettings();
    // Moving both line ends, which includes moving the whole dimension, is not snapped. A measured
    // point is snapped when its own line end stays put; otherwise its place follows from that end.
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
    // Line ends closer than 0.01 give no usable direction, so the line is taken to run along +X
    // with length 0.01. This keeps the divisions and the heading defined.
    Vec3 d = L < 0.01f ? Vec3{1, 0, 0} : (p[2] - p[1]) * (1.0f / L);
    if (L < 0.01f)
        L = 0.01f;
    // The line's direction turned a quarter in the XZ plane: (1, 0, 0) gives (0, 0, 1). Offsets,
    // extension lines and label shifts are all measured along it.
    const Vec3 n{-d.z, d.y, d.x};
    const float heading = HeadingAngle(d);

    DisplayText->Assign(*Text);
    FormatDimensionText(*DisplayText, L, true, BoundUnits(Units));

    // The extension lines stay along n.
    if (moving[1] && moving[2]) {
        // Each end slides onto the line through its measured point along n. With p[0] at the
        // origin and d along X, an end dragged to (7, 0, 40) lands at (0, 0, 40). AwayFromZero
        // keeps the direction from vanishing when the offset is 0. The offset is measured again if
        // the measured point stood still, and kept if it moved along.
        p[1] = ProjectOnLine(p[0], n * -AwayFromZero(Len0), p[1]);
        p[2] = ProjectOnLine(p[3], n * -AwayFromZero(Len1), p[2]);
        if (!moving[0])
            Len0 = SideOfLineXZ(p[1], p[2], p[0]) * Length(p[1] - p[0]);
        if (!moving[3])
            Len1 = SideOfLineXZ(p[1], p[2], p[3]) * Length(p[2] - p[3]);
    } else if (moving[1] || moving[2]) {
        // With one end moving, both measured points are placed again at their stored offsets,
        // because n has turned with the line. Marking them as moving makes the write-back below
        // store them.
        p[0] = p[1] + n * Len0;
        p[3] = p[2] + n * Len1;
        moving[0] = moving[3] = true;
    } else {
        if (moving[0]) {
            // The new offset is the distance square to the line; any drag along the line is
            // dropped. For a line from (0, 0, 0) to (100, 0, 0), a point dragged to (10, 0, 30)
            // gets an offset of size 30 and returns to x = 0.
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
            // Points are stored in the shape's own space, hence the inverse transform. Handles
            // that coincide with their point keep the segments straight.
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
    if (LayOutLabel()) {
        const float w = T * DisplayText->boxWidth;
        h = T * DisplayText->boxHeight;
        const float S = 0.2f * T;
        W = w + 2.0f * S;
        TextAnchor = mid - d * (w / 2.0f);
        TextAngle = heading;
        // The label needs its padded width, 2.5 arrow sizes and two line widths. With A = 24, W =
        // 100 and lw = 1 that is 162, so a line of length 150 is tight.
        tight = 2.5f * A + W + 2.0f * lw > L;
        float t = 0.0f;
        if (tight && align != AlignHorizontal) {
            PlacedAlign = AlignAbove;
            // The anchor is the corner from which the text runs along d and by its height towards
            // -n. A label that does not fit is lifted clear of the line, with half an arrow size
            // added to the usual gap.
            TextAnchor += n * (h + S + A / 2.0f);
        } else {
            switch (align) {
            case AlignInline: TextAnchor += n * (h / 2.0f); break;
            case AlignAbove: TextAnchor += n * (h + S); break;
            case AlignBelow: TextAnchor -= n * S; break;
            case AlignHorizontal:
                TextAngle = 0.0f;
                if (tight) {
                    // The box stays level while the line slants, so its half extent along n
                    // depends on the heading: h / 2 for a line along X, W / 2 for one along Z. D
                    // adds half an arrow size, and the two steps below go from the box centre to
                    // its anchor corner.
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
        // The offset is a share of the room left on one side. With L = 200, W = 60 and A = 20 that
        // room is 100 - 30 - 35 = 35, so 50 percent shifts the label by 17.5. The clamp stops a
        // short line from reversing the shift.
        TextAnchor += d * ((TextOffset / 100.0f) * std::max(0.0f, L / 2.0f - W / 2.0f - 1.75f * A));
        PlaceTextBox(W, 2.0f * t + h, -S, t);
        // Moving the anchor to the opposite corner and adding half a turn leaves the text over the
        // same area: 120 degrees becomes 300. The box placed above therefore still holds.
        if (std::fabs(TextAngle) > kReadableLimit) {
            TextAnchor = Through(Placement(w, 1.0f, h, TextAngle, TextAnchor), {1, 0, -1});
            TextAngle += kPi;
        }
    }

    // The arrow heads: outside the line when they do not fit between its ends.
    ArrowsFlipped = 2.0f * A + lw > L;
    // A negative scale on all three axes mirrors the head through its line end, so it points the
    // other way without a second shape.
    const float s = ArrowsFlipped ? -1.0f : 1.0f;
    ArrowTransforms[0] = Placement(s * A, s, s * A, heading, p[1]);
    ArrowTransforms[1] = Placement(s * A, s, s * A, heading + kPi, p[2]);
    const ArrowShape* arrow = LoadedArrow();
    std::vector<Vec3> heads[2];
    if (arrow)
        for (int k = 0; k < 2; ++k) {
            // The heads are copied before they are transformed, since the arrow's own points must
            // stay unscaled for other uses.
            heads[k] = arrow->points;
            Mat4TransformPoints(ArrowTransforms[k], heads[k].data(), int(heads[k].size()));
            ExtendBoundsByPoints(Bounds, heads[k]);
        }

    // The line pieces: both extension lines, then the dimension line.
    std::vector<std::vector<Vec3>> pieces;
    // Each extension line runs half an arrow size past the dimension line.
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
            // Splitting the line at the point nearest the label's centre, not at its middle, keeps
            // the gap under a label that was shifted by TextOffset.
            split = NearestOnSegment(p[1], p[2], {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2,
                                                  (box.minZ + box.maxZ) / 2});
        }
        std::vector<Vec3> halves[2] = {{p[1], split}, {p[2], split}};
        // The placed alignment is tested, not the stored one: an inline label lifted above a tight
        // line must leave that line whole.
        const bool cutAtText = !TextBox.points.empty() && (PlacedAlign == AlignInline || PlacedAlign == AlignHorizontal);
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec3> piece = halves[k];
            if (cutAtText)
                CutAtTextBox(piece);
            CutAtArrowHead(piece, arrow, heads[k]);
            pieces.push_back(piece);
        }
    }
    AddLines(pieces);
}

// ---- Drawing ----

void CadDim::DrawPlan()
{
    const RenderContext* context = DrawLines();
    if (!context)
        return;
    DrawLabel(*context, *DisplayText, TextAnchor, TextHeight, TextAngle);
    const float width = ArrowWidth(lineStyle.type, lineStyle.width, *context);
    for (const Mat4& placement : ArrowTransforms)
        ArrowShapes::Draw(ArrowIndex, placement, lineStyle.color, width);
    DrawSelectionMarks(shape);
}
