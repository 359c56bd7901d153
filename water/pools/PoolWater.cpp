/*
 * Keeps a closed outline plus a few water settings and turns them into an animated surface and a
 * plan fill. Row edits, loading, the tool and shape copies change the settings and then call
 * MarkChanged; Rebuild derives waterElevation, bounds, the water list and planFill from them.
 * Drawing, ray picking and the material list read those derived values, so they show the state of
 * the latest Rebuild. Elevation is stored relative to the lowest outline sample, unless the
 * absolute flag makes it a height of its own.
 */
#include "water/pools/PoolWater.h"

#include "animation/ObjectEffects.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/BuildPlanShapeGeom.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/DefaultTextures.h"
#include "render/shaders/PlanShapeShader.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "water/features/WaterPool.h"
#include "water/features/WaterSim.h"
#include "water/pools/WaterEffectChoices.h"
#include "water/pools/PoolWaterPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum PoolWaterRowType { kPoolWaterTitle = 0, kPoolWaterGroup = 1, kPoolWaterStatic = 2, kPoolWaterToggle = 11,
                        kPoolWaterList = 13, kPoolWaterCurveType = 23, kPoolWaterShapeOptions = 25 };
constexpr int kPoolWaterDropToSurface = 3;
constexpr int kPoolWaterDropAbsolute = 5;
constexpr const wchar_t* kPoolWaterPlanTexture = L"data\\default\\default_white.dds";

std::wstring PoolWaterText(int id) { return StringTable::Text(uint32_t(id)); }

// The file keeps the colour with red and blue exchanged.
uint32_t PoolWaterSwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

// The list row offers the effects without "No water": its value is the effect less one.
std::wstring PoolWaterEffectChoices()
{
    const std::wstring all = PoolWaterText(9751);
    // Everything up to the first comma goes, so a list "A,B,C" is offered as "B,C" behind the
    // row's caption. Without a comma no choices are left, only the caption and its comma.
    const size_t comma = all.find(L',');
    return PoolWaterText(9750) + L"," + (comma == std::wstring::npos ? std::wstring() : all.substr(comma + 1));
}

Prop PoolWaterElevationRow(float v)
{
    // Shared by the defaults table and the object's rows, so both show row 13 with the same
    // limits.
    return Prop::MakeFloat(13, 1, v, 0, -PoolWater::kMaxElevation, PoolWater::kMaxElevation, PoolWaterText(6289),
                           -360, 360);
}

} // namespace

PropList& PoolWater::DefaultProps()
{
    // Built on the first call, so it can be used whatever order other static objects start in.
    static PropList table;
    return table;
}

void PoolWater::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means this has run before; returning keeps defaults changed since then and
    // avoids a second registration.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(PoolWaterText(6438), PoolWaterText(kNameId)), kPoolWaterTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, PoolWaterText(6229), kPoolWaterGroup, L"1", kClassName, {}, 0, 0));
    table.Set(PoolWaterElevationRow(3.0f));
    table.Set(Prop::MakeColor(14, 0xFFFFFFFFu, PoolWaterText(7182)));
    // The row holds the effect less one, so "1" here becomes effect 2 in ApplyDefaults, the same
    // as the member's initial value.
    table.Set(Prop(15, L"1", kPoolWaterList, PoolWaterEffectChoices(), {}, {}, 0, 0));
    table.Set(Prop::MakeChoice(16, 0, PoolWaterText(9994)));
    table.Set(Prop(17, PoolWaterText(6286), kPoolWaterToggle, L"0,2", {}, {}, 0, 0));
    table.Set(Prop(18, {}, kPoolWaterShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(19, 0, kPoolWaterCurveType, PoolWaterText(6121), {}));
    RegisterDefaultProps(kClassId, table);
}

PoolWater::PoolWater(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x2 | 0x4, false);
    SetStateBits(0x800000, true);
    m_outline.mergeHoles = true;
    water.owner = handle;
}

// Emptied here, while the outline and the plan fill still exist; the members themselves are
// destroyed after this body.
PoolWater::~PoolWater() { water.Clear(); }

int PoolWater::WaterEffectInUse() const
{
    return waterEffect >= 0 && waterEffect <= kMaxWaterEffect ? waterEffect : 0;
}

uint32_t PoolWater::PlanFillColour() const
{
    // White in the low 24 bits counts as untinted and is shown as light blue (140, 220, 255).
    // Other colours keep their own red, green and blue. Either way the alpha is 200, whatever the
    // stored high byte says.
    if ((waterColor & 0xFFFFFFu) == 0xFFFFFFu)
        return 140u | (220u << 8) | (255u << 16) | (200u << 24);
    return (waterColor & 0xFFFFFFu) | (200u << 24);
}

Rect2 PoolWater::GetViewRect() const { return OutlineViewRect(m_outline.poly); }

std::wstring PoolWater::GetDescription(int& nameId) const
{
    nameId = kNameId;
    return {};
}

// ---- Rows ----

void PoolWater::GetProps(PropList& props) const
{
    // The title goes in only when the list is still empty; rows added to a list that already has
    // some come without it.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(PoolWaterText(6445), PoolWaterText(kNameId)), kPoolWaterTitle, {}, {}, {}, 0,
                       0));
    props.Set(Prop(12, PoolWaterText(6229), kPoolWaterGroup, L"1", kClassName, {}, 0, 0));
    props.Set(PoolWaterElevationRow(elevation));
    props.Set(Prop::MakeColor(14, waterColor, PoolWaterText(7182)));
    // Effect 0 is reported as -1, which matches no offered choice, and SetProperty turns that -1
    // back into 0.
    props.Set(Prop::MakeTyped(15, waterEffect - 1, kPoolWaterList, PoolWaterEffectChoices(), {}));
    props.Set(Prop::MakeChoice(16, addSteam ? 1 : 0, PoolWaterText(9994)));
    props.Set(Prop(17, PoolWaterText(6286), kPoolWaterToggle, L"0,2", {}, {}, 0, 0));
    props.Set(Prop(18, {}, kPoolWaterShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(19, m_outline.GetCommonPointType(false), kPoolWaterCurveType, PoolWaterText(6121), {}));
    props.Set(Prop(20, PoolWaterText(1928), kPoolWaterGroup, L"0", kClassName, {}, 0, 0));
    const std::vector<Vec3>& samples = m_outline.poly.points;
    // Fewer than three samples enclose nothing. The absolute value makes the area independent of
    // the direction in which the outline was drawn.
    const float area = samples.size() >= 3 ? std::fabs(PolygonAreaXZ(samples)) : 0.0f;
    props.Set(Prop(21, FormatValue(kValueArea, area, 1), kPoolWaterStatic, PoolWaterText(6248), {}, {}, 0, 0));
    props.Set(Prop(22, FormatValue(kValueLength, m_outline.poly.GetPlanLength(), 1), kPoolWaterStatic,
                   PoolWaterText(6358), {}, {}, 0, 0));
}

void PoolWater::SetProperty(int id, const std::wstring& value)
{
    switch (id) {
    case 13: {
        // Text that is no number parses as 0, while "nan" and "inf" do parse and are refused
        // below. The range is not limited here; Rebuild clamps the height it uses.
        const float v = std::wcstof(value.c_str(), nullptr);
        if (!std::isfinite(v))
            return;
        elevation = v;
        break;
    }
    case 14: waterColor = uint32_t(std::wcstoull(value.c_str(), nullptr, 10)); break;
    // Clamped before the one is added, so a huge number cannot overflow: "3" stores effect 4,
    // "99999" stores 1001, which WaterEffectInUse then builds as 0.
    case 15: waterEffect = int(std::clamp<long>(std::wcstol(value.c_str(), nullptr, 10), -1000, 1000)) + 1; break;
    case 16: addSteam = std::wcstol(value.c_str(), nullptr, 10) > 0; break;
    case 19:
        // A curve type the outline does not accept leaves without MarkChanged, as unknown rows do.
        if (!m_outline.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    MarkChanged(1);
}

void PoolWater::GetProperty(int id, std::wstring& value) const
{
    wchar_t buffer[64];
    switch (id) {
    case 13:
        std::swprintf(buffer, 64, L"%f", double(elevation));
        value = buffer;
        break;
    case 14: value = std::to_wstring(waterColor); break;
    case 15: value = std::to_wstring(waterEffect - 1); break;
    case 16: value = addSteam ? L"1" : L"0"; break;
    case 19: {
        // The call fills per-point records as well; only the text is wanted here, so they are
        // dropped.
        std::vector<PointTypeRecord> records;
        m_outline.GetCurveTypeProperty(false, value, records);
        break;
    }
    default: break;
    }
}

std::unique_ptr<PropDlg> PoolWater::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<PoolWaterPropDlg>(selection);
}

// ---- Keys ----

void PoolWater::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteValue(L"Elevation", FloatToText(elevation, 0));
    // The exchange is its own inverse, so Load calls the same function: 0xFF112233 is written as
    // 0xFF332211 and read back as 0xFF112233.
    stream.WriteUnsigned(L"WaterColor", PoolWaterSwapRedBlue(waterColor));
    stream.WriteInt(L"WaterEffect", waterEffect);
    stream.WriteInt(L"AddSteam", addSteam ? 1 : 0);
    m_outline.Save(stream);
}

void PoolWater::Load(PersistStream& stream)
{
    Object::Load(stream);
    // Read and dropped: the loading below does not depend on the version.
    stream.ReadValue(L"Version");
    float v = 0.0f;
    // A missing or non-finite key gives 0, not the member's initial value of 1; the colour, effect
    // and steam keys likewise fall back to zero values.
    elevation = stream.ReadFloat(L"Elevation", v) && std::isfinite(v) ? v : 0.0f;
    uint32_t c = 0;
    waterColor = stream.ReadUnsigned(L"WaterColor", c) ? PoolWaterSwapRedBlue(c) : 0u;
    int32_t i = 0;
    waterEffect = stream.ReadInt(L"WaterEffect", i) ? int(i) : 0;
    i = 0;
    addSteam = stream.ReadInt(L"AddSteam", i) && i > 0;
    stream.ReadValue(L"AdvRefl");
    m_outline.Load(stream);
    MarkChanged(1);
}

// ---- Making ----

void PoolWater::ApplyDefaults(const PropList& table)
{
    // Each row may be absent from the table. The fallbacks are elevation 0, effect 1, white and no
    // steam, and they replace whatever the object held before.
    elevation = table.Find(13) ? std::wcstof(table.ValueOf(13).c_str(), nullptr) : 0.0f;
    if (!std::isfinite(elevation))
        elevation = 0.0f;
    waterEffect = table.Find(15) ? int(std::wcstol(table.ValueOf(15).c_str(), nullptr, 10)) + 1 : 1;
    waterColor = table.Find(14) ? uint32_t(std::wcstoull(table.ValueOf(14).c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    addSteam = table.Find(16) && std::wcstol(table.ValueOf(16).c_str(), nullptr, 10) > 0;
}

void PoolWater::InitFromTool(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    std::vector<int> types = pointTypes;
    // Gives each point exactly one type: five points with three types get two splines added, and
    // surplus types are cut off.
    types.resize(points.size(), CurvePoint::Spline);
    m_outline.SetFromPoints(kIdentityMatrix, points, types, true);
    ApplyDefaults(DefaultProps());
    MarkChanged(1);
}

void PoolWater::AssignShape(const Shape& shape, int /*sourceClassId*/, const PropList* defaults)
{
    // The outline keeps its own slot. The settings after this line must follow the copy, so that
    // they hold whatever the source shape carried.
    m_outline.CopyFrom(shape, m_outline.slot);
    m_outline.mergeHoles = true;
    m_outline.edgeData = false;
    if (!m_outline.curves.empty())
        m_outline.curves[0]->SetClosed(true, true);
    // Without a table, as when called through TakeShape, the current elevation, colour, effect and
    // steam stay as they are.
    if (defaults)
        ApplyDefaults(*defaults);
    MarkChanged(1);
}

// ---- Building ----

void PoolWater::Rebuild()
{
    // Done before any of the returns below, so effects of the previous build are released even
    // when this one stops early, and steam is not added on top of older steam.
    ReleaseObjectEffects(nullptr, this);
    const bool absolute = (AdvFlags & kAbsoluteElevation) != 0;
    // The outline is built twice. This pass puts it on the surface, or at absolute height, just to
    // learn its samples; the second pass sets it at the water level worked out from them.
    m_outline.Rebuild(absolute ? kPoolWaterDropAbsolute : kPoolWaterDropToSurface, 0.0f);
    std::vector<Vec3>& samples = m_outline.poly.points;
    // An outline without points has no surface: nothing to fill and no bounds, rather than a
    // surface at the empty outline's "lowest" 9999999.
    if (samples.empty()) {
        waterElevation = 0.0f;
        bounds = kEmptyBox3;
        if (!IsEditing()) {
            water.owner = Handle();
            water.Clear();
            planFill.reset();
        }
        return;
    }
    float base = 0.0f;
    if (!absolute) {
        // The lowest sample is the base, so with samples at 10, 12 and 11 and an elevation of 3
        // the water lies at 13. With the absolute flag the base stays 0 and the level is 3.
        base = samples.front().y;
        for (const Vec3& p : samples)
            base = std::min(base, p.y);
    }
    // Limits only the height being built; the stored elevation keeps its value. The finite test
    // has to come first because clamping a NaN would return the NaN.
    const float level = std::isfinite(elevation) ? std::clamp(elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    waterElevation = base + level;
    m_outline.Rebuild(0, waterElevation);
    bounds = m_outline.poly.GetBounds();
    // During an edit only the outline, level and bounds follow; the water and plan fill of the
    // last full build stay in place.
    if (IsEditing())
        return;
    // A copy, taken after the second pass, so that turning it round leaves the outline's own point
    // order alone.
    std::vector<Vec3> p = m_outline.poly.points;
    if (p.size() > 1) {
        Vec3 n{0, 0, 0};
        PolygonNormal(n, p.data(), int(p.size()));
        // The polygon is added with an upward normal, so its points have to run the way that gives
        // one.
        if (n.y <= 0.0f)
            ReversePoints(p);
    }
    water.owner = Handle();
    water.Clear();
    Mat4 mapping = kIdentityMatrix;
    // Centres the mapping on the bounds, lays the plan flat by a quarter turn and scales by 1/36,
    // so an outline 72 in wide runs from -1 to 1.
    Mat4Translate(mapping, -(bounds.minX + bounds.maxX) * 0.5f, -(bounds.minY + bounds.maxY) * 0.5f,
                  -(bounds.minZ + bounds.maxZ) * 0.5f);
    Mat4RotateX(mapping, -1.5707964f);
    Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    Mesh mesh;
    mesh.AddPolygon(&p, 1, Vec3{0, 1, 0}, mapping);
    planFill = BuildPlanShapeGeom(p, mapping, kNone);
    std::vector<WaterPoolVertex> records;
    std::vector<uint32_t> indices;
    if (mesh.indices.size() >= 3) {
        std::vector<ModelMesh*> unused;
        mesh.Finish(unused, Material(), false, true);
        // Finish hands out model meshes this build has no use for. They are deleted here, and the
        // surface is made from the mesh's own vertices.
        for (ModelMesh* m : unused)
            DeleteModelMesh(m);
        // The records keep the vertex order, since the indices copied below refer to it.
        for (const MeshVertex& v : mesh.Vertices())
            records.push_back({v.position.x, v.position.y, v.position.z, v.u, v.v});
        indices = mesh.indices;
    }
    const int effect = WaterEffectInUse();
    if (!records.empty() && indices.size() >= 3) {
        auto surface = std::make_unique<WaterPool>(records.data(), int(records.size()), indices.data(),
                                                   int(indices.size()), bounds, effect, waterColor, true);
        // Taken before the move: the list owns the surface afterwards, but the steam still needs
        // to refer to it. No surface means no steam either.
        WaterPool* element = surface.get();
        water.Add(std::move(surface));
        if (addSteam)
            SpawnSpaSteam(*element, *this);
    }
}

// ---- Drawing ----

void PoolWater::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind != 0) {
        water.Draw();
    } else if (planFill) {
        // One texture shared by all pool waters. While it is missing, each plan draw tries to load
        // it again.
        static ResourceRef white;
        if (!white.Get())
            white.Reset(static_cast<Resource*>(TheDesignHost().LoadTexture(kPoolWaterPlanTexture, 4)));
        // Without a device, or with another kind of shader in that slot, the fill is skipped and
        // the edit outline can still be drawn.
        auto* shapes = g_Device ? dynamic_cast<PlanShapeShader*>(g_Device->GetShader(PlanShapeShader::kSlot)) : nullptr;
        if (shapes) {
            const Texture* texture = static_cast<const Texture*>(white.Get());
            if (!texture || !texture->view)
                texture = DefaultTextures::Get(DefaultTextures::kWhite);
            shapes->AddShape(*planFill, texture ? texture->view : nullptr, PlanFillColour(), kIdentityMatrix,
                             context->eye.y - waterElevation, 1);
        }
    }
    if (context->viewKind == 0 && ShowsEditOverlay())
        m_outline.DrawPlan(IsSelected() && ShapeViewState::Current().editPoints, IsSelected(),
                           HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

// ---- Picking and moving ----

bool PoolWater::AcceptsPick(const PickQuery& query) const { return (query.Flags & 8u) != 0 || query.Mode == 1; }

// Two separate tests share the box check: mode 1 picks the outline, flag 8 picks the surface, and
// a query with both gets both.
void PoolWater::IntersectRay(PickQuery& query)
{
    if (Box3IsEmpty(bounds) || !RayIntersectBox(bounds, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return;
    if (query.Mode == 1)
        m_outline.PickOutline(query, this);
    if ((query.Flags & 8u) == 0)
        return;
    const float rise = query.End.y - query.Start.y;
    // A level ray does not cross the water plane at a single point, and the division below needs a
    // rise other than zero.
    if (rise == 0.0f || !std::isfinite(rise))
        return;
    // The fraction of the ray at which it meets the level: from y 100 down to -100 with water at
    // 20 it is -80 / -200 = 0.4. Outside 0 to 1 the crossing is not on the ray.
    const float t = (waterElevation - query.Start.y) / rise;
    if (!(t >= 0.0f && t <= 1.0f) || !m_outline.poly.closed)
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    if (!PointInPolygonXZ(m_outline.poly.points, Vec2{hit.x, hit.z}))
        return;
    // The water fields are filled only if the query took this hit. The element is borrowed from
    // the list, so the pointer does not outlive the next Rebuild that clears it.
    if (PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), -1, 0) &&
        !water.elements.empty()) {
        query.HitWater = water.elements.front().get();
        query.HitSub = 5;
    }
}

Vec3 PoolWater::GetMovePivot() const
{
    if (Box3IsEmpty(bounds))
        return {0, elevation, 0};
    // The height is the stored elevation, not waterElevation, because Translate writes position.y
    // plus the offset straight back into elevation.
    return {(bounds.minX + bounds.maxX) * 0.5f, elevation, (bounds.minZ + bounds.maxZ) * 0.5f};
}

void PoolWater::Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // The position's x and z are left out because nothing below uses them.
    for (float v : {position.y, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    if (heightOnly) {
        elevation = std::clamp(position.y + offset.y, -kMaxElevation, kMaxElevation);
        // Snapping pulls heights less than 6 from zero onto it: 3 moved by 2 gives 5 and ends at
        // 0, while 3 moved by 4 stays at 7.
        if (snap && std::fabs(elevation) < 6.0f)
            elevation = 0.0f;
        SetTransform(reference);
        return;
    }
    if (offset.x != 0.0f || offset.y != 0.0f || offset.z != 0.0f) {
        Mat4 matrix = reference;
        Mat4Translate(matrix, offset.x, offset.y, offset.z);
        SetTransform(matrix);
    }
}

void PoolWater::SetTransform(const Mat4& matrix)
{
    m_outline.transform = matrix;
    MarkChanged(1);
}

void PoolWater::AddToMaterialList()
{
    const std::vector<Vec3>& samples = m_outline.poly.points;
    const float area = samples.size() >= 3 ? std::fabs(PolygonAreaXZ(samples)) : 0.0f;
    // The final argument closes the loop, so the side from the last sample back to the first is
    // counted.
    const float perimeter = samples.empty() ? 0.0f : PolylineLength(samples.data(), int(samples.size()), true);
    DesignHost& host = TheDesignHost();
    host.AddMaterialListRow(6525, 9997, {}, area, kValueArea, 6072);
    host.AddMaterialListRow(6525, 9997, {}, perimeter, kValueLength, 6093);
}
