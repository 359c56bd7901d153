/*
 * Implements a plan outline with an optional fill: its setup, saving, property rows, rebuilding,
 * drawing and picking. Setup, loading and edits change the kept state (m_shape, Material,
 * lineStyle, Transparency) and call MarkChanged(1). Rebuild derives the sampled outline, Bounds
 * and the fill mesh from that state, and drawing and picking work on these results instead of the
 * curves. An edit that alters only the look of the line skips MarkChanged, because DrawPlan hands
 * the style over afresh at each draw.
 */
#include "plan/objects/CadShape.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "plan/dimensions/WideLine.h"
#include "plan/objects/CadShapePropDlg.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/PlanShadows.h"
#include "render/RenderContext.h"
#include "render/TextureSpec.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kTitleType = 0, kGroupType = 1, kStaticType = 2, kMaterialType = 5, kToggleType = 11,
              kCurveTypeType = 23, kShapeOptionsType = 25, kLineStyleType = 28;
constexpr int kPlanAlphaMeshUISlot = 97;
constexpr uint32_t kShapeNameId = 6434;
// Picture materials repeat once per this many inches before their own size and angle.
constexpr float kTileInches = 36.0f;

// Transparency as read from a design or typed: not a number gives 0, the rest is kept in range.
float TransparencyOf(float v)
{
    // Every comparison with NaN is false, so std::clamp would hand it back unchanged and it would
    // end up in the fill's alpha.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 100.0f);
}

// An inverted box fails on any axis, and so does one holding NaN. Callers test this before
// widening by the line width, so a box without points stays as it is.
bool BoundsValid(const Box3& b) { return b.minX <= b.maxX && b.minY <= b.maxY && b.minZ <= b.maxZ; }

// The open design's terrain comes first, then the current one. The result may be null, and
// IntersectRay then takes the ground to be at height 0.
Terrain* ShapeTerrain()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        if (Terrain* terrain = scene->GetTerrain())
            return terrain;
    return Terrain::Current;
}

} // namespace

// ---- Class defaults ----

PropList& CadShape::DefaultProps()
{
    static PropList table;
    return table;
}

std::wstring CadShape::KindTitle(uint32_t nameId) { return LoadStringWithArg(6438, nameId); }

// Adds the rows that the plain shape and its kinds share. A kind drops the material, transparency
// or curve type row by passing false or an empty text. Called after the title row is set, since it
// adds none itself.
void CadShape::AddKindRows(PropList& table, int classId, const wchar_t* className, bool material,
                           const std::wstring& transparency, const wchar_t* lineParams, bool curveType)
{
    table.Set(Prop(12, StringTable::Text(6229), kGroupType, L"1", className, {}, 0, 0));
    if (material)
        ObjectMaterial::AddMaterialRow(kMaterialBase, kDefaultTexture, kMaterialFolders, StringTable::Text(6321),
                                       StringTable::Text(5305), table, classId, 3);
    if (!transparency.empty()) {
        Prop row = Prop::MakeFloat(kTransparencyRow, 0, 0.0f, 0, 0.0f, 100.0f, StringTable::Text(6409), 0.0f, 100.0f);
        // The given text replaces the formatted number, so the row holds exactly what the caller
        // passed, such as "0.000000".
        row.value = transparency;
        table.Set(row);
    }
    table.Set(Prop(kLineStyleRow, LineStyle().Format(), kLineStyleType, lineParams, {}, {}, 0, 0));
    table.Set(Prop(24, StringTable::Text(6233), kGroupType, L"1", className, {}, 0, 0));
    table.Set(Prop(kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    table.Set(Prop(27, {}, kShapeOptionsType, {}, {}, {}, 0, 0));
    if (curveType)
        table.Set(Prop(kCurveTypeRow, L"1", kCurveTypeType, StringTable::Text(6121), {}, L"0", 0, 0));
}

void CadShape::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the work is done; a second call neither resets the rows nor registers
    // them again.
    if (!table.empty())
        return;
    table.Set(Prop(11, KindTitle(kShapeNameId), kTitleType, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    // The base class's rows are taken over except for titles, since this table already has its own
    // in row 11. AddKindRows runs afterwards, so its rows are set last.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleType)
            table.Set(row);
    AddKindRows(table, kClassId, kClassName, true, L"0.000000", L"1", true);
    RegisterDefaultProps(kClassId, table);
}

// A missing row or text that is no number gives 0, and values out of range are clamped: "150"
// becomes 100.
float CadShape::DefaultTransparency(const PropList& defaults)
{
    const Prop* row = defaults.Find(kTransparencyRow);
    if (!row)
        return 0.0f;
    return TransparencyOf(std::wcstof(row->value.c_str(), nullptr));
}

// ---- Life ----

CadShape::CadShape(const ObjectHandle& handle) : CadObject(handle), m_shape(0)
{
    // The ids and labels here match those AddKindRows passes for the defaults table, so a defaults
    // row and the shape's own row carry the same material ids.
    Material.baseId = kMaterialBase;
    Material.classId = kClassId;
    Material.folderList = kMaterialFolders;
    Material.label = StringTable::Text(6321);
    Material.browserTitle = StringTable::Text(5305);
    Material.materialKind = 3;
    Material.RowFlags = 1;
    Material.SetFromText(kDefaultTexture);
    Material.UpdateUVTransform();
    // Several curves are sampled into one outline, so the fill covers them as one.
    m_shape.mergeHoles = true;
}

CadShape::~CadShape() { FreeFill(); }

// The shape owns the mesh through a raw pointer. Clearing it lets Rebuild and the destructor both
// call this, and tells DrawPlan that there is no fill.
void CadShape::FreeFill()
{
    if (FillMesh)
        DeleteModelMesh(FillMesh);
    FillMesh = nullptr;
}

// The first curve alone decides. A shape with no curves, or a null first one, counts as open and
// so gets no fill, no area and no hit inside.
bool CadShape::IsClosed() const { return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed; }

// Transparency comes from the argument and not from the defaults table; a caller wanting the
// table's value reads it with DefaultTransparency.
void CadShape::TakeDefaults(const PropList& defaults, float transparency)
{
    Material.ApplyProps(defaults);
    Transparency = TransparencyOf(transparency);
    lineStyle.Parse(defaults.ValueOf(kLineStyleRow));
}

// Starts a shape from points already in plan coordinates, hence the identity matrix. The render
// priority is taken only when a design is open, because the design's object list hands it out.
// MarkChanged comes last, once all fields are set.
void CadShape::SetupFromPoints(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed,
                               float transparency, const PropList& defaults)
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
    m_shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    TakeDefaults(defaults, transparency);
    MarkChanged(1);
}

void CadShape::SetupFromCurvePoints(const std::vector<CurvePoint>& points, bool closed, float transparency,
                                    const PropList& defaults)
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
    m_shape.SetFromCurvePoints(points, closed, 1);
    TakeDefaults(defaults, transparency);
    MarkChanged(1);
}

// Copies an existing outline. With null defaults the material, line style and transparency stay as
// they are, and unlike the two setups above no render priority is requested.
void CadShape::InitFromShape(const Shape& shape, int /*flags*/, const PropList* defaults)
{
    m_shape.CopyFrom(shape, 0);
    // Set again after the copy so the fill still covers all curves as one, whatever the copy did
    // to the flag.
    m_shape.mergeHoles = true;
    if (defaults) {
        Material.ApplyProps(*defaults);
        lineStyle.Parse(defaults->ValueOf(kLineStyleRow));
        Transparency = DefaultTransparency(*defaults);
    }
    MarkChanged(1);
}

// Returns the box kept by Rebuild unless change bit 1 is set. In that case it is worked out from
// the curves' own points, moved to world space, because the sampled outline may be out of date.
Box3 CadShape::GetBounds3D() const
{
    if (!(GetChangeMask() & 1u))
        return Bounds;
    Box3 box = kEmptyBox3;
    for (const Curve* c : m_shape.curves)
        for (const CurvePoint& p : c->points)
            Box3Extend(box, m_shape.ToWorld(p.position));
    // Widened by the full line width on each side in plan, as Rebuild does; heights are left
    // alone. With a width of 6, points from x 0 to 120 give -6 to 126.
    if (lineStyle.type != 0 && BoundsValid(box)) {
        box.minX -= lineStyle.width;
        box.minZ -= lineStyle.width;
        box.maxX += lineStyle.width;
        box.maxZ += lineStyle.width;
    }
    return box;
}

Vec3 CadShape::GetPosition() const
{
    const Box3 box = GetBounds3D();
    // An empty box has no centre, so a shape without points reports the origin.
    if (Box3IsEmpty(box))
        return {0, 0, 0};
    return (Box3Min(box) + Box3Max(box)) * 0.5f;
}

void CadShape::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void CadShape::GetHoverInfo(std::wstring& name, int& nameId) const
{
    // The kinds show no hover text; a plain shape is a "Shape".
    nameId = ClassId() == kClassId ? int(kShapeNameId) : 0;
    name.clear();
}

// ---- Document ----

void CadShape::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    Material.Save(stream);
    stream.WriteInt(L"Version", kVersion);
    // Both values go ahead of the shape's keys, where Load looks for them first.
    stream.WriteValue(L"Transparency", FloatToText(Transparency, 0));
    stream.WriteValue(L"LineStyle", lineStyle.Format());
    m_shape.Save(stream);
}

void CadShape::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    Material.Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    // Reset first, so a design without the key loads as opaque instead of keeping the object's
    // earlier value.
    Transparency = 0.0f;
    // Reads the two values wherever the stream stands and reports whether either was there. One of
    // them is enough to skip the second attempt after the shape.
    auto readTail = [&]() {
        bool found = false;
        float transparency = 0.0f;
        if (stream.ReadFloat(L"Transparency", transparency)) {
            Transparency = TransparencyOf(transparency);
            found = true;
        }
        std::wstring text;
        if (stream.ReadValue(L"LineStyle", text)) {
            lineStyle.Parse(text);
            found = true;
        }
        return found;
    };
    // Must run before m_shape.Load to match the order in Save.
    const bool before = readTail();
    m_shape.Load(stream);
    m_shape.mergeHoles = true;
    // Designs of the first releases kept both values after the shape's keys.
    if (!before)
        readTail();
    MarkChanged(1);
}

// ---- Properties ----

void CadShape::GetProps(PropList& props) const
{
    // A list that already has rows keeps its title, so a caller can put in its own before calling
    // this.
    if (props.empty())
        props.Set(Prop(11, LoadStringWithArg(6445, kShapeNameId), kTitleType, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6229), kGroupType, L"1", kClassName, {}, 0, 0));
    Material.GetProps(props);
    props.Set(Prop::MakeFloat(kTransparencyRow, 0, Transparency, 0, 0.0f, 100.0f, StringTable::Text(6409)));
    props.Set(Prop(kLineStyleRow, lineStyle.Format(), kLineStyleType, L"1", {}, {}, 0, 0));
    props.Set(Prop(24, StringTable::Text(6233), kGroupType, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeChoice(kClosedRow, IsClosed() ? 1 : 0, StringTable::Text(6265)));
    props.Set(Prop(kToggleRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    props.Set(Prop(27, {}, kShapeOptionsType, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(kCurveTypeRow, m_shape.GetCommonPointType(ShapeViewState::Current().editPoints),
                              kCurveTypeType, StringTable::Text(6121), L"1"));
    props.Set(Prop(29, StringTable::Text(1928), kGroupType, L"0", ClassName(), {}, 0, 0));
    std::wstring area;
    // An open shape leaves the text empty but still gets the row. Area and length are measured on
    // the sampled outline, so they are as of the last Rebuild.
    if (IsClosed())
        area = FormatValue(kValueArea, PolygonAreaXZ(m_shape.poly.points), 1);
    props.Set(Prop(30, area, kStaticType, StringTable::Text(6248), {}, {}, 0, 0));
    props.Set(Prop(31, FormatValue(kValueLength, m_shape.poly.GetPlanLength(), 0), kStaticType,
                   StringTable::Text(6358), {}, {}, 0, 0));
}

// Applies one row's text. Each path that changes the geometry, the fill or the bounds reaches
// MarkChanged; unknown ids, unreadable numbers and values equal to the present one return early
// and cause no rebuild.
void CadShape::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // The material is asked first and claims its own ids; the rest fall through to the switch.
    if (Material.SetProp(id, value, undo)) {
        MarkChanged(1);
        return;
    }
    switch (id) {
    case kTransparencyRow: {
        float v = 0.0f;
        if (!ObjectMaterial::ReadNumber(value, v))
            return;
        v = TransparencyOf(v);
        if (std::fabs(v - Transparency) < 1e-5f)
            return;
        Transparency = v;
        break;
    }
    case kLineStyleRow: {
        // Kept before parsing, because Parse overwrites it and the comparison below needs the old
        // width.
        const float width = lineStyle.width;
        lineStyle.Parse(value);
        // Type, corner and colour show at the next frame; only the width moves the bounds.
        if (std::fabs(lineStyle.width - width) < 1e-5f)
            return;
        break;
    }
    case kClosedRow:
        // Undo bytes are the UTF-8 text that GetProperty stored for this row. They restore the
        // entire shape, holes included, so the value text is ignored.
        if (undo && !undo->empty() && !undo->front().empty()) {
            const std::string bytes(undo->front().begin(), undo->front().end());
            const std::wstring text = Utf8ToWide(bytes);
            PersistStream in(text);
            m_shape.Load(in);
            m_shape.mergeHoles = true;
            break;
        }
        {
            const long v = std::wcstol(value.c_str(), nullptr, 10);
            // Opening removes the holes, as they have no meaning without a closed outer curve;
            // then the flag of the first curve is changed. Text that is no number reads as 0 and
            // opens the shape.
            if (v <= 0)
                m_shape.RemoveHoles();
            if (!m_shape.curves.empty() && m_shape.curves[0])
                m_shape.curves[0]->SetClosed(v > 0, false);
        }
        break;
    case kCurveTypeRow:
        // False means nothing was changed, so the shape is not marked.
        if (!OutlineRows::Set(m_shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void CadShape::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (Material.GetProp(id, value, undo))
        return;
    switch (id) {
    case kTransparencyRow: {
        wchar_t text[64];
        std::swprintf(text, 64, L"%f", double(Transparency));
        value = text;
        return;
    }
    case kLineStyleRow: value = lineStyle.Format(); return;
    case kClosedRow:
        value = IsClosed() ? L"1" : L"0";
        // Opening drops the holes: the undo gets the whole shape back.
        if (undo && m_shape.curves.size() >= 2) {
            PersistStream out;
            m_shape.Save(out);
            const std::string bytes = WideToUtf8(out.Text());
            // The bytes belong in the first slot, which SetProperty reads, so one is made when the
            // list is empty.
            if (undo->empty())
                undo->resize(1);
            undo->front().assign(bytes.begin(), bytes.end());
        }
        return;
    case kCurveTypeRow: OutlineRows::Get(m_shape, OutlineRows::kCurveType, value, undo); return;
    default: return;
    }
}

std::unique_ptr<PropDlg> CadShape::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CadShapePropDlg>(724);
    panel->InitForSelection(selection, -1, kMaterialBase, kToggleRow, kCurveTypeRow, -1);
    return panel;
}

// ---- Rebuild ----

void CadShape::Rebuild()
{
    m_shape.Rebuild(0, 0.0f);
    Bounds = m_shape.poly.GetBounds();
    if (lineStyle.type != 0 && BoundsValid(Bounds)) {
        Bounds.minX -= lineStyle.width;
        Bounds.minZ -= lineStyle.width;
        Bounds.maxX += lineStyle.width;
        Bounds.maxZ += lineStyle.width;
    }
    // The wide line was built from the old points; dropping it makes DrawPlan build a new one at
    // the next draw.
    m_outline.reset();
    FreeFill();
    // A fully transparent shape gets no mesh at all, so raising or lowering transparency past 100
    // needs the rebuild that SetProperty asks for.
    if (IsClosed() && Transparency < 100.0f)
        BuildFill();
}

// Triangulates the sampled outline into a flat mesh. When there are fewer than three points, or no
// triangle comes out, it returns with FillMesh still null, which Rebuild has just ensured and
// DrawPlan checks.
void CadShape::BuildFill()
{
    const std::vector<Vec3>& outline = m_shape.poly.points;
    if (outline.size() < 3)
        return;
    Mat4 mapping = kIdentityMatrix;
    TextureSpec spec;
    ParseTextureSpec(Material.texture, spec);
    if (spec.kind == 1) {
        // A wash is stretched once over the shape's plan extent, turned by the material angle.
        Mat4BoxToUnitSquare(mapping, Bounds, Material.angle * 0.017453292f);
    } else {
        Mat4PlanUnitMap(mapping, {0, 0, 0}, {kTileInches, kTileInches}, 0.0f);
        // The tile map is anchored at the plan origin, not at the shape, and the material's own
        // size and angle are applied on top.
        Mat4Multiply(mapping, Material.uvTransform);
    }
    PlanShapeTriangles fill;
    if (!TriangulatePlanShape(outline, mapping, kNone, fill) || fill.indices.size() < 3)
        return;
    std::vector<MeshVertex> vertices;
    vertices.reserve(fill.vertices.size());
    for (const PlanVertex& p : fill.vertices) {
        MeshVertex v{};
        v.position = {p.x, p.y, p.z};
        // The fill faces straight up, towards the plan view.
        v.normal = {0, 1, 0};
        v.u = p.u;
        v.v = p.v;
        vertices.push_back(v);
    }
    ::Material material(Material, 0, kPlanAlphaMeshUISlot);
    // FillColour keeps the material's colour before transparency. DrawPlan multiplies from it at
    // each draw, so the factor never builds up from frame to frame.
    std::copy(material.GetColor(), material.GetColor() + 4, FillColour);
    material.SetColor(FillColour[0], FillColour[1], FillColour[2], FillColour[3] * (1.0f - Transparency / 100.0f));
    material.SetShader(kPlanAlphaMeshUISlot);
    FillMesh = CreateModelMesh(material, fill.indices, vertices, false);
}

// ---- Drawing ----

void CadShape::DrawPlan()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    // Both factors act on the fill: transparency 25 with an owner's opacity of 0.5 gives 0.75 *
    // 0.5 = 0.375 of the material's alpha.
    const float alpha = (1.0f - Transparency / 100.0f) * DrawOpacity;
    const bool elevated = DrawElevation != kNoElevation;
    if (FillMesh) {
        FillMesh->material.SetColor(FillColour[0], FillColour[1], FillColour[2], FillColour[3] * alpha);
        if (!elevated) {
            FillMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, -kNone);
        } else {
            Mat4 lift = kIdentityMatrix;
            // Brings the top of the shape to the wanted height: with Bounds.maxY at 2 and an
            // elevation of 10 the mesh rises by 8.
            Mat4Translate(lift, 0.0f, DrawElevation - Bounds.maxY, 0.0f);
            FillMesh->Draw(this, nullptr, nullptr, lift, context->eye.y - DrawElevation);
        }
    }
    if (lineStyle.type != 0 && m_shape.poly.points.size() >= 2) {
        // The fill's transparency leaves the outline alone; an owner's opacity does not.
        LineStyle styled = lineStyle;
        // Only the top byte, the alpha, is replaced. An opacity of 0.5 gives int(127.5) = 127;
        // DrawOpacity has to stay within 0 to 1 for the result to fit the byte.
        styled.color = (styled.color & 0x00FFFFFFu) | (uint32_t(int(DrawOpacity * 255.0f)) << 24);
        // Built at the first draw after a Rebuild and then reused; the style goes to Draw each
        // time, so a new colour needs no new line.
        if (!m_outline)
            m_outline = std::make_unique<WideLine>(styled, m_shape.poly.points, m_shape.poly.closed,
                                                   elevated ? DrawElevation : kNone, 0.0f, false);
        m_outline->Draw(styled, elevated ? context->eye.y - DrawElevation : -kNone);
    }
    if (!ShowsSelectionMarks())
        return;
    m_shape.poly.DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    const bool editPoints = ShapeViewState::Current().editPoints;
    if (IsSelected() && editPoints)
        m_shape.DrawControlPoints();
    // Lengths need the design setting as well as a selected shape, and then either the shape's own
    // flag or point editing. The line width is passed along only when a line is drawn.
    if (IsSelected() && DesignSettings().AutoDim && (m_shape.alwaysShowLengths || editPoints))
        m_shape.DrawSpanLengths(lineStyle.type != 0 ? lineStyle.width : 0.0f);
}

void CadShape::DrawPlanShadow(PlanShadows& shadows)
{
    const RenderContext* context = RenderContext::Current();
    if (!CastsPlanShadow())
        return;
    Mat4 lift = kIdentityMatrix;
    if (DrawElevation != kNoElevation)
        Mat4Translate(lift, 0.0f, DrawElevation, 0.0f);
    else if (context)
        Mat4Translate(lift, 0.0f, context->eye.y - context->nearPlane - 1.0f, 0.0f);
    shadows.AddMesh(lift, *FillMesh);
}

Rect2 CadShape::GetViewRect() const
{
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    // Only a known view of another kind empties the rectangle; having no view at all still gives
    // the outline's.
    if (context && context->viewKind != 0)
        return kEmptyRect2;
    return OutlineViewRect(m_shape.poly);
}

// ---- Picking ----

bool CadShape::AcceptsPick(const PickQuery& query) const
{
    const View* view = View::Current();
    return view && view->currentView == 0 && query.Mode == 1;
}

// Records up to two hits: one on the outline and one on the fill. Both require the ray to meet the
// ground inside Bounds, which includes the line width, so a click on the outer half of a wide line
// still gets through.
void CadShape::IntersectRay(PickQuery& query)
{
    // The ground under the ray, inside the shape's plan rectangle.
    Vec3 ground{0, 0, 0};
    // Rect2 is in plan here: its y members hold the z range.
    const Rect2 rect{Bounds.minX, Bounds.minZ, Bounds.maxX, Bounds.maxZ};
    if (Terrain* terrain = ShapeTerrain()) {
        // A separate query keeps the terrain's hit out of the caller's, which should receive only
        // hits on this shape.
        PickQuery probe;
        PickQuery::Init(probe, query.Start, query.End, 0x10000);
        terrain->IntersectRayInRect(probe, rect);
        if (!probe.Hit)
            return;
        ground = probe.HitPoint;
    } else {
        // Without a ground model the plan lies at height 0.
        const float dy = query.End.y - query.Start.y;
        // A ray level with the ground never meets it, and the division below would blow up.
        if (std::fabs(dy) < 1e-9f)
            return;
        // The fraction of the ray at height 0: from y 100 down to -100 it is 100 / 200 = 0.5.
        // Outside 0 to 1 the ground lies beyond the ray's ends.
        const float t = -query.Start.y / dy;
        if (t < 0.0f || t > 1.0f)
            return;
        ground = query.Start + (query.End - query.Start) * t;
        if (ground.x < rect.minX || ground.x > rect.maxX || ground.z < rect.minY || ground.z > rect.maxY)
            return;
    }
    Vec3 hit;
    int index = -1;
    // A distance below kNone means the outline was near enough; this applies to open shapes too.
    if (PickOutlineDistance(m_shape.poly, query, hit, index) < kNone)
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, 0);
    // The inside counts only where a fill would show, so an open or fully transparent shape is
    // picked by its outline alone. The -1 sets this hit apart from the outline's 0.
    if (IsClosed() && Transparency < 100.0f && m_shape.poly.closed && m_shape.poly.points.size() >= 3 &&
        PointInPolygonXZ(m_shape.poly.points, Vec2{ground.x, ground.z}))
        PickQuery::RecordHit(query, this, ground, {0, 1, 0}, Length(ground - query.Start), -1, 0);
}
