/*
 * Places an embedded OLE document on the plan as a flat picture in a rectangle. Setup, loading,
 * row edits and transforms change the position, size, angle in degrees and flips, then call
 * MarkChanged. Rebuild derives the picture's aspect, the corner outline, bounds and shadow mesh
 * from them, and picking and shadows work on those results. With Aspect set, the width leads and
 * Rebuild makes the length follow. The document's own bytes pass from Load to Save unchanged.
 */
#include "plan/objects/CadOle.h"

#include "core/Log.h"
#include "core/MathConst.h"
#include "core/Polyline.h"
#include "core/PickQuery.h"
#include "core/ScreenRect.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "objects/properties/PropUndoData.h"
#include "plan/dimensions/DimensionRows.h"
#include "plan/dimensions/LineDrawing.h"
#include "plan/objects/CadOlePropDlg.h"
#include "render/Device.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/OleItem.h"
#include "render/OleTexture.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/View.h"
#include "render/shaders/PlanQuadShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kOleTitleType = 0, kOleGroupType = 1, kOleButtonType = 10, kOleLineStyleType = 28;
constexpr int kOleLengthUnits = 1, kOleAngleUnits = 3, kOlePlainUnits = 0;
constexpr uint32_t kOleNameId = 6590;
constexpr float kOleDegrees = 0.017453292f, kOleToDegrees = 57.295776f;

struct OleRowValues
{
    // Filled by position in both brace lists, so a moved field of the same type would swap values
    // without an error.
    float width, length, angle, transp;
    bool flipH, flipV, aspect, transpBack;
    std::wstring line;
};

// Rows 13 to 21 share their ids with GetProperty and SetProperty. The panel flag adds button row
// 22, which those two ignore, and gives the line row another parameter string.
void OleAddRows(PropList& props, const OleRowValues& v, const wchar_t* groupName, bool panel)
{
    props.Set(Prop(12, StringTable::Text(6229), kOleGroupType, L"1", groupName, {}, 0, 0));
    props.Set(Prop::MakeFloat(13, kOleLengthUnits, v.width, 0, 1, 36000, StringTable::Text(6425)));
    props.Set(Prop::MakeFloat(14, kOleLengthUnits, v.length, 0, 1, 36000, StringTable::Text(6303)));
    props.Set(Prop::MakeFloat(15, kOleAngleUnits, v.angle, 0, 0, 360, StringTable::Text(6244)));
    props.Set(Prop::MakeFloat(16, kOlePlainUnits, v.transp, 0, 0, 80, StringTable::Text(6409)));
    props.Set(Prop::MakeChoice(18, v.flipH ? 1 : 0, StringTable::Text(6542), L"0,2"));
    props.Set(Prop::MakeChoice(19, v.flipV ? 1 : 0, StringTable::Text(6543), L"1,2"));
    props.Set(Prop::MakeChoice(20, v.aspect ? 1 : 0, StringTable::Text(6320)));
    props.Set(Prop::MakeChoice(17, v.transpBack ? 1 : 0, StringTable::Text(6694)));
    if (panel)
        props.Set(Prop(22, StringTable::Text(7074), kOleButtonType, {}, L"0,2", {}, 0, 0));
    props.Set(Prop(21, v.line, kOleLineStyleType, panel ? L"1,1,2" : L"1", {}, {}, 0, 0));
}

// Replaces NaN and infinities, which would spread through Rebuild into the matrix and bounds.
float OleFinite(float value, float otherwise) { return std::isfinite(value) ? value : otherwise; }

bool OleFlag(const std::wstring& text) { return dimension::ReadInt(text) > 0; }

float OleWrapTwoPi(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    // fmod keeps the sign of its input, so a negative rest gets a full turn added: -1.5708 becomes
    // about 4.7124.
    a = std::fmod(a, kTwoPi);
    return a < 0.0f ? a + kTwoPi : a;
}

} // namespace

// Raster exists from construction on; Rebuild and DrawPlan use it without a null check.
CadOle::CadOle(const ObjectHandle& handle)
    : CadObject(handle), Raster(std::make_unique<OleTexture>(L""))
{
}

CadOle::~CadOle()
{
    // The object owns this raw pointer and must free it; BuildShadowMesh does so when it makes a
    // new mesh.
    if (ShadowMesh)
        DeleteModelMesh(ShadowMesh);
}

PropList& CadOle::DefaultProps()
{
    static PropList table;
    return table;
}

void CadOle::InitDefaultProps()
{
    PropList& t = DefaultProps();
    if (!t.empty())
        return;
    t.Set(Prop(11, LoadStringWithArg(6438, kOleNameId), kOleTitleType, {}, {}, {}, 0, 0));
    OleAddRows(t, {kDefaultSize, kDefaultSize, 0, 0, false, false, true, false, LineStyle{}.Format()}, L"CadOle",
               false);
    RegisterDefaultProps(kClassId, t);
}

void CadOle::SetupFromDefaults(std::unique_ptr<OleItem> item, const Vec3& point)
{
    using namespace dimension;
    const PropList& rows = DefaultProps();
    // Takes the next priority in the open design, which puts the new object above the plan objects
    // there.
    AssignRenderPriority();
    Pos = point;
    m_item = std::move(item);
    if (m_item)
        m_item->owner = Handle();
    // A non-finite number in the rows is replaced here and cannot reach Rebuild. A width of 0 is
    // let through, and Rebuild replaces it with the default size.
    Size[0] = OleFinite(RowNumber(rows, 13), kDefaultSize);
    Size[1] = OleFinite(RowNumber(rows, 14), kDefaultSize);
    Angle = OleFinite(RowNumber(rows, 15), 0.0f);
    Transp = OleFinite(RowNumber(rows, 16), 0.0f);
    Aspect = RowInt(rows, 20) > 0;
    TranspBack = RowInt(rows, 17) > 0;
    FlipHoriz = RowInt(rows, 18) > 0;
    FlipVert = RowInt(rows, 19) > 0;
    const std::wstring* line = Row(rows, 21);
    Line.Parse(line ? *line : std::wstring());
    MarkChanged(1);
}

void CadOle::GetHoverInfo(std::wstring& name, int& nameId) const
{
    nameId = int(kOleNameId);
    name.clear();
}

float CadOle::GetAngle() const { return Angle * kOleDegrees; }

// ---- Rows ----

void CadOle::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kOleNameId), kOleTitleType, {}, {}, {}, 0, 0));
    OleAddRows(props, {Size[0], Size[1], Angle, Transp, FlipHoriz, FlipVert, Aspect, TranspBack, Line.Format()},
               ClassName(), true);
}

void CadOle::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    using dimension::FloatText;
    switch (id) {
    case 13: value = FloatText(Size[0]); break;
    case 14: value = FloatText(Size[1]); break;
    case 15: value = FloatText(Angle); break;
    case 16: value = FloatText(Transp); break;
    case 17: value = TranspBack ? L"1" : L"0"; break;
    case 18: value = FlipHoriz ? L"1" : L"0"; break;
    case 19: value = FlipVert ? L"1" : L"0"; break;
    case 20: value = Aspect ? L"1" : L"0"; break;
    case 21: value = Line.Format(); break;
    default: return;
    }
    // With proportions kept, an edit of one side moves the other, so these three rows save both
    // sizes as raw bytes in one slot.
    if (undo && (id == 13 || id == 14 || id == 20)) {
        undo->assign(1, std::vector<uint8_t>(sizeof Size));
        std::memcpy((*undo)[0].data(), Size, sizeof Size);
    }
}

void CadOle::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    using dimension::ReadNumber;
    if (id < 13 || id > 21)
        return;
    // Puts both sides back before the switch writes the row's own value. The size test keeps a
    // blob of another length from being read as two floats.
    if (undo && (id == 13 || id == 14 || id == 20) && !undo->empty() && (*undo)[0].size() == sizeof Size) {
        float saved[2];
        std::memcpy(saved, (*undo)[0].data(), sizeof saved);
        Size[0] = OleFinite(saved[0], Size[0]);
        Size[1] = OleFinite(saved[1], Size[1]);
        MarkChanged(1);
    }
    // Null undo data marks a direct edit; a restore must not recompute the other side. A 100 by 50
    // picture of aspect 2 widened to 200 becomes 200 by 100, and the undo brings back both 100 and
    // 50.
    const bool user = undo == nullptr;
    // A near-zero aspect counts as 1, which keeps the divisions below finite.
    const float aspect = std::fabs(PictureAspect) < 1e-5f ? 1.0f : PictureAspect;
    switch (id) {
    case 13:
        Size[0] = OleFinite(ReadNumber(value, Size[0]), Size[0]);
        if (user && Aspect)
            Size[1] = Size[0] / aspect;
        break;
    case 14:
        Size[1] = OleFinite(ReadNumber(value, Size[1]), Size[1]);
        // The width must move too: Rebuild derives the length from the width while Aspect is set
        // and would discard the new length otherwise. Length 80 at aspect 2 gives width 160.
        if (user && Aspect)
            Size[0] = Size[1] * aspect;
        break;
    case 15: Angle = OleFinite(ReadNumber(value, Angle), Angle); break;
    case 16: Transp = OleFinite(ReadNumber(value, Transp), Transp); break;
    case 17: TranspBack = OleFlag(value); break;
    case 18: FlipHoriz = OleFlag(value); break;
    case 19: FlipVert = OleFlag(value); break;
    case 20: {
        // Switching proportions on keeps the width and recalculates the length; the old state
        // tells a real switch from a repeated value.
        const bool was = Aspect;
        Aspect = OleFlag(value);
        if (user && Aspect && !was)
            Size[1] = Size[0] / aspect;
        break;
    }
    case 21: Line.Parse(value); break;
    default: return;
    }
    MarkChanged(1);
}

std::unique_ptr<PropDlg> CadOle::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadOlePropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void CadOlePropDlg::Refresh()
{
    PropDlg::Refresh();
    // Comes after the base refresh, so that refresh cannot enable the button again. In the
    // defaults panel the length row also depends on the Aspect box, row 20.
    EnableControls(false, 22, 22);
    if (IsDefaults())
        EnableIfChecked(20, 14, 14, 1);
}

// ---- Document ----

void CadOle::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    std::wstring pos;
    AppendFloatText(pos, Pos.x, L',');
    AppendFloatText(pos, Pos.y, L',');
    AppendFloatText(pos, Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    std::wstring size;
    // The comma between the sides is what the "%f,%f" pattern in Load expects.
    AppendFloatText(size, Size[0], L',');
    AppendFloatText(size, Size[1], 0);
    stream.WriteValue(L"Size", size);
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteInt(L"Aspect", Aspect ? 1 : 0);
    stream.WriteInt(L"TranspBack", TranspBack ? 1 : 0);
    stream.WriteValue(L"Transp", FloatToText(Transp, 0));
    stream.WriteValue(L"LineStyle", Line.Format());
    // Without an item 100 by 100 is written, the same figures Rebuild falls back on, giving aspect
    // 1.
    const int32_t w = m_item ? m_item->extentWidth : 100, h = m_item ? m_item->extentHeight : 100;
    stream.WriteValue(L"Extent", std::to_wstring(w) + L"," + std::to_wstring(h));
    stream.WriteInt(L"FlipHoriz", FlipHoriz ? 1 : 0);
    stream.WriteInt(L"FlipVert", FlipVert ? 1 : 0);
    // The stored document goes back byte for byte: nothing here can re-serialise it.
    if (m_item)
        stream.WriteBinary(m_item->storedData.data(), uint32_t(m_item->storedData.size()));
}

void CadOle::Load(PersistStream& stream)
{
    using dimension::ReadFloatKey;
    CadObject::Load(stream);
    std::wstring text;
    Pos = dimension::ReadPositionKey(stream, L"Pos");
    // Both sides start at 0 and are set together, if two finite numbers are read. A width left at
    // 0 makes Rebuild choose the default size.
    Size[0] = Size[1] = 0.0f;
    if (stream.ReadValue(L"Size", text)) {
        float w = 0, l = 0;
        if (std::swscanf(text.c_str(), L"%f,%f", &w, &l) == 2 && std::isfinite(w) && std::isfinite(l)) {
            Size[0] = w;
            Size[1] = l;
        }
    }
    Angle = OleFinite(ReadFloatKey(stream, L"Angle", 0.0f), 0.0f);
    int32_t flag = 0;
    Aspect = stream.ReadInt(L"Aspect", flag) && flag > 0;
    flag = 0;
    TranspBack = stream.ReadInt(L"TranspBack", flag) && flag > 0;
    Transp = OleFinite(ReadFloatKey(stream, L"Transp", 0.0f), 0.0f);
    if (stream.ReadValue(L"LineStyle", text))
        Line.Parse(text);
    int32_t extent[2] = {0, 0};
    // Two integers or neither: a text like "400" resets both to 0 before BoundExtent gets them.
    if (stream.ReadValue(L"Extent", text) && std::swscanf(text.c_str(), L"%d,%d", &extent[0], &extent[1]) != 2)
        extent[0] = extent[1] = 0;
    flag = 0;
    FlipHoriz = stream.ReadInt(L"FlipHoriz", flag) && flag > 0;
    flag = 0;
    FlipVert = stream.ReadInt(L"FlipVert", flag) && flag > 0;
    std::vector<uint8_t> blob;
    // Dropped first, so loading a design without stored bytes leaves no earlier document behind.
    m_item.reset();
    if (stream.ReadBinary(blob) > 0 || !blob.empty()) {
        m_item = std::make_unique<OleItem>();
        m_item->owner = Handle();
        m_item->storedData = std::move(blob);
        m_item->extentWidth = BoundExtent(extent[0]);
        m_item->extentHeight = BoundExtent(extent[1]);
    }
    MarkChanged(1);
}

// ---- Geometry ----

void CadOle::Rebuild()
{
    // An object whose document could not be read keeps its place and keys: dropping it would
    // lose the document from the design at the next save.
    const int32_t w = m_item ? m_item->extentWidth : 100, h = m_item ? m_item->extentHeight : 100;
    // Heights below 2, zero and negatives included, divide as 1. An extent of 400 by 200 gives
    // aspect 2; a width of 0 gives 0, which the next test turns into 1.
    PictureAspect = float(w) / float(h < 2 ? 1 : h);
    if (!std::isfinite(PictureAspect) || std::fabs(PictureAspect) < 1e-5f)
        PictureAspect = 1.0f;
    // With a zero width both sides come from the default size, whatever Aspect says. Otherwise
    // Aspect lets the length follow: width 300 at aspect 2 gives 150.
    if (Size[0] == 0.0f) {
        Size[0] = kDefaultSize;
        Size[1] = kDefaultSize / PictureAspect;
    } else if (Aspect) {
        Size[1] = Size[0] / PictureAspect;
    }
    // The corners lie at -1 and 1, so half sizes give full sides. Scaling precedes the turn to
    // keep the corners square, and the move to Pos comes last so that it is neither scaled nor
    // turned.
    QuadMatrix = kIdentityMatrix;
    Mat4Scale(QuadMatrix, Size[0] / 2.0f, 1.0f, Size[1] / 2.0f);
    Mat4RotateY(QuadMatrix, -(Angle * kOleDegrees));
    Mat4TranslateVec(QuadMatrix, Pos);
    Bounds = kEmptyBox3;
    Outline.Clear();
    // The corners run round the edge, an order that the outline and the shadow quad both rely on.
    for (const Vec3& corner : {Vec3{-1, 0, -1}, Vec3{-1, 0, 1}, Vec3{1, 0, 1}, Vec3{1, 0, -1}}) {
        const Vec3 p = dimension::Through(QuadMatrix, corner);
        Box3Extend(Bounds, p);
        Outline.points.push_back(p);
    }
    Outline.closed = true;
    BuildShadowMesh();
    Raster->dirty = 1;
    // Clearing the flag stops UpdateFrame from reporting the same change again.
    if (m_item)
        m_item->dirty = false;
}

void CadOle::BuildShadowMesh()
{
    // The old mesh is freed and the pointer cleared before the early return, which would otherwise
    // leave it pointing at freed memory.
    if (ShadowMesh)
        DeleteModelMesh(ShadowMesh);
    ShadowMesh = nullptr;
    if (Outline.points.size() != 4)
        return;
    MeshVertex corners[4] = {};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = Outline.points[size_t(i)];
        corners[i].normal = {0, 1, 0};
    }
    // Four distinct corners need no welding; a rectangle with no area leaves no triangle and
    // casts nothing.
    Mesh quad(false);
    quad.AddQuad(corners[0], corners[1], corners[2], corners[3]);
    quad.ComputeNormals();
    std::vector<ModelMesh*> made;
    quad.Finish(made, Material());
    if (!made.empty())
        ShadowMesh = made.front();
    // Finish may hand back several meshes; the first is kept and the rest are freed here.
    for (size_t i = 1; i < made.size(); ++i)
        DeleteModelMesh(made[i]);
}

void CadOle::UpdateFrame()
{
    if (m_item && m_item->dirty)
        MarkChanged(1);
}

void CadOle::SetTransform(const Mat4& matrix)
{
    const Vec3 x{matrix.m[0], matrix.m[1], matrix.m[2]};
    const Vec3 z{matrix.m[8], matrix.m[9], matrix.m[10]};
    // Undoes Rebuild's half-size scale: an x axis of length 50 means a width of 100. Lengths carry
    // no sign, so a mirrored matrix does not alter the flips.
    const float w = 2.0f * Length(x), l = 2.0f * Length(z);
    // The test precedes the first assignment, so a refused matrix changes nothing.
    if (!std::isfinite(w) || !std::isfinite(l) || !std::isfinite(matrix.m[12]) || !std::isfinite(matrix.m[14]))
        return;
    Pos = {matrix.m[12], matrix.m[13], matrix.m[14]};
    Size[0] = w;
    Size[1] = l;
    Angle = -OleWrapTwoPi(HeadingAngle(x)) * kOleToDegrees;
    MarkChanged(1);
}

void CadOle::Translate(const Mat4& /*reference*/, const Vec3& position, const Vec3& offset, bool /*heightOnly*/,
                       bool /*snap*/)
{
    Pos = position + offset;
    // Height is dropped, which keeps the object on the plan's zero level.
    Pos.y = 0.0f;
    MarkChanged(1);
}

void CadOle::Rotate(const Mat4& /*saved*/, const Vec3& centre, const Vec3& ownPivot, float angle, float change)
{
    // Moves the centre to the origin, turns and moves back. The results come from the arguments,
    // not the present fields, so repeated calls with the same start values do not add up.
    Mat4 turn = kIdentityMatrix;
    Mat4TranslateVec(turn, Vec3{-centre.x, -centre.y, -centre.z});
    Mat4RotateY(turn, change);
    Mat4TranslateVec(turn, centre);
    Pos = dimension::Through(turn, ownPivot);
    // The subtraction matches Rebuild's negative turn: angle 0 with a change of a quarter turn
    // gives 270 degrees.
    Angle = OleWrapTwoPi(angle - change) * kOleToDegrees;
    MarkChanged(1);
}

void CadOle::Scale(const Mat4& /*saved*/, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                   const Vec3& change)
{
    Pos = {centre.x + (ownPivot.x - centre.x) * (1.0f + change.x), centre.y + (ownPivot.y - centre.y) * (1.0f + change.y),
           centre.z + (ownPivot.z - centre.z) * (1.0f + change.z)};
    // The change is a fraction to add: 0.5 makes a start size of 100 into 150. With Aspect set,
    // Rebuild then replaces the length by the one that fits the width.
    Size[0] = (1.0f + change.x) * start.x;
    Size[1] = (1.0f + change.z) * start.z;
    MarkChanged(1);
}

void CadOle::TransformBy(const Mat4& matrix)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, -Angle * kOleDegrees);
    const Vec3 oldX{turn.m[0], turn.m[1], turn.m[2]}, oldZ{turn.m[8], turn.m[9], turn.m[10]};
    const Vec3 p = dimension::Through(matrix, Pos);
    Pos = {p.x, 0.0f, p.z};
    // Handles directions: the translation is left out, and normalising removes scale, so Size
    // stays unchanged.
    auto apply = [&matrix](const Vec3& v) {
        Vec3 r{v.x * matrix.m[0] + v.y * matrix.m[4] + v.z * matrix.m[8],
               v.x * matrix.m[1] + v.y * matrix.m[5] + v.z * matrix.m[9],
               v.x * matrix.m[2] + v.y * matrix.m[6] + v.z * matrix.m[10]};
        Vec3Normalize(r);
        return r;
    };
    Vec3 x = apply(oldX);
    const Vec3 z = apply(oldZ);
    if (Dot(z, oldZ) < 0.0f)
        FlipVert = !FlipVert;
    // A reversed x axis becomes a flip and is pointed back before the angle is taken. A half turn
    // reverses both axes, so both flips change and the angle stays, which shows the same picture.
    if (Dot(x, oldX) < 0.0f) {
        FlipHoriz = !FlipHoriz;
        x = x * -1.0f;
    }
    Angle = -OleWrapTwoPi(HeadingAngle(x)) * kOleToDegrees;
    MarkChanged(1);
}

// ---- Drawing ----

void CadOle::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    // Without a device or the expected shader the picture is skipped, but the frame below is still
    // drawn. Transp 20 gives an opacity of 0.8.
    if (g_Device)
        if (auto* shader = dynamic_cast<EmbedShader*>(g_Device->GetShader(EmbedShader::kSlot)))
            shader->AddItem(*Raster, Pos, Size, -(Angle * kOleDegrees), 1.0f - Transp / 100.0f, FlipHoriz,
                            FlipVert, IsEditing(), KeyValue(TranspBack));
    if (Line.type != 0 && Outline.closed) {
        // The copy takes DrawOpacity as its top byte, 0.5 giving 127, so Line itself keeps its
        // colour.
        LineStyle drawn = Line;
        drawn.color = (drawn.color & 0x00FFFFFFu) | (uint32_t(std::clamp(DrawOpacity, 0.0f, 1.0f) * 255.0f) << 24);
        const bool raised = DrawElevation != kNoElevation;
        Outline.DrawStyledOutline(drawn, raised ? DrawElevation : 0.0f, false,
                                  raised ? context->eye.y - DrawElevation : -9999999.0f);
    }
    if (ShowsSelectionMarks())
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void CadOle::AddPlanShadows(PlanShadows& shadows)
{
    // The mesh was built from outline points already placed by QuadMatrix, so it needs no further
    // transform.
    if (CastsPlanShadow())
        shadows.AddMesh(kIdentityMatrix, *ShadowMesh);
}

Rect2 CadOle::GetViewRect() const { return dimension::PlanViewRect(Bounds); }

bool CadOle::AcceptsPick(const PickQuery& query) const
{
    // Picks count in view 0 with query mode 1; without a current view the answer is no.
    const View* view = View::Current();
    return view && view->currentView == 0 && query.Mode == 1;
}

void CadOle::Pick(PickQuery& query)
{
    // The inside of the rectangle is tested, not just its edge; an outline that is not closed is
    // skipped.
    if (Outline.closed)
        dimension::PickInsideOnPlan(query, this, Outline.points);
}
