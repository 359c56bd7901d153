/*
 * Holds a region outline laid flat over other objects in a design, with a surface look, an
 * optional border and a height limit. Property edits and loading write the fields and mark the
 * accent changed; a rebuild then samples the outline at height 0, probes the objects below it for
 * the highest top, and lays the outline again at that height. Area, drawing, picking and border
 * cutting all read OutlinePolys, where entry 0 is the outer boundary and later entries are holes.
 * Hosts are kept as handles and looked up again at each use, and a host is told to drop the accent
 * before its handle is forgotten.
 */
#include "hardscape/regions/Accent.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/regions/AccentLinks.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/shaders/MeshItem.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapePickDistance.h"
#include "shape/ShapeViewState.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PolyOffset.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>

namespace {

// Row kinds handed to Prop. The values are written out by hand, so a new name must not shift the
// existing numbers.
enum AccentRowType { kAccentTitle = 0, kAccentGroup = 1, kAccentStatic = 2, kAccentToggle = 11,
                     kAccentCurveType = 23, kAccentShapeOptions = 25 };
constexpr int kAccentLengthUnits = 1;

// The first text is a pattern with a place for the second, so both ids must name entries in the
// string table.
std::wstring AccentFill(int id, int argumentId)
{
    return FormatWithText(StringTable::Text(uint32_t(id)), StringTable::Text(uint32_t(argumentId)));
}

// A typed or stored number; one that is not finite is refused, so it never reaches a ray or a
// band width.
bool AccentNumber(const std::wstring& text, float& out)
{
    // Text with no leading number reads as 0 and is accepted, while "nan", "inf" and values too
    // large for a float are refused. On refusal out is not written, so a caller that passes a
    // preset variable keeps its preset.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

std::wstring AccentFloatText(float v)
{
    wchar_t buffer[64];
    // The longest float has 39 digits before the point; with a sign, the point, six decimals and
    // the terminator that makes 48 characters, so 64 is enough.
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// Designs keep the colour with red and blue exchanged.
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

Scene* AccentScene()
{
    return TheDesignHost().OpenDesign();
}

// The open design's terrain comes first and the current one stands in when there is no design or
// it has no terrain. The result can still be null, which callers test for.
Terrain* AccentTerrain()
{
    if (Scene* scene = AccentScene())
        if (Terrain* terrain = scene->GetTerrain())
            return terrain;
    return Terrain::Current;
}

float GroundHeightAt(const Terrain* terrain, float x, float z)
{
    if (!terrain)
        return 0.0f;
    // Converts plan units to grid cells. The cell is found with floor because a plain cast rounds
    // toward zero: a grid position of -0.5 belongs to cell -1, not cell 0. Without terrain the
    // ground counts as height 0.
    const float gx = x * Terrain::CellsPerUnitX, gz = z * Terrain::CellsPerUnitZ;
    return terrain->GetHeightInCell(int(std::floor(gx)), int(std::floor(gz)), gx, gz);
}

// Heights are ignored, and boxes that merely touch along an edge count as overlapping.
bool OverlapsPlan(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ;
}

bool HasTriangles(const Mesh& mesh) { return mesh.indices.size() >= 3 && !mesh.Vertices().empty(); }

} // namespace

// ---- Class defaults ----

PropList& Accent::DefaultProps()
{
    // One table shared by the whole class, created on first use and filled by InitDefaultProps.
    static PropList table;
    return table;
}

void Accent::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the work was done before, so repeated calls cost nothing and keep the
    // existing rows.
    if (!table.empty())
        return;
    // The accent's own title goes in first. The base class must fill its table before the loop
    // below copies from it, and its title rows are skipped so they cannot replace or join this
    // one.
    table.Set(Prop(11, AccentFill(6438, 6461), kAccentTitle, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kAccentTitle)
            table.Set(row);
    table.Set(Prop(12, StringTable::Text(6227), kAccentGroup, L"1", kClassName, {}, 0, 0));
    ViewMaterial::AddDefaultProps(kMaterialBase, kDefaultTexture, kMaterialFolders, StringTable::Text(6321),
                                  StringTable::Text(9172), table, kClassId, nullptr, nullptr, 72);
    table.Set(Prop(35, StringTable::Text(6229), kAccentGroup, L"1", kClassName, {}, 0, 0));
    // The ids 36 to 39 and 42 are the contract between this table, GetProps, SetProperty and
    // GetProperty, and TakeDefaults reads 36 to 39 from it. Changing an id here means changing it
    // in all of them.
    table.Set(Prop::MakeFloat(36, kAccentLengthUnits, 600, 1, -3600, 3600, StringTable::Text(9182), 0, 600));
    table.Set(Prop::MakeChoice(37, 0, StringTable::Text(9179)));
    table.Set(Prop::MakeFloat(38, kAccentLengthUnits, 0.5f, 1, 0.1f, 4, StringTable::Text(9181)));
    table.Set(Prop::MakeColor(39, 0xFF000000u, StringTable::Text(9180)));
    table.Set(Prop(40, StringTable::Text(6286), kAccentToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(41, {}, kAccentShapeOptions, {}, {}, {}, 0, 0));
    table.Set(Prop::MakeTyped(42, 0, kAccentCurveType, StringTable::Text(6121), {}));
    RegisterDefaultProps(kClassId, table);
}

void Accent::InsertAfter(PropList& rows, int afterId, const Prop& row)
{
    // The list is copied, extended and filled again, since the row has to land in the middle. With
    // ids 11, 12, 35 and afterId 12, the new row goes between 12 and 35; an afterId that is not
    // found puts it at the end.
    std::vector<Prop> ordered(rows.begin(), rows.end());
    auto at = std::find_if(ordered.begin(), ordered.end(), [&](const Prop& p) { return p.id == afterId; });
    ordered.insert(at == ordered.end() ? at : at + 1, row);
    rows.clear();
    for (const Prop& p : ordered)
        rows.Set(p);
}

// ---- Life ----

Accent::Accent(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(0x40000, false);
    SetStateBits(0x4000 | 0x4 | 0x2, true);
    material.SetBaseId(kMaterialBase);
    material.HasTransparency = false;
    material.HasLineStyle = false;
    material.PlanTransp = 0;
    // The 3D look and the plan look start out with the same texture, folders and titles. The UV
    // transform is updated after the texture is set, because it follows from it.
    for (ObjectMaterial* m : {&material.material3D, &material.planMaterial}) {
        m->classId = kClassId;
        m->folderList = kMaterialFolders;
        m->label = StringTable::Text(6321);
        m->browserTitle = StringTable::Text(9172);
        m->SetFromText(kDefaultTexture);
        m->UpdateUVTransform();
    }
    material.material3D.RowFlags = 3;
    material.planMaterial.RowFlags = 1;
    material.GetPlanTexture();
}

Accent::~Accent()
{
    // Drops the handles without telling the hosts; that is done by OnRemoved through
    // DetachFromHosts.
    Hosts.clear();
    OutlinePolys.DeleteAll();
    OwnMeshes.DeleteAll();
}

void Accent::OnRemoved()
{
    // Comes first, while Hosts still lists the objects that have to let go of this accent.
    DetachFromHosts();
    SetStateBits(StateInList, false);
    Object::OnRemoved();
}

void Accent::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void Accent::AssignRenderPriority()
{
    // With no open design the priority stays as it was.
    if (Scene* scene = AccentScene())
        RenderPriority = scene->GetObjectList().NextRenderPriority(kRenderClass);
}

void Accent::TakeDefaults(const PropList& defaults)
{
    // Unlike SetProperty, this leaves no field at its earlier value: a missing row, or a number
    // that is not finite, gives 0, a missing border choice gives no border, and a missing colour
    // gives 0xFFFFFFFF.
    material.ApplyProps(defaults);
    float v = 0.0f;
    MaxElev = defaults.Find(36) && AccentNumber(defaults.ValueOf(36), v) ? v : 0.0f;
    AddBorder = defaults.Find(37) && std::wcstol(defaults.ValueOf(37).c_str(), nullptr, 10) > 0;
    // Colours travel through property text as unsigned decimal, so 0xFF000000 is written
    // 4278190080.
    BorderColor = defaults.Find(39) ? uint32_t(std::wcstoul(defaults.ValueOf(39).c_str(), nullptr, 10)) : 0xFFFFFFFFu;
    v = 0.0f;
    BorderWidth = defaults.Find(38) && AccentNumber(defaults.ValueOf(38), v) ? v : 0.0f;
}

std::wstring Accent::GetDetailText() const
{
    const std::wstring& path = material.material3D.texture;
    // Either kind of slash ends the folder part: "a\b/c.png" gives "c.png". A path with no slash
    // is returned whole.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

Rect2 Accent::GetViewRect() const
{
    // Starts from the shape's own outline, so the rectangle is right even while OutlinePolys is
    // empty, and then grows to take in the boundary and holes.
    Rect2 rect = OutlineViewRect(m_shape.poly);
    for (const Poly* poly : OutlinePolys)
        if (poly)
            Rect2Union(rect, OutlineViewRect(*poly));
    return rect;
}

// ---- Properties ----

void Accent::GetProps(PropList& props) const
{
    // A list that already has rows is taken to have its title, so a caller can put in a different
    // one first.
    if (props.empty())
        props.Set(Prop(11, AccentFill(6445, 6461), kAccentTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6227), kAccentGroup, L"1", ClassName(), {}, 0, 0));
    material.GetProps(props);
    props.Set(Prop(35, StringTable::Text(6229), kAccentGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeFloat(36, kAccentLengthUnits, MaxElev, 1, -3600, 3600, StringTable::Text(9182), 0, 600));
    props.Set(Prop::MakeChoice(37, AddBorder ? 1 : 0, StringTable::Text(9179)));
    props.Set(Prop::MakeFloat(38, kAccentLengthUnits, BorderWidth, 1, 0.1f, 4, StringTable::Text(9181)));
    props.Set(Prop::MakeColor(39, BorderColor, StringTable::Text(9180)));
    props.Set(Prop(40, StringTable::Text(6286), kAccentToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(41, {}, kAccentShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(42, m_shape.GetCommonPointType(false), kAccentCurveType, StringTable::Text(6121),
                              IsStrip() ? L"1" : L""));
    props.Set(Prop(43, StringTable::Text(1928), kAccentGroup, L"0", ClassName(), {}, 0, 0));
    // Measured anew at each call, so the two rows below follow the current outline. They are for
    // display: SetProperty has no case for 44 or 45.
    float area = 0.0f, perimeter = 0.0f;
    MeasureArea(area, perimeter);
    props.Set(Prop(44, FormatValue(kValueArea, area, 0), kAccentStatic, StringTable::Text(6248), {}, {}, 0, 0));
    props.Set(Prop(45, FormatValue(kValueLength, perimeter, 0), kAccentStatic, StringTable::Text(6358), {}, {}, 0, 0));
}

void Accent::SetProperty(int id, const std::wstring& value)
{
    // The material gets the first chance at an id. When it takes one, the existing meshes are
    // given the new look at once instead of waiting for a rebuild.
    if (material.SetProp(id, value, nullptr)) {
        ApplyMaterialToMeshes();
        MarkChanged(1);
        return;
    }
    float number = 0.0f;
    switch (id) {
    case 36:
        // A refused number leaves both the field and the changed mark alone.
        if (!AccentNumber(value, number))
            return;
        MaxElev = number;
        break;
    case 37: AddBorder = std::wcstol(value.c_str(), nullptr, 10) > 0; break;
    case 38:
        if (!AccentNumber(value, number))
            return;
        BorderWidth = number;
        break;
    case 39: BorderColor = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    case 42:
        // The shape parses the value itself; when it reports no success the accent is not marked
        // changed.
        if (!m_shape.SetCurveTypeProperty(value, nullptr, false))
            return;
        break;
    default: return;
    }
    // Reached just when a case above accepted its value; unknown ids and refused values have
    // returned already.
    MarkChanged(1);
}

void Accent::GetProperty(int id, std::wstring& value) const
{
    // Same order as SetProperty, material first, so an id is read from the place it was written
    // to. An id unknown to both has no case here that writes a value.
    if (material.GetProp(id, value, nullptr))
        return;
    switch (id) {
    case 36: value = AccentFloatText(MaxElev); return;
    case 37: value = std::to_wstring(AddBorder ? 1 : 0); return;
    case 38: value = AccentFloatText(BorderWidth); return;
    case 39: value = std::to_wstring(BorderColor); return;
    case 42: {
        std::vector<PointTypeRecord> records;
        m_shape.GetCurveTypeProperty(false, value, records);
        return;
    }
    default: return;
    }
}

// ---- Design file ----

void Accent::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteUnsigned(L"RenderPriority", RenderPriority);
    stream.WriteValue(L"MaxElev", FloatToText(MaxElev, 0));
    stream.WriteInt(L"AddBorder", AddBorder ? 1 : 0);
    // The exchange undoes itself, so Load calls the same function: 0xFF112233 is stored as
    // 0xFF332211 and comes back as 0xFF112233. The top byte and the green byte stay in place.
    stream.WriteUnsigned(L"BorderColor", SwapRedBlue(BorderColor));
    stream.WriteValue(L"BorderWidth", FloatToText(BorderWidth, 0));
    material.Save(stream);
    m_shape.Save(stream);
}

void Accent::Load(PersistStream& stream)
{
    Object::Load(stream);
    // Read through a local that starts at 0, so an accent loaded over existing state does not
    // carry its former priority along.
    uint32_t priority = 0;
    stream.ReadUnsigned(L"RenderPriority", priority);
    RenderPriority = priority;
    // A missing number reads as 0; one that is not finite keeps the value the accent has.
    auto readNumber = [&](const wchar_t* key, float& field) {
        float v = 0.0f;
        if (!stream.ReadFloat(key, v))
            field = 0.0f;
        else if (std::isfinite(v))
            field = v;
    };
    readNumber(L"MaxElev", MaxElev);
    int32_t flag = 0;
    // A missing flag means no border.
    AddBorder = stream.ReadInt(L"AddBorder", flag) && flag > 0;
    uint32_t colour = 0;
    stream.ReadUnsigned(L"BorderColor", colour);
    BorderColor = SwapRedBlue(colour);
    readNumber(L"BorderWidth", BorderWidth);
    material.Load(stream);
    m_shape.Load(stream);
    // The low 24 bits keep the saved order among accents, while the top byte is cleared before
    // kRenderClass is merged in, so the class comes from the code and not from the file.
    RenderPriority = (RenderPriority & 0x00FFFFFFu) | kRenderClass;
    MarkChanged(1);
}

// ---- Rebuild ----

void Accent::Rebuild()
{
    SelfIntersecting = false;
    // An outline too detailed to lay a surface in is kept as drawn, without the samples every
    // 24 inches or the hosts under it: those alone took seconds over a million sides.
    std::vector<std::vector<Vec3>> drawn;
    // Just the drawn positions are collected, curve by curve, which is cheap next to the sampling
    // that the check may spare.
    for (const Curve* curve : m_shape.curves) {
        if (!curve)
            continue;
        std::vector<Vec3>& points = drawn.emplace_back();
        points.reserve(curve->points.size());
        for (const CurvePoint& p : curve->points)
            points.push_back(p.position);
    }
    if (RefuseOutlineDetail(drawn, m_detailTold)) {
        m_shape.Rebuild(0, 0.0f);
        return;
    }
    constexpr float kSpacing = 24.0f;
    // FindHosts probes at the points this call produces, so the outline has to be sampled before
    // hosts can be sought. The height is not known yet, hence 0.
    m_shape.Rebuild(0, 0.0f, kSpacing);
    FindHosts();
    // On hosts at the height sampled first the outline is already where it lies.
    if (HostTop != 0.0f)
        m_shape.Rebuild(0, HostTop, kSpacing);
}

void Accent::MeasureArea(float& area, float& perimeter) const
{
    area = 0.0f;
    perimeter = 0.0f;
    // Holes reduce the area but add to the perimeter, since their edges are edges of the surface
    // too. A boundary of 10000 with a hole of 400 gives 9600.
    for (int i = 0; i < OutlinePolys.Count(); ++i) {
        Poly* poly = OutlinePolys[i];
        if (!poly)
            continue;
        const float a = PolygonAreaXZ(poly->points);
        area += i == 0 ? a : -a;
        perimeter += poly->GetLength();
    }
    // Holes that together outweigh the boundary would give a negative area; it is reported as 0.
    area = std::max(area, 0.0f);
}

// ---- Material ----

void Accent::ApplyMaterialToMeshes()
{
    for (const ObjectHandle& handle : Hosts) {
        // A handle whose object no longer exists gives null and is skipped.
        Object* host = FromHandle(handle);
        if (!host)
            continue;
        std::vector<AccentLink*> links;
        host->FindAccentLinks(this, links);
        for (AccentLink* link : links)
            for (ModelMesh* mesh : link->meshes)
                if (mesh && mesh->material.type == kSurfaceType)
                    mesh->material.SetTexture(material.material3D, -1);
    }
    for (ModelMesh* mesh : OwnMeshes)
        if (mesh)
            mesh->material.SetTexture(material.material3D, -1);
}

void Accent::AddToMaterialList()
{
    // An accent without meshes of its own adds no row.
    if (OwnMeshes.Empty())
        return;
    float area = 0.0f, perimeter = 0.0f;
    MeasureArea(area, perimeter);
    TheDesignHost().AddMaterialListRow(6066, 9187, GetTextureDisplayName(material.material3D.texture), area, 9, 0);
}

// ---- Drawing ----

void Accent::Draw()
{
    // Drawn before the edges and control points, so these come out on top. Views of another kind
    // get the meshes and nothing more.
    DrawMeshesInPlan(OwnMeshes, nullptr, 0.0f);
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0)
        return;
    if (IsMarkedInPlan(context->purpose)) {
        // An outline that crosses itself is marked by a different edge colour.
        const uint32_t colour = SelfIntersecting ? 0xFF0000FFu : 0xFFFFFFFFu;
        for (const Poly* poly : OutlinePolys)
            if (poly)
                poly->DrawPlanEdges(HasState(StateHighlighted) ? 1 : 0, colour, 1.0f);
    }
    const bool editPoints = ShapeViewState::Current().editPoints;
    if (IsSelected() && editPoints)
        m_shape.DrawControlPoints();
    // The edge lengths every selected outline shows; its edges are drawn above, in their colour.
    if (IsSelected() && DesignSettings().AutoDim && (m_shape.alwaysShowLengths || editPoints))
        m_shape.DrawPlanOutline();
}

void Accent::DrawMeshesInPlan(const OwnedPtrList<ModelMesh>& meshes, const ViewMaterial* hostMaterial,
                              float depthOffset)
{
    // Tested here and not in Draw, so it also covers meshes that a host passes in for this accent.
    if (HasState(StateHidden))
        return;
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    if (context->viewKind != 0) {
        for (const ModelMesh* mesh : meshes)
            if (mesh)
                mesh->Draw(this, nullptr, nullptr, kIdentityMatrix, kNone);
        return;
    }
    // A host's accents are ordered by their height below the eye, just above the host's own top
    // (which sorts the same way); the accent's own meshes sort as every mesh does.
    const float depth = depthOffset != 0.0f ? context->eye.y - depthOffset : kAutoSortKey;
    // The host's transparency is a percentage and counts only while the host uses its custom plan
    // look: 25 gives an opacity of 0.75.
    const float opacity =
        hostMaterial && hostMaterial->CustomView ? (100.0f - hostMaterial->PlanTransp) / 100.0f : 1.0f;
    for (const ModelMesh* mesh : meshes) {
        if (!mesh)
            continue;
        const bool planLook = material.CustomView && mesh->material.type != kBorderType;
        // A throwaway mesh borrows the geometry and carries a copy of the material, so the plan
        // look never reaches the stored mesh. The borrowed pointer is cleared after drawing,
        // before this object is destroyed.
        ModelMesh planned;
        planned.sharesGeometry = true;
        planned.data = mesh->data;
        planned.material = mesh->material;
        const ObjectMaterial& look = planLook ? material.planMaterial : material.material3D;
        planned.material.SetTexture(look, -1);
        // Runs after SetTexture, putting the border's own colour back over whatever the look
        // brought with it.
        if (mesh->material.type == kBorderType)
            planned.material.SetColor(mesh->material.GetColor()[0], mesh->material.GetColor()[1],
                                      mesh->material.GetColor()[2], mesh->material.GetColor()[3]);
        // Set last so that neither call above can overwrite it. The two factors multiply: 0.75
        // from the host and 0.5 from the mesh give 0.375.
        planned.material.SetAlpha(opacity * mesh->material.GetColor()[3]);
        planned.Draw(this, nullptr, nullptr, kIdentityMatrix, depth);
        planned.data = nullptr;
    }
}

void Accent::DrawGrassBlocker()
{
    for (const ModelMesh* mesh : OwnMeshes)
        if (mesh)
            mesh->DrawGrassBlocker(kIdentityMatrix, true);
}

// ---- Picking ----

bool Accent::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

// Works in three steps: find where the ray meets the ground, record hits near an outline edge,
// then decide whether the ray passes through the surface itself. If no ground point is found the
// method ends there, before the edges are tried.
void Accent::IntersectRay(PickQuery& query)
{
    Vec3 ground{0, 0, 0};
    bool haveGround = false;
    if (Terrain* terrain = AccentTerrain()) {
        PickQuery probe;
        PickQuery::Init(probe, query.Start, query.End, 0x10000);
        // The terrain is searched only under the accent's bounds, and through a separate query, so
        // that a terrain hit does not end up in the caller's result.
        terrain->IntersectRayInRect(probe, Rect2{Bounds.minX, Bounds.minZ, Bounds.maxX, Bounds.maxZ});
        if (probe.Hit && probe.HitObject == terrain) {
            ground = probe.HitPoint;
            haveGround = true;
        }
    }
    if (!haveGround) {
        // Without a terrain hit the plane at height 0 serves as ground. A ray from y 100 to y -100
        // has dy -200 and t 0.5, its midpoint. A level ray never meets the plane, and t outside 0
        // to 1 lies beyond the ray's ends.
        const float dy = query.End.y - query.Start.y;
        if (std::fabs(dy) < 1e-9f)
            return;
        const float t = -query.Start.y / dy;
        if (t < 0.0f || t > 1.0f)
            return;
        ground = query.Start + (query.End - query.Start) * t;
    }
    for (const Poly* poly : OutlinePolys) {
        if (!poly)
            continue;
        Vec3 hit;
        int index = -1;
        // A distance of kNone or more means no edge was close enough.
        if (PickOutlineDistance(*poly, query, hit, index) >= kNone)
            continue;
        PickQuery::RecordHit(query, this, hit, {0, 1, 0}, Length(hit - query.Start), 0, 0);
    }
    // The boundary adds 1 and a hole takes 1 away. A ray through the boundary alone leaves 1; one
    // that also goes through a hole leaves 0 and picks nothing, so objects seen through the hole
    // stay pickable.
    int inside = 0;
    for (int i = 0; i < OutlinePolys.Count(); ++i) {
        const Poly* poly = OutlinePolys[i];
        if (!poly || poly->points.size() < 3)
            continue;
        Vec3 hit;
        if (RayIntersectTriangleFan(query.Start, query.Dir, query.Length, nullptr, poly->points.data(),
                                    int(poly->points.size()), &hit, 0.01f))
            inside += i == 0 ? 1 : -1;
    }
    // The recorded point is the one on the ground, not the one on the outline's plane, and the
    // distance is measured to match.
    if (inside == 1)
        PickQuery::RecordHit(query, this, ground, {0, 1, 0}, Length(ground - query.Start), -1, 0);
}

// ---- Hosts ----

void Accent::DetachFromHosts()
{
    // Each host that still exists is told first, since clearing the list loses the way to reach
    // it. The accent's own meshes go too, so afterwards it has neither hosts nor a surface of its
    // own.
    for (const ObjectHandle& handle : Hosts)
        if (Object* host = FromHandle(handle))
            host->RemoveAccent(this);
    Hosts.clear();
    OwnMeshes.DeleteAll();
}

// Two passes over the outline points. The first finds the highest top any candidate offers and
// stores it in HostTop; the second keeps the candidates that lie close to that height at one point
// or more. Rebuild reads HostTop right after this call.
void Accent::FindHosts()
{
    const Box3 plan = m_shape.poly.GetBounds();
    Scene* scene = AccentScene();
    const Terrain* terrain = AccentTerrain();
    std::vector<Object*> candidates;
    std::vector<Object*> hosts;
    if (scene && !Box3IsEmpty(plan)) {
        ObjectList& list = scene->GetObjectList();
        // Held while the object list is walked.
        ObjectListLock lock(&list);
        for (Object* o : list.UpdateOrder())
            if (o && o != this && o->HasState(StateDirtiesAccents) && !o->IsEditing() &&
                OverlapsPlan(o->GetBounds3D(), plan))
                candidates.push_back(o);
    }
    const std::vector<Vec3>& points = m_shape.poly.points;
    if (!candidates.empty()) {
        // Stands for "nothing found yet"; any real height is larger.
        float top = -kNone;
        std::vector<uint8_t> gave(candidates.size(), 0);
        PickQuery query;
        for (const Vec3& p : points) {
            // The probe starts MaxElev above the ground, which is what makes it a height limit.
            // With ground at 10 and MaxElev at 120 it starts at 130, so a surface at 200 is above
            // the start and is not met.
            const float g = GroundHeightAt(terrain, p.x, p.z);
            PickQuery::Init(query, {p.x, g + MaxElev, p.z}, {p.x, g - 7200.0f, p.z}, 0x7fff0000u, nullptr, nullptr,
                            nullptr, 2);
            for (size_t k = 0; k < candidates.size(); ++k) {
                Object* c = candidates[k];
                float height = 0.0f;
                if (c->IsTerrain()) {
                    height = g;
                } else {
                    // One query serves all candidates at a point. Without this reset a hit on one
                    // object would also count for the next, and its distance could hide a farther
                    // hit.
                    query.HitDist = kNone;
                    query.HitObject = nullptr;
                    query.Hit = false;
                    c->IntersectRay(query);
                    if (!query.Hit)
                        continue;
                    height = query.HitPoint.y;
                }
                top = std::max(top, height);
                gave[k] = 1;
            }
        }
        // Candidates none of which lies under the outline leave the height where it was: a
        // height of "none" would sink the outline and the bounds millions of inches deep.
        if (top > -kNone) {
            HostTop = top;
            std::vector<uint8_t> stays(candidates.size(), 0);
            for (const Vec3& p : points) {
                for (size_t k = 0; k < candidates.size(); ++k) {
                    // One matching point is enough, so a candidate that has qualified is not
                    // probed again, and one that gave no height in the first pass is not probed at
                    // all.
                    if (!gave[k] || stays[k])
                        continue;
                    Object* c = candidates[k];
                    if (c->IsTerrain()) {
                        const float g = GroundHeightAt(terrain, p.x, p.z);
                        // The same window as the ray below covers, from 12 under the top to 1 over
                        // it. For a top of 100, ground at 90 qualifies and ground at 80 does not.
                        stays[k] = g >= HostTop - 12.0f && g <= HostTop + 1.0f;
                        continue;
                    }
                    PickQuery::Init(query, {p.x, HostTop + 1.0f, p.z}, {p.x, HostTop - 12.0f, p.z}, 0x7fff0000u,
                                    nullptr, nullptr, nullptr, 2);
                    c->IntersectRay(query);
                    stays[k] = query.Hit;
                }
            }
            for (size_t k = 0; k < candidates.size(); ++k)
                if (stays[k])
                    hosts.push_back(candidates[k]);
            // Terrain counts as a host only when it is the only one; next to any other object it
            // is dropped.
            if (hosts.size() > 1)
                hosts.erase(std::remove_if(hosts.begin(), hosts.end(), [](Object* o) { return o->IsTerrain(); }),
                            hosts.end());
        }
    }
    // During editing HostTop follows the outline, but the host list and the meshes stay untouched
    // until editing ends.
    if (IsEditing())
        return;
    // The old hosts have to release the accent before their handles are replaced. This also runs
    // when no host was found, which leaves the list empty.
    DetachFromHosts();
    for (Object* host : hosts)
        Hosts.push_back(host->Handle());
}

// Divides surface along the offset outlines: what lies in the band goes to border, and surface is
// replaced by the remainder. Triangles are added to border without clearing it first.
void Accent::SplitBorder(Mesh& surface, Mesh& border)
{
    // The width is held to at least 0.1, so the offset never collapses onto the outline itself.
    const float w = std::max(GetBorderWidth(), 0.1f);
    std::vector<std::unique_ptr<OutlineBsp>> trees;
    for (int i = 0; i < OutlinePolys.Count(); ++i) {
        const Poly* poly = OutlinePolys[i];
        if (!poly || poly->points.size() < 3)
            continue;
        // The band lies inside the accent: the outer boundary shrinks, the holes grow. Which
        // sign does that depends on the outline's turn, so the area decides.
        const float before = PolygonAreaXZ(poly->points);
        std::vector<Vec3> offset;
        // For a 100 by 100 boundary and a width of 5, the inward offset has an area of 8100, less
        // than 10000, and is accepted; the outward one is larger and is passed over. A hole is
        // accepted when it does not shrink. If neither sign fits, the second result is used.
        for (float sign : {-1.0f, 1.0f}) {
            PolyOffset offsetter(32.0);
            offsetter.Compute(poly->points, sign * w, true);
            offsetter.GetResult(offset);
            const float after = PolygonAreaXZ(offset);
            if ((i == 0) == (after < before))
                break;
        }
        auto tree = std::make_unique<OutlineBsp>();
        tree->BuildFrom3D(offset, -3600.0f, 3600.0f, i != 0, 0.05f);
        trees.push_back(std::move(tree));
    }
    // With no usable outline or no triangles, both meshes are left as they came.
    if (trees.empty() || !HasTriangles(surface))
        return;
    const std::vector<MeshVertex>& v = surface.Vertices();
    std::vector<std::vector<MeshVertex>> play;
    // Vertices are copied out, so the pieces do not depend on surface later. Leftover indices that
    // do not fill a triangle are ignored: 8 indices give 2 triangles.
    for (size_t t = 0; t + 2 < surface.indices.size(); t += 3)
        play.push_back({v[surface.indices[t]], v[surface.indices[t + 1]], v[surface.indices[t + 2]]});
    std::vector<std::vector<MeshVertex>> band;
    // Each tree cuts just what the trees before it left over, while band gathers from all of them.
    // A piece already in the band is therefore not cut or added a second time where two bands
    // overlap.
    for (const auto& tree : trees) {
        std::vector<std::vector<MeshVertex>> kept;
        for (const std::vector<MeshVertex>& polygon : play)
            tree->SplitTriangles(polygon, kept, &band, -1);
        play = std::move(kept);
    }
    Mesh rest(surface.weldMode);
    for (const std::vector<MeshVertex>& p : play)
        for (size_t k = 2; k < p.size(); ++k)
            rest.AddTriangle(p[0], p[k - 1], p[k]);
    for (const std::vector<MeshVertex>& p : band)
        for (size_t k = 2; k < p.size(); ++k)
            border.AddTriangle(p[0], p[k - 1], p[k]);
    surface = std::move(rest);
}
