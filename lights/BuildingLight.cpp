/*
 * Joins a wall object to a light component: the wall object handles placing, plan drawing and its
 * own properties, and the component handles the light's settings, its drawing and its lit box.
 * Property ids in the component's range go to it and the others to the base class. Rebuild has to
 * place the model for the component after the base class has rebuilt it, and drawing then asks
 * IsOnNow whether the light burns. The panel class at the end keeps its controls in step with the
 * selected lights.
 */
#include "lights/BuildingLight.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "lights/BuildStripLightBatches.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/RenderContext.h"

#include <cstdio>

namespace {

constexpr uint32_t kLightShadowPurpose = 0x2000000;
constexpr int kMaterialButtonId = 17;
constexpr int kEditMaterialsDialog = 4010;

} // namespace

const WallObject::ClassRows BuildingLight::kRows{6432, kDefaultModel, kModelFolder, 5304, kDefaultSymbol, 6074};

BuildingLight::BuildingLight(const ObjectHandle& handle) : WallObject(handle)
{
    ScaleEvenly = true;
    MinSize = 4.0f;
    MaxSize = 48.0f;
}

BuildingLight::~BuildingLight() = default;

PropList& BuildingLight::DefaultProps()
{
    // Made on the first call, so other code may ask for the table at any time during start-up.
    static PropList table;
    return table;
}

void BuildingLight::InitClassDefaults()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so Load and the profile import can call this freely without
    // losing defaults changed since.
    if (!table.empty())
        return;
    StartClassTable(table, kClassId, kRows);
    if (Prop* elevation = table.Find(16)) {
        // Property values are kept as text, so the number is written out as "70.000000".
        wchar_t text[32];
        std::swprintf(text, 32, L"%f", 70.0);
        elevation->value = text;
    }
    table.Set(Prop(13, kDefaultModel, 6, StringTable::Text(6329), kModelFolder, StringTable::Text(5304), kClassId, 0));
    table.Set(Prop(18, kDefaultSymbol, 26, StringTable::Text(6122), L"data\\symbol\\other\\", StringTable::Text(5367),
                   kClassId, 0));
    LightComponent::AddDefaultRows(table, kClassName);
    RegisterDefaultProps(kClassId, table);
}

// The list passed in may already hold rows of other objects, so it is rebuilt in a fixed order
// instead of simply being added to. The wall object's rows 20 to 35 are dropped, the component
// adds its own, and row 19 is held back to be put in its place afterwards.
void BuildingLight::ListProperties(PropList& props) const
{
    AddClassRows(props, kRows);
    PropList rows;
    const Prop* scale = props.Find(19);
    const Prop scaleRow = scale ? *scale : Prop();
    for (const Prop& row : props)
        if ((row.id < 20 || row.id > 35) && row.id != 19)
            rows.Set(row);
    light.ListProperties(rows, ClassName(), ClassId());
    // "Scale evenly" stands after the schedule, before the shadow switch.
    PropList out;
    for (const Prop& row : rows) {
        if (row.id == 104 && scale)
            out.Set(scaleRow);
        out.Set(row);
    }
    // Without a row 104 to stand before, the held-back row goes to the end, so it is not lost.
    if (scale && !out.Find(19))
        out.Set(scaleRow);
    props = out;
}

void BuildingLight::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id >= LightComponent::kFirstRow && id <= LightComponent::kLastRow) {
        // The object is marked as changed only when the component reports that the value took
        // effect.
        if (light.SetProperty(id, value, undo))
            MarkChanged(1);
        return;
    }
    WallObject::SetProperty(id, value, undo);
}

void BuildingLight::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (id >= LightComponent::kFirstRow && id <= LightComponent::kLastRow) {
        light.GetProperty(id, value, undo);
        return;
    }
    WallObject::GetProperty(id, value, undo);
}

std::unique_ptr<PropDlg> BuildingLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<BuildingLightPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void BuildingLight::Rebuild()
{
    WallObject::Rebuild();
    // The model already stands in the wall's frame.
    light.PlaceModel(GetModel(), {Width, Height, Depth}, {0, 0, 0});
}

// Without a render context, or in a view kind other than 2 and -1, the light counts as off
// whatever its on-time setting says.
bool BuildingLight::IsOnNow() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || (context->viewKind != 2 && context->viewKind != -1))
        return false;
    return IsOnAtHour(light.OnTime, context->lighting.hour);
}

void BuildingLight::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    // In plan the fixture is drawn as any wall object is (its symbol where the building shows
    // them); a plan never lights.
    if (context->viewKind == 0) {
        WallObject::Draw();
        return;
    }
    light.Draw(GetModel(), IsOnNow(), context->purpose == 1);
}

void BuildingLight::DrawShadow()
{
    const RenderContext* context = RenderContext::Current();
    // In a pass with the light shadow bit set, the fixture casts a shadow only if both of its
    // shadow switches are on. Other passes, and calls without a context, go straight to the base
    // class.
    if (context && (context->purpose & kLightShadowPurpose) && !(light.CastShadows && light.FixtureShadows))
        return;
    WallObject::DrawShadow();
}

std::wstring BuildingLight::GetDisplayName(int& nameId) const
{
    nameId = int(kRows.typeNameId);
    return GetResourcePath();
}

void BuildingLight::AddMaterialListRows() { AddMaterialRow(kRows); }

// Culling has to use the fixture and its lit box together: tested by the fixture alone, the light
// would vanish from the scene as soon as the fixture left the view. An empty lit box adds nothing.
Box3 BuildingLight::GetCullBounds() const
{
    Box3 box = Bounds;
    if (!Box3IsEmpty(light.Bounds)) {
        Box3Extend(box, {light.Bounds.minX, light.Bounds.minY, light.Bounds.minZ});
        Box3Extend(box, {light.Bounds.maxX, light.Bounds.maxY, light.Bounds.maxZ});
    }
    return box;
}

void BuildingLight::TakeDefaults(const Vec3& position, const PropList& defaults)
{
    WallObject::InitFromDefaults(position, defaults);
    light.ResetFromDefaults(this, &defaults);
}

std::wstring BuildingLight::DefaultSymbol(const std::wstring& symbolPath) const
{
    return symbolPath.empty() ? std::wstring(kDefaultSymbol) : symbolPath;
}

// Load reads in this same order: version, light component, wall object. Change both together.
void BuildingLight::Save(PersistStream& stream)
{
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
    light.Save(stream);
    WallObject::Save(stream);
}

void BuildingLight::Load(PersistStream& stream)
{
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    InitClassDefaults();
    // The component starts from the class defaults before the stream's values are laid over them,
    // so the table must be filled first.
    light.ResetFromDefaults(this, &DefaultProps());
    // The object's own version picks the component's format: 101 gives 15, while 100 and below,
    // with the initial 0 among them, give 14.
    light.Load(stream, version > 100 ? 15 : 14);
    WallObject::Load(stream);
}

// ---- Panel ----

void BuildingLightPropDlg::Refresh()
{
    WallObjectPropDlg::Refresh();
    bool anyWithoutEffect = false;
    // One selected light with effect 0 is enough to disable controls 114 to 115. A panel that
    // edits the defaults keeps them enabled.
    for (Object* o : Selection())
        if (const auto* l = dynamic_cast<const BuildingLight*>(o))
            anyWithoutEffect = anyWithoutEffect || l->light.Effect == 0;
    const bool manual = EnableIfChecked(105, 106, 106, 0);
    ShowControls(manual, 106, 106);
    EnableIfChecked(108, 102, 104, 1);
    EnableControls(IsDefaults() || !anyWithoutEffect, 114, 115);
    // Laid out last, since control 106 may just have been shown or hidden.
    if (FindControl(106))
        Layout();
}

void BuildingLightPropDlg::OnControlChanged(int id)
{
    // Control 105 governs whether 106 is shown, so the whole panel state is worked out again.
    if (id == 105) {
        Refresh();
        return;
    }
    if (id == kMaterialButtonId && HasSelection())
        TheDesignHost().EditObjectMaterials(kEditMaterialsDialog, Selection());
}
