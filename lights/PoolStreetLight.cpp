/*
 * Implements two fixtures that borrow nearly everything from Light and differ in title, model,
 * folder and panel. Each keeps a static defaults table that is filled once, by copying Light's
 * rows and replacing the title and model, and is then registered under the class id. The placing
 * tools fill the table on first use and set up their preview from it. The pool light also forces
 * surface snapping on wherever its state could have been changed, while the street light is set
 * down at the cursor's point.
 */
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/SurfaceSnap.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"

#include <cmath>
#include <cwchar>

namespace {

enum { kTitleType = 0, kModelType = 6 };

float RowNumber(const PropList& table, int id)
{
    // Text that does not begin with a number reads as 0, and so does an infinity or a NaN.
    const double v = std::wcstod(table.ValueOf(id).c_str(), nullptr);
    return std::isfinite(v) ? float(v) : 0.0f;
}

// The fixture's table with its own title and model in place of the landscape light's.
void BuildFixtureDefaults(PropList& table, int nameId, const wchar_t* model, const wchar_t* folder, int titleId,
                          int classId)
{
    // Light's table has to be filled before the loop below copies from it, or the fixture would
    // get no rows but its own.
    Light::InitClassDefaults();
    table.Set(Prop(116, LoadStringWithArg(6438, uint32_t(nameId)), kTitleType, {}, {}, {}, 0, 0));
    for (const Prop& row : Light::DefaultProps())
        if (row.id != Light::kTitleRow)
            table.Set(row);
    // Set after the copy, so that the fixture's model has the last word over a row 13 that came
    // from Light.
    table.Set(Prop(13, model, kModelType, LoadStr(6329), folder, LoadStr(uint32_t(titleId)), classId, 0));
}

// Returns a copy and leaves the source list as it was; the rows that stay keep their order.
PropList Without(const PropList& list, int id)
{
    PropList out;
    for (const Prop& row : list)
        if (row.id != id)
            out.Set(row);
    return out;
}

} // namespace

// ---- Pool light ----

PoolLight::PoolLight(const ObjectHandle& handle) : Light(handle)
{
    alignToTerrain = false;
    snapToSurf = true;
}

PropList& PoolLight::DefaultProps()
{
    static PropList table;
    return table;
}

void PoolLight::InitClassDefaults()
{
    PropList& table = DefaultProps();
    // A filled table means the work is done. Later calls return here, so changes made to the
    // defaults meanwhile are not overwritten.
    if (!table.empty())
        return;
    BuildFixtureDefaults(table, 6528, kDefaultModel, kModelFolder, 5350, kClassId);
    RegisterDefaultProps(kClassId, table);
}

void PoolLight::ListProperties(PropList& list) const
{
    // The title goes in ahead of Light's rows, and just when the caller's list is still empty.
    if (list.empty())
        list.Set(Prop(kTitleRow, LoadStringWithArg(6445, 6528), kTitleType, {}, {}, {}, 0, 0));
    Light::ListProperties(list);
    // Row 14 can be taken out only after Light has listed its rows; filtering earlier would miss
    // it. The street light keeps that row.
    list = Without(list, 14);
}

std::unique_ptr<PropDlg> PoolLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<PoolLightPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void PoolLight::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6525, 5503, GetModel(), 1.0f, 0);
}

std::wstring PoolLight::GetDescription(int& nameId) const
{
    nameId = NameId();
    const ::Model* m = GetModel();
    return m ? m->GetPath() : std::wstring();
}

void PoolLight::PlaceModel(const std::wstring& path)
{
    // Whatever a design or the panel said, a pool light sits on the surface it is put on.
    alignToTerrain = false;
    // Both flags are set before the base call, so Light places the model with them already in
    // force.
    snapToSurf = true;
    Light::PlaceModel(path);
}

void PoolLight::Save(PersistStream& stream)
{
    Light::Save(stream);
    stream.WriteValue(L"Version", std::to_wstring(kVersion));
}

void PoolLight::Load(PersistStream& stream)
{
    Light::Load(stream);
    // Read at the point where Save wrote it, after Light's keys. The value is dropped, as nothing
    // here depends on it.
    stream.ReadValue(L"Version");
    // Placing the model before the saved snap setting was applied would let it stand.
    alignToTerrain = false;
    snapToSurf = true;
    MarkChanged(1);
}

int AddPoolLightTool::GetClassId() const { return PoolLight::kClassId; }

const PropList& AddPoolLightTool::Defaults() const
{
    PoolLight::InitClassDefaults();
    return PoolLight::DefaultProps();
}

std::unique_ptr<PropDlg> AddPoolLightTool::NewDefaultsPanel() const { return std::make_unique<PoolLightPropDlg>(); }

void AddPoolLightTool::MovePreview(const Vec3& point)
{
    // The cast gives null both when there is no preview and when the preview is not a Light.
    auto* fixture = dynamic_cast<Light*>(preview);
    if (!fixture)
        return;
    const PropList& table = Defaults();
    const float elevation = RowNumber(table, 16);
    Vec3 at = point;
    float height = elevation, surface[2] = {0, 0};
    // On a miss the point and both angles are put back, whatever the pick left in them, so the
    // preview stands unturned at the cursor's point.
    if (!PickSnapSurface(m_cursor, at, height, surface, fixture, nullptr)) {
        at = point;
        surface[0] = surface[1] = 0;
    }
    fixture->SetupFromProps(at, table);
    // Set after SetupFromProps, so the surface's angles replace any that the setup gave. The turn
    // about y is 0.
    fixture->angles = {surface[0], 0, surface[1]};
    fixture->MarkChanged(1);
    fixture->SetElevation(elevation);
}

// ---- Street light ----

PropList& StreetLight::DefaultProps()
{
    static PropList table;
    return table;
}

void StreetLight::InitClassDefaults()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    BuildFixtureDefaults(table, 8306, kDefaultModel, kModelFolder, 8105, kClassId);
    RegisterDefaultProps(kClassId, table);
}

void StreetLight::ListProperties(PropList& list) const
{
    if (list.empty())
        list.Set(Prop(kTitleRow, LoadStringWithArg(6445, 8306), kTitleType, {}, {}, {}, 0, 0));
    Light::ListProperties(list);
}

std::unique_ptr<PropDlg> StreetLight::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<StreetLightPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void StreetLight::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(7238, 8206, GetModel(), 1.0f, 0);
}

std::wstring StreetLight::GetDescription(int& nameId) const
{
    nameId = NameId();
    const ::Model* m = GetModel();
    return m ? m->GetPath() : std::wstring();
}

int AddStreetLightTool::GetClassId() const { return StreetLight::kClassId; }

const PropList& AddStreetLightTool::Defaults() const
{
    StreetLight::InitClassDefaults();
    return StreetLight::DefaultProps();
}

std::unique_ptr<PropDlg> AddStreetLightTool::NewDefaultsPanel() const
{
    return std::make_unique<StreetLightPropDlg>();
}

void AddStreetLightTool::MovePreview(const Vec3& point)
{
    // There is no surface search here: the preview is set up from the table at the given point.
    if (auto* fixture = dynamic_cast<Light*>(preview))
        fixture->SetupFromProps(point, Defaults());
}
