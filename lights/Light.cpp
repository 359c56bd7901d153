/*
 * Places a catalog model as a landscape light and joins it to the LightComponent it carries.
 * Property rows in the component's id range go to the component, the others to Accessory, and
 * ListProperties merges both into one ordered list. Rebuild places the model first and then lets
 * the component look for emitters in it, so the emitters match the settings only after a Rebuild.
 * Load fills the settings from the class defaults before it reads the stream, and converts old
 * fixtures of version 101 or lower. The panel and the placement tool at the end work from the same
 * default table as the class.
 */
#include "lights/Light.h"

#include "core/Angles.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/TextCompare.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "lights/AddLightTool.h"
#include "lights/BuildStripLightBatches.h"
#include "lights/LightPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/SurfaceSnap.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "ui/UICheckbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

enum { kTitleType = 0, kModelType = 6 };
constexpr uint32_t kLightShadowPurpose = 0x2000000;
constexpr uint32_t kPreviewPurpose = 512;
constexpr int kMaterialCategory = 6066, kMaterialItem = 6087; // "Landscaping - Other", "Landscape Light"
constexpr int kAdvancedRow = 17;
constexpr float kDegToRad = 0.017453292f, kRadToDeg = 57.29578f;

// Brings an angle into the range from -180 up to, but not including, 180; a value that is not
// finite becomes 0. The second step is needed because fmod keeps the sign: -190 gives -10, then
// 350, then 170.
float WrapDegrees(float d)
{
    if (!std::isfinite(d))
        return 0;
    d = std::fmod(d + 180.0f, 360.0f);
    if (d < 0)
        d += 360.0f;
    return d - 180.0f;
}

// Text without a leading number, or with one that is not finite, counts as 0, so placement never
// gets a NaN elevation.
float RowNumber(const PropList& table, int id)
{
    const double v = std::wcstod(table.ValueOf(id).c_str(), nullptr);
    return std::isfinite(v) ? float(v) : 0.0f;
}

PropList Without(const PropList& list, int id)
{
    PropList out;
    for (const Prop& row : list)
        if (row.id != id)
            out.Set(row);
    return out;
}

// "data\light\Light174.bfm" gives "Light174": only the last dot ends the name, and a name without
// a dot is kept whole.
std::wstring FileTitle(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// The closing slash stays on, because Load compares the result with kModelFolder, which ends in
// one. A bare file name gives an empty folder.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    const size_t n = std::wcslen(prefix);
    return text.size() >= n && CompareNoCase(text.substr(0, n), prefix) == 0;
}

} // namespace

// ---- Old fixtures ----

bool IsTurnedOldFixture(int n)
{
    // The numbers are those of OldFixtureNumber, so entries above 1000 are garden lights: 1052 is
    // "Garden Light52". Both ends of a range belong to it.
    static const int kSingles[] = {60, 61, 72, 93, 94, 103, 141, 142, 144, 147, 150, 160, 170, 1052, 1053,
                                   1061, 1062, 1072, 1073, 1076, 1077};
    static const int kRanges[][2] = {{65, 70}, {78, 80}, {154, 157}, {162, 164}, {1019, 1021}, {1024, 1028},
                                     {1044, 1046}};
    for (int s : kSingles)
        if (n == s)
            return true;
    for (const auto& r : kRanges)
        if (n >= r[0] && n <= r[1])
            return true;
    return false;
}

bool IsPointedOldFixture(int n)
{
    static const int kSingles[] = {105, 106, 107, 109, 208};
    static const int kRanges[][2] = {{111, 114}, {121, 125}};
    for (int s : kSingles)
        if (n == s)
            return true;
    for (const auto& r : kRanges)
        if (n >= r[0] && n <= r[1])
            return true;
    return false;
}

// "Light174" gives 174 and "Garden Light52" gives 1052; a title without digits in the expected
// place gives 0, which is in neither list. The clamp keeps the later + 1000 and the narrowing to
// int from overflowing.
int OldFixtureNumber(const std::wstring& title)
{
    auto number = [](const std::wstring& text) {
        const long v = std::wcstol(text.c_str(), nullptr, 10);
        return int(std::clamp(v, -100000L, 100000L));
    };
    if (StartsWithNoCase(title, L"Light"))
        return number(title.substr(5));
    if (StartsWithNoCase(title, L"Garden Light"))
        return number(title.substr(12)) + 1000;
    return number(title);
}

// ---- Light ----

Light::Light(const ObjectHandle& handle) : Accessory(handle) { softMaxSize = kSoftMaxSize; }

Light::~Light() = default;

PropList& Light::DefaultProps()
{
    static PropList table;
    return table;
}

void Light::InitClassDefaults()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so this can be called before every use and default rows
    // changed in the meantime are kept.
    if (!table.empty())
        return;
    Accessory::RegisterDefaults();
    table.Set(Prop(kTitleRow, LoadStringWithArg(6438, 6456), kTitleType, {}, {}, {}, 0, 0));
    const PropList& base = Accessory::DefaultProps();
    // Starts at 1 because this class has set its own title row in place of the base's first one.
    // Row 15 is left out here and in ListProperties alike.
    for (size_t i = 1; i < base.size(); ++i)
        if (base[i].id != 15)
            table.Set(base[i]);
    table.Set(Prop(13, kDefaultModel, kModelType, LoadStr(6329), kModelFolder, LoadStr(5319), kClassId, 0));
    LightComponent::AddDefaultRows(table, kClassName);
    RegisterDefaultProps(kClassId, table);
}

const PropList& Light::ClassDefaults() const
{
    InitClassDefaults();
    return DefaultProps();
}

void Light::ListProperties(PropList& list) const
{
    // Only an empty list gets this title, so a caller that has already put a title in keeps its
    // own in first place.
    if (list.empty())
        list.Set(Prop(kTitleRow, LoadStringWithArg(6445, uint32_t(NameId())), kTitleType, {}, {}, {}, 0, 0));
    Accessory::ListProperties(list);
    PropList rows = Without(list, 15);
    rows.Set(Prop(13, ModelPath(), kModelType, LoadStr(6329), CatalogFolder(), LoadStr(uint32_t(CatalogTitleId())),
                  ClassId(), kMaterialButtonId));
    // The light rows stand between the placement rows and the "Advanced" group.
    PropList head, tail;
    // The flag stays set once row 17 has been met, so that row and all after it go to the tail and
    // end up behind the light rows.
    bool advanced = false;
    for (const Prop& row : rows) {
        advanced = advanced || row.id == kAdvancedRow;
        (advanced ? tail : head).Set(row);
    }
    light.ListProperties(head, ClassName(), ClassId());
    for (const Prop& row : tail)
        head.Set(row);
    list = head;
}

void Light::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    // The component does not mark its owner as changed, so that is done here, and only when it
    // accepted the row.
    if (id >= LightComponent::kFirstRow && id <= LightComponent::kLastRow) {
        if (light.SetProperty(id, text, values))
            MarkChanged(1);
        return;
    }
    Accessory::SetProperty(id, text, values);
}

void Light::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    if (id >= LightComponent::kFirstRow && id <= LightComponent::kLastRow) {
        light.GetProperty(id, text, values);
        return;
    }
    Accessory::GetProperty(id, text, values);
}

std::unique_ptr<PropDlg> Light::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<LightPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void Light::SetupFromProps(const Vec3& point, const PropList& defaults)
{
    // Row 16 is the elevation and row 13 the model path; the path decides whether the fixture
    // snaps to surfaces. The light settings come last, and ResetFromDefaults also empties the
    // emitters, so the light has none until the next Rebuild.
    const float elevation = RowNumber(defaults, 16);
    const std::wstring path = defaults.ValueOf(13);
    bool vertical = false;
    const bool snap = GetSnapToSurfaceMode(path, vertical);
    Setup(path, point, {0, 0, 0}, {0, 0, 0}, elevation, false, snap, true);
    light.ResetFromDefaults(this, &defaults);
}

void Light::Rebuild()
{
    // While the object is being edited the model is not placed anew, but the steps below still run
    // and the emitters follow the current size and angles.
    if (!IsEditing())
        if (const std::wstring path = ModelPath(); !path.empty())
            PlaceModel(path);
    Accessory::Rebuild();
    // Must come after the model is in place, since the emitters are read from its parts. The
    // component takes radians, with x and y negated and z as it is, the same signs that
    // ConvertOldFixture uses for its matrix.
    light.PlaceModel(GetModel(), size, {-angles.x * kDegToRad, -angles.y * kDegToRad, angles.z * kDegToRad});
}

bool Light::IsOnNow() const
{
    const RenderContext* context = RenderContext::Current();
    // In other kinds of view, or outside a render, the fixture counts as off whatever its schedule
    // says.
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return false;
    return IsOnAtHour(light.OnTime, context->lighting.hour);
}

bool Light::ShowsMarkers() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return false;
    // The design views show them; walkthrough, movie and screenshot renders do not.
    return (context->purpose == 1 && !TheRenderHost().WalkthroughRunning()) || (context->purpose & kPreviewPurpose);
}

void Light::Draw()
{
    light.Draw(GetModel(), IsOnNow(), ShowsMarkers());
}

void Light::DrawShadow()
{
    ::Model* mod = GetModel();
    if (!mod)
        return;
    const RenderContext* context = RenderContext::Current();
    // In the shadow pass of lights the fixture is drawn only if its own light casts shadows and
    // the model's "_FixtureShadows" attribute has not turned this off. Other shadow passes draw it
    // regardless.
    if (context && (context->purpose & kLightShadowPurpose) && !(light.CastShadows && light.FixtureShadows))
        return;
    mod->DrawShadow(this);
}

bool Light::ShowsSelection() const
{
    const RenderContext* context = RenderContext::Current();
    return context && context->purpose == 1 && GetHostLink() == kNoHandle &&
           (HasState(StateHighlighted) || IsSelected());
}

void Light::IntersectRay(PickQuery& query)
{
    ::Model* mod = GetModel();
    if (!mod)
        return;
    // A fixture is small beside its light: the whole box picks it, whatever its size.
    mod->IntersectRay(query, this, query.Mode == 1 && !HasState(StateLocked) ? 1 : 0);
}

void Light::AddMaterialListRows()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(kMaterialCategory, kMaterialItem, GetModel(), 1.0f, 0);
}

std::wstring Light::GetDescription(int& nameId) const
{
    nameId = NameId();
    return GetResourceName();
}

std::wstring Light::GetDisplayName(int& nameId) const { return GetDescription(nameId); }

Box3 Light::GetCullBounds() const
{
    Box3 box = fullBounds;
    // A light without a usable model has empty bounds; they are left out, and the fixture is
    // culled by its own box alone.
    if (!Box3IsEmpty(light.Bounds)) {
        Box3Extend(box, {light.Bounds.minX, light.Bounds.minY, light.Bounds.minZ});
        Box3Extend(box, {light.Bounds.maxX, light.Bounds.maxY, light.Bounds.maxZ});
    }
    return box;
}

void Light::Save(PersistStream& stream)
{
    Accessory::Save(stream);
    // Load needs the version to choose the format of the light values, so it is written with them
    // on each save.
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
    light.Save(stream);
}

void Light::Load(PersistStream& stream)
{
    Accessory::Load(stream);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    // The defaults go in before reading because a key that the stream lacks leaves the setting as
    // it stands.
    light.ResetFromDefaults(this, &ClassDefaults());
    // Version 102 reads the full set of light values (format 15). Older designs, and those without
    // a version, which count as 0, use format 14.
    light.Load(stream, version > 101 ? 15 : 14);
    const std::wstring path = ModelPath();
    // Only models straight from the light folder have the numbered titles the conversion relies
    // on; a fixture with a model from elsewhere keeps its angles and size.
    if (version <= 101 && CompareNoCase(FolderOf(MakeRelativePath(path)), kModelFolder) == 0) {
        // The size of the loaded model is preferred; the stored extents serve when there is no
        // model or its box is empty.
        Vec3 own = modelExtents;
        if (::Model* mod = GetModel()) {
            const Box3 b = mod->GetBounds();
            if (!Box3IsEmpty(b))
                own = {b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ};
        }
        ConvertOldFixture(path, own);
    }
}

void Light::ConvertOldFixture(const std::wstring& modelPath, const Vec3& own)
{
    const int n = OldFixtureNumber(FileTitle(modelPath));
    if (IsPointedOldFixture(n)) {
        // The old angles are turned into a direction, the negated third row of the rotation
        // matrix, and the new pitch and heading are derived from that. The order Z, X, Y matters,
        // since another order gives another direction for the same angles.
        Mat4 m = kIdentityMatrix;
        Mat4RotateZ(m, angles.z * kDegToRad);
        Mat4RotateX(m, -angles.x * kDegToRad);
        Mat4RotateY(m, -angles.y * kDegToRad);
        Vec3 d{-m.m[8], -m.m[9], -m.m[10]};
        Vec3Normalize(d);
        float p = PitchAngle(d) + kPi / 2;
        float h = HeadingAngle(d) + 3 * kPi / 2;
        // A level direction needs half a turn more pitch, and a vertical one has no heading, so it
        // is set to 0. Directions in between only have their pitch negated.
        if (std::fabs(d.y) < 1e-5f)
            p += kPi;
        else if (std::fabs(d.y) > 0.99999f)
            h = 0;
        else
            p = -p;
        angles = {WrapDegrees(-p * kRadToDeg), 0, WrapDegrees(-h * kRadToDeg)};
        // The axes of height and depth trade places for these models, so the sizes do too, and the
        // fixture is raised by half the model's own depth.
        std::swap(size.y, size.z);
        elevation += own.z / 2;
        MarkChanged(1);
        return;
    }
    if (IsTurnedOldFixture(n))
        angles.y = WrapDegrees(angles.y - 90);
    // A model higher than 6 keeps the height set in the design and takes its width and depth in
    // proportion: with an own size of 10 x 20 x 5 and a height of 40, k is 2 and the result 20 x
    // 40 x 10. Lower models return to their own size.
    if (own.y > 6) {
        const float k = size.y / std::max(own.y, 0.25f);
        size.x = k * std::max(own.x, 0.25f);
        size.z = k * std::max(own.z, 0.25f);
    } else {
        size = own;
    }
    MarkChanged(1);
}

// ---- Panel ----

void LightPropDlg::Refresh()
{
    AccessoryPropDlg::Refresh();
    int lights = 0, dark = 0;
    bool anyWithoutEffect = false;
    for (Object* o : Selection()) {
        const Light* l = dynamic_cast<const Light*>(o);
        if (!l)
            continue;
        ++lights;
        // A light not yet built has no emitters either; only a built one without any is dark.
        if (l->light.Emitters.empty() && l->light.Placed)
            ++dark;
        anyWithoutEffect = anyWithoutEffect || l->light.Effect == 0;
    }
    // The light rows vanish only when every selected light is dark: with one dark light out of two
    // they stay. Defaults, and selections without lights, show them as well.
    m_lightRows = IsDefaults() || lights == 0 || dark < lights;
    bool changed = ShowControls(m_lightRows, 100, 116);
    if (m_lightRows) {
        // 0 is the checked state.
        const bool manual = EnableIfChecked(105, 106, 106, 0);
        changed |= ShowControls(manual, 106, 106);
        EnableIfChecked(108, 102, 104, 1);
        // Speed and offset mean nothing without an effect, so one selected light with effect 0 is
        // enough to disable both rows.
        EnableControls(IsDefaults() || !anyWithoutEffect, 114, 115);
    }
    if (changed || FindControl(106))
        Layout();
}

void LightPropDlg::OnControlChanged(int id)
{
    // Row 105 decides whether the range row 106 is shown, so the rows have to be worked out again
    // at once.
    if (id == 105) {
        Refresh();
        return;
    }
    AccessoryPropDlg::OnControlChanged(id);
}

// ---- Tool ----

int AddLightTool::GetClassId() const { return Light::kClassId; }

const PropList& AddLightTool::Defaults() const
{
    Light::InitClassDefaults();
    return Light::DefaultProps();
}

std::unique_ptr<PropDlg> AddLightTool::NewDefaultsPanel() const { return std::make_unique<LightPropDlg>(); }

void AddLightTool::MovePreview(const Vec3& point)
{
    auto* fixture = dynamic_cast<Light*>(preview);
    if (!fixture)
        return;
    const PropList& table = Defaults();
    fixture->SetupFromProps(point, table);
    // Tested after the first placement, because SetupFromProps is what passes the model's snap
    // mode on. When no surface is wanted or found, the preview stays at the plain point.
    if (fixture->IsAbsoluteElevation() || !fixture->snapToSurf)
        return;
    Vec3 at{0, 0, 0};
    float height = RowNumber(table, 16), surface[2] = {0, 0};
    if (!PickSnapSurface(m_cursor, at, height, surface, fixture, nullptr))
        return;
    fixture->SetupFromProps(at, table);
    // SetupFromProps has just set the angles to zero, so the tilt of the surface can be applied
    // only after it.
    fixture->angles = {surface[0], 0, surface[1]};
    fixture->MarkChanged(1);
    fixture->SetElevation(RowNumber(table, 16));
}
