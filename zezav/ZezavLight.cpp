/*
 * Adds a shine to a fixture standing on the photograph: a flat, textured quad, kept in a model of
 * its own beside the fixture that ZezavAccessory handles. Rebuild places the fixture first,
 * because BuildBeam takes scale, position and direction from the placed model and its marker
 * parts. m_lit records whether a quad was built for shining; UpdateFrame compares it with the
 * current settings and marks the light changed when they disagree. Draw uses m_spotlight to choose
 * whether the quad goes under or over the fixture.
 */
#include "zezav/ZezavLight.h"

#include "core/MathConst.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "settings/Settings.h"
#include "zezav/ZezavLightPropDlg.h"
#include "zezav/ZezavToolRows.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {
constexpr int kZlTypeName = 6456; // "Landscape Light"
constexpr int kZlTitleType = 0, kZlGroupType = 1, kZlModelType = 6;
constexpr int kZlMaterialCategory = 6066, kZlMaterialItem = 6087;
constexpr const wchar_t* kZlFolder = L"data\\light\\";
constexpr const wchar_t* kZlWhite = L"data\\default\\default_white.dds";
constexpr const wchar_t* kZlBump = L"data\\default\\default_bump.dds";
constexpr float kZlGamma = 0.45454544f;

std::wstring ZlFormat(const wchar_t* format, double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

// Only infinity and NaN take the fallback; text without a number reads as 0. The clamp keeps the
// conversion to float in range.
float ZlNumber(const std::wstring& text, float fallback)
{
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : fallback;
}

// The lighting rows, the same for the class defaults and a light's own list.
struct ZlLighting
{
    // These starting values are the class defaults, as InitDefaultProps passes an untouched
    // ZlLighting. ListProperties fills the struct by position, so the order of the fields matters:
    // swapping two of the floats would still compile but show their values in each other's rows.
    bool showFixture = true, enableLight = true;
    uint32_t color = 0xFFFFFFFFu;
    float brightness = 60.0f, size = 50.0f, width = 25.0f;
};

// The row ids are the case numbers in GetProperty and SetProperty, so the three have to change
// together.
void ZlLightingRows(PropList& rows, const ZlLighting& light)
{
    rows.Set(Prop(29, StringTable::Text(6526), kZlGroupType, L"1", L"ZezavLight", {}, 0, 0));
    rows.Set(Prop::MakeChoice(30, light.showFixture ? 1 : 0, StringTable::Text(6546)));
    rows.Set(Prop::MakeChoice(31, light.enableLight ? 1 : 0, StringTable::Text(6547)));
    rows.Set(Prop::MakeColor(34, light.color, StringTable::Text(6266)));
    rows.Set(Prop::MakeFloat(35, 0, light.brightness, 0, 4, 100, StringTable::Text(6548)));
    rows.Set(Prop::MakeFloat(32, 0, light.size, 0, 1, 100, StringTable::Text(6549)));
    rows.Set(Prop::MakeFloat(ZezavLight::kSpotWidthRow, 0, light.width, 0, 1, 100, StringTable::Text(6545)));
}

Prop ZlModelRow(const std::wstring& path, int classId, int menuCode)
{
    return Prop(13, path, kZlModelType, StringTable::Text(6329), kZlFolder, StringTable::Text(5319), classId, menuCode);
}

// Ignores case. The length test comes first, so a name shorter than the prefix never matches.
bool ZlStartsWith(const std::wstring& name, const wchar_t* prefix)
{
    const size_t n = std::wcslen(prefix);
    return name.size() >= n && CompareNoCase(name.substr(0, n), prefix) == 0;
}
} // namespace

ZezavLight::ZezavLight(const ObjectHandle& handle) : ZezavAccessory(handle)
{
    m_beam.Reset(TheDesignHost().CreateModel(L"lightbeam"));
}

ZezavLight::~ZezavLight() { m_beam.Reset(); }

Model* ZezavLight::GetBeamModel() const { return static_cast<Model*>(m_beam.Get()); }

// ---- Class defaults ----

PropList& ZezavLight::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavLight::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A table that already has rows is kept, so Setup can call this for each new light without
    // losing changed defaults.
    if (!table.empty())
        return;
    table.Set(Prop(28, LoadStringWithArg(6438, kZlTypeName), kZlTitleType, {}, {}, {}, 0, 0));
    AppendDefaultRows(table, true);
    table.Set(ZlModelRow(kDefaultModel, kClassId, 0));
    ZlLightingRows(table, ZlLighting{});
    RegisterDefaultProps(kClassId, table);
}

// ---- Document ----

void ZezavLight::Save(PersistStream& stream)
{
    stream.WriteInt(L"FileVersion", kFileVersion);
    stream.WriteInt(L"ShowFixture", ShowFixture ? 1 : 0);
    stream.WriteInt(L"EnableLight", EnableLight ? 1 : 0);
    stream.WriteFloat(L"SpotWidth", SpotWidth);
    stream.WriteFloat(L"LightSize", LightSize);
    stream.WriteUnsigned(L"LightColor", LightColor);
    stream.WriteFloat(L"Brightness", Brightness);
    ZezavAccessory::Save(stream);
}

void ZezavLight::Load(PersistStream& stream)
{
    // A stream without a version counts as version 0 and is read as an old one.
    int32_t version = 0, value = 0;
    stream.ReadInt(L"FileVersion", version);
    // A missing key leaves the switch off, and the same holds for EnableLight.
    ShowFixture = stream.ReadInt(L"ShowFixture", value) && value > 0;
    EnableLight = stream.ReadInt(L"EnableLight", value) && value > 0;
    // A missing, infinite or NaN number becomes 0, and the rest are held to a million either way,
    // so later sums stay finite.
    auto number = [&stream](const wchar_t* key) {
        float v = 0.0f;
        return stream.ReadFloat(key, v) && std::isfinite(v) ? std::clamp(v, -1e6f, 1e6f) : 0.0f;
    };
    SpotWidth = number(L"SpotWidth");
    LightSize = number(L"LightSize");
    // Cleared first so that a stream without the key does not leave the light with its previous
    // colour.
    LightColor = 0;
    stream.ReadUnsigned(L"LightColor", LightColor);
    // Versions below kFileVersion keep the brightness under the key "Wattage"; the number itself
    // is taken over unchanged.
    Brightness = number(version < kFileVersion ? L"Wattage" : L"Brightness");
    ZezavAccessory::Load(stream);
}

// ---- Properties ----

void ZezavLight::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(28, LoadStringWithArg(6445, kZlTypeName), kZlTitleType, {}, {}, {}, 0, 0));
    PropList own;
    // This placeholder keeps the list from being empty while the base class adds its rows. The
    // loop below drops it again by its id.
    own.Set(Prop(11, {}, kZlTitleType, {}, {}, {}, 0, 0));
    ZezavAccessory::ListProperties(own);
    for (const Prop& row : own) {
        // Rows 24 to 27 of the base class are not offered for a light. Row 13 is replaced below by
        // the light's own model row.
        if (row.id == 11 || (row.id >= 24 && row.id <= 27))
            continue;
        rows.Set(row.id == 13 ? ZlModelRow(GetModelPath(), ClassId(), kMaterialsCode) : row);
    }
    ZlLightingRows(rows, {ShowFixture, EnableLight, LightColor, Brightness, LightSize, SpotWidth});
}

void ZezavLight::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 30: value = ZlFormat(L"%d", ShowFixture ? 1 : 0); return;
    case 31: value = ZlFormat(L"%d", EnableLight ? 1 : 0); return;
    case 32: value = ZlFormat(L"%f", LightSize); return;
    case 33: value = ZlFormat(L"%f", SpotWidth); return;
    case 34: value = ZlFormat(L"%u", LightColor); return;
    case 35: value = ZlFormat(L"%f", Brightness); return;
    default: ZezavAccessory::GetProperty(id, value, undo); return;
    }
}

void ZezavLight::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    // Returns without marking a change, because Draw reads the flag itself and nothing that
    // Rebuild makes depends on it.
    case 30: ShowFixture = std::wcstol(value.c_str(), nullptr, 10) > 0; return;
    case 31: EnableLight = std::wcstol(value.c_str(), nullptr, 10) > 0; break;
    case 32: LightSize = ZlNumber(value, LightSize); break;
    case 33: SpotWidth = ZlNumber(value, SpotWidth); break;
    case 34: LightColor = uint32_t(std::wcstoul(value.c_str(), nullptr, 10)); break;
    case 35: Brightness = ZlNumber(value, Brightness); break;
    default: ZezavAccessory::SetProperty(id, value, undo); return;
    }
    MarkChanged(1);
}

std::unique_ptr<PropDlg> ZezavLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavLightPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void ZezavLight::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(kZlMaterialCategory, kZlMaterialItem, GetModel(), 1.0f, 0);
}

// ---- Set-up ----

void ZezavLight::Setup(const Vec3& position)
{
    // The defaults must exist before the rows are read below.
    InitDefaultProps();
    const PropList* rows = &DefaultProps();
    using namespace ZezavToolRows;
    const std::wstring path = Text(rows, 13);
    Shadow = Flag(rows, 16);
    ShowFixture = Flag(rows, 30);
    EnableLight = Flag(rows, 31);
    LightColor = uint32_t(std::wcstoul(Text(rows, 34).c_str(), nullptr, 10));
    Brightness = Number(rows, 35);
    LightSize = Number(rows, 32);
    SpotWidth = Number(rows, 33);
    // The height of the given point is dropped, so a new light starts at y 0.
    Pos = {position.x, 0.0f, position.z};
    Angles = {0, 0, 0};
    Size = {0, 0, 0};
    Aspect = true;
    Persp = 10.0f;
    PerspOffset[1] = 0.0f;
    LoadModel(path);
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
}

void ZezavLight::UpdatePlacement() { ZezavAccessory::UpdatePlacement(); }

// Scales all sides by one factor so that the largest becomes three quarters of itself, counted as
// at least 20 and at most 200. A largest side of 100 gives 75, 400 gives 150 and 10 gives 15. The
// largest extent divides, so it must be above 0.
void ZezavLight::ApplyDefaultSize()
{
    const float m = std::max({extents.x, extents.y, extents.z});
    const float f = 0.75f * std::clamp(m, 20.0f, 200.0f) / m;
    Size = {extents.x * f, extents.y * f, extents.z * f};
}

// ---- Shining ----

bool ZezavLight::ShouldShine() const
{
    const SettingsValues& s = DesignSettings();
    return EnableLight && (s.ZezavTimeOfDay == 1 ? s.ZezavLights1 : s.ZezavLights0);
}

void ZezavLight::UpdateFrame()
{
    if (ShouldShine() != m_lit)
        MarkChanged(1);
}

// Takes the channels from the lowest byte upwards, scales them by brightness and applies the
// gamma. A channel of 255 at brightness 60 gives 0.6 and comes out at about 0.79. Brightness above
// 100 counts as 100. Negative results are raised to 0 before std::pow, which would return NaN for
// them.
void ZezavLight::BeamColor(uint32_t color, float brightness, float rgba[4])
{
    const float k = std::min(std::isfinite(brightness) ? brightness / 100.0f : 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        const float c = std::max(0.0f, float((color >> (8 * i)) & 0xFFu) / 255.0f * k);
        rgba[i] = std::pow(c, kZlGamma);
    }
    rgba[3] = 1.0f;
}

void ZezavLight::BuildBeam()
{
    // The old quad stays in the beam model; clearing m_lit is enough to keep Draw and Rebuild from
    // using it.
    if (!ShouldShine()) {
        m_lit = false;
        return;
    }
    Model* model = GetModel();
    Model* beam = GetBeamModel();
    if (!model || !model->Root() || !beam)
        return;
    // The ratio of placed to modelled width carries the light's size over to the shine. An extent
    // of 40 placed at 30 gives 0.75, so a LightSize of 50 becomes 37.5.
    const float r = Size.x / extents.x;
    float length = r * LightSize, width = r * SpotWidth;
    const float largest = std::max({extents.x, extents.y, extents.z});
    // Makes up for the cap at 200 in ApplyDefaultSize. A fixture of 400 gets the scale 0.375, so a
    // LightSize of 50 would give 18.75; doubling it returns the 37.5 that a fixture of 200 gets.
    if (largest > 200.0f) {
        length *= largest / 200.0f;
        width *= largest / 200.0f;
    }
    // Brings the part matrices up to date before the bounds and the world matrices of the parts
    // are read.
    model->UpdateMatrices();
    const Box3 fixture = model->GetBounds();
    // The starting case, kept when no marker part is found: a glow around the middle of the
    // fixture, or around Pos when the fixture has no bounds.
    Vec3 centre = Box3IsEmpty(fixture) ? Pos : Box3Center(fixture);
    Vec3 direction{0, 1, 0};
    // Reset on each build, so that a light whose model was changed does not keep the old kind of
    // beam.
    m_spotlight = false;
    std::vector<PartPlacement> parts;
    model->Root()->FindByPrefix(L"fx_", parts, kIdentityMatrix, true);
    for (const PartPlacement& placed : parts) {
        const std::wstring& name = placed.part->name;
        // Other parts starting with "fx_" are passed over. The first accepted part that has a mesh
        // with vertices settles the beam and ends the loop.
        if (!ZlStartsWith(name, L"fx_lt_") && !ZlStartsWith(name, L"fx_f_trch"))
            continue;
        std::vector<ModelMesh*> meshes;
        placed.part->CollectMeshes(meshes, false, 0);
        const ModelMesh* mesh = nullptr;
        for (const ModelMesh* m : meshes)
            if (m && m->data && !m->data->vertices.empty()) {
                mesh = m;
                break;
            }
        if (!mesh)
            continue;
        // Only these two full names, in either case, make a spotlight; other accepted names give
        // the round glow.
        m_spotlight = CompareNoCase(name, L"fx_lt_sw") == 0 || CompareNoCase(name, L"fx_lt_sn") == 0;
        const Mat4& world = placed.part->world;
        const MeshData& d = *mesh->data;
        Vec3 sum{0, 0, 0};
        std::vector<Vec3> points(d.vertices.size());
        for (size_t i = 0; i < d.vertices.size(); ++i) {
            points[i] = d.vertices[i].position;
            Mat4TransformPoints(world, &points[i], 1);
            sum = {sum.x + points[i].x, sum.y + points[i].y, sum.z + points[i].z};
        }
        const float n = float(points.size());
        // The beam starts from the average of the marker's vertices in world space.
        centre = {sum.x / n, sum.y / n, sum.z / n};
        // A mesh without a whole triangle has no face to point with: straight up.
        if (d.indices.size() >= 3 && d.indices[0] < points.size() && d.indices[1] < points.size() &&
            d.indices[2] < points.size()) {
            Vec3 a = points[d.indices[0]], b = points[d.indices[1]], c = points[d.indices[2]];
            // A mirrored matrix reverses the winding of the triangle. Swapping two corners keeps
            // the normal from pointing to the opposite side.
            if (Mat4IsMirrored(world))
                std::swap(b, c);
            const Vec3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
            Vec3 normal{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
            const float len = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
            // A triangle without area has no usable normal and leaves the direction straight up.
            if (len > 1e-12f)
                direction = {normal.x / len, normal.y / len, normal.z / len};
        }
        break;
    }
    Vec3 corners[4];
    if (m_spotlight) {
        // The strip begins at the marker and runs its full length along local z, centred on its
        // width. It is then turned about the vertical axis only, so it stays level at the marker's
        // height however steeply the marker points.
        const Vec3 local[4] = {{-width / 2, 0, 0}, {-width / 2, 0, length}, {width / 2, 0, length}, {width / 2, 0, 0}};
        const float turn = HeadingAngle(direction) + kPi / 2;
        Mat4 m = kIdentityMatrix;
        Mat4RotateY(m, turn);
        for (int i = 0; i < 4; ++i) {
            Vec3 p = local[i];
            Mat4TransformPoints(m, &p, 1);
            corners[i] = {centre.x + p.x, centre.y, centre.z + p.z};
        }
    } else {
        // A glow is a level square centred on the marker with LightSize as its side; SpotWidth has
        // no part in it.
        const float h = length / 2;
        corners[0] = {centre.x - h, centre.y, centre.z - h};
        corners[1] = {centre.x - h, centre.y, centre.z + h};
        corners[2] = {centre.x + h, centre.y, centre.z + h};
        corners[3] = {centre.x + h, centre.y, centre.z - h};
    }
    // The corners at the marker, 0 and 3, take the bottom of the picture and the far ones nearly
    // the top. Stopping at 0.01 keeps just clear of the picture's edge.
    const float uv[4][2] = {{0, 1}, {0, 0.01f}, {1, 0.01f}, {1, 1}};
    MeshVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {corners[i], {0, 1, 0}, uv[i][0], uv[i][1]};
    Mesh quad(true);
    quad.AddQuad(v[0], v[1], v[2], v[3]);
    float rgba[4];
    BeamColor(LightColor, Brightness, rgba);
    Texture* picture = TheDesignHost().LoadTexture(m_spotlight ? kSpotPicture : kGlowPicture, kBeamPictureFlags);
    // Without its picture the beam is drawn as a plain quad in the light's colour.
    if (!picture)
        picture = TheDesignHost().LoadTexture(kZlWhite, 0);
    Material material(rgba, picture, 0, kBeamShader, false);
    if (Texture* bump = TheDesignHost().LoadTexture(kZlBump, 0))
        material.SetBumpTexture(bump);
    material.SetColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    material.Cull = 0;
    std::vector<ModelMesh*> meshes;
    quad.Finish(meshes, material);
    if (!beam->Root())
        beam->ResetParts();
    // Removes the quad of the last build, or each rebuild would add another on top.
    beam->Root()->meshes.DeleteAll();
    beam->Root()->AddMeshes(meshes);
    beam->Root()->sortDepth = 0.0f;
    beam->MarkChanged();
    // Set only once the quad is in place, so an early return above never claims a beam that was
    // not built.
    m_lit = true;
}

void ZezavLight::Rebuild()
{
    // Must come before BuildBeam, which reads the placed size and the model's matrices.
    UpdatePlacement();
    BuildBeam();
    Model* model = GetModel();
    m_bounds = model ? model->GetBounds() : kEmptyBox3;
    // m_bounds stays that of the fixture alone, while m_lightBox grows to take in the beam as well
    // when the light is lit.
    m_lightBox = m_bounds;
    if (Model* beam = GetBeamModel(); beam && m_lit) {
        const Box3 b = beam->GetBounds();
        if (!Box3IsEmpty(b)) {
            Box3Extend(m_lightBox, Box3Min(b));
            Box3Extend(m_lightBox, Box3Max(b));
        }
    }
}

// ---- Drawing ----

void ZezavLight::Draw()
{
    QueueDepthClear();
    DrawHighlight();
    Model* beam = GetBeamModel();
    // A spotlight's strip goes under the fixture, while a glow is drawn after it, further down, so
    // that it lies over the lamp.
    if (m_lit && m_spotlight && beam)
        beam->Draw(this);
    if (ShowFixture) {
        const RenderContext* context = RenderContext::Current();
        // The shadow is asked for only in purposes 1 and 2, and only when both the light's own
        // flag and the shadow setting are on.
        const bool finalPurpose = context && (context->purpose == 1 || context->purpose == 2);
        DrawThroughCamera(Shadow && ShadowsOn() && finalPurpose);
    }
    if (m_lit && !m_spotlight && beam)
        beam->Draw(this);
}
