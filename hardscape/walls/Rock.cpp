/*
 * Builds a boulder on the general accessory by adding one material of its own to what the base
 * class lists, stores and edits. Property calls try RockMaterial first and reach Accessory only
 * when the material does not claim the id. InitDefaultProps and ListProperties lay out the same
 * rows, one from class defaults and one from the object. Rebuild lets the base prepare the model,
 * then puts the material on its meshes.
 */
#include "hardscape/walls/Rock.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "hardscape/walls/RockPropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

namespace {
enum RowType { kTitleRow = 0, kGroupRow = 1, kModelRow = 6 };
constexpr int kVolumeKind = 10;

void AddMaterialGroup(PropList& list)
{
    list.Set(Prop(27, StringTable::Text(6227), kGroupRow, L"1", Rock::kClassName, {}, 0, 0));
}
} // namespace

Rock::Rock(const ObjectHandle& handle) : Accessory(handle)
{
    softMaxSize = 120.0f;
    RockMaterial.baseId = kMaterialBase;
    RockMaterial.classId = kClassId;
    RockMaterial.folderList = kMaterialFolders;
    RockMaterial.label = StringTable::Text(6321);
    RockMaterial.browserTitle = StringTable::Text(5333);
    RockMaterial.materialKind = 2;
    RockMaterial.RowFlags = 3;
    RockMaterial.SetFromText(kDefaultTexture);
    RockMaterial.UpdateUVTransform();
}

PropList& Rock::DefaultProps()
{
    static PropList table;
    return table;
}

void Rock::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call did the work, so repeated calls neither rebuild nor
    // register it again.
    if (!table.empty())
        return;
    Accessory::RegisterDefaults();
    table.Set(Prop(26, LoadStringWithArg(6438, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    // Base rows are copied in order. Their title is dropped because row 26 already heads this
    // table, row 13 is swapped for the boulder chooser, and the material rows are set right after
    // row 16.
    for (const Prop& row : Accessory::DefaultProps()) {
        if (row.type == kTitleRow)
            continue;
        if (row.id == 13) {
            table.Set(Prop(13, kDefaultBoulder, kModelRow, StringTable::Text(6329), kBoulderFolder,
                           StringTable::Text(5333), kClassId, 0));
            continue;
        }
        table.Set(row);
        if (row.id == 16) {
            AddMaterialGroup(table);
            ObjectMaterial::AddMaterialRow(kMaterialBase, kDefaultTexture, kMaterialFolders, StringTable::Text(6321),
                                           StringTable::Text(5333), table, kClassId, 2);
        }
    }
    RegisterDefaultProps(kClassId, table);
}

void Rock::Save(PersistStream& stream)
{
    stream.WriteInt(L"RVersion", kFileVersion);
    // Load reads the parts in this same order: version, material, then the base data.
    RockMaterial.Save(stream);
    Accessory::Save(stream);
}

void Rock::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    int version = 0;
    stream.ReadInt(L"RVersion"sv, version);
    RockMaterial.Load(stream);
    Accessory::Load(stream);
}

void Rock::ListProperties(PropList& list) const
{
    if (list.empty())
        list.Set(Prop(26, LoadStringWithArg(6445, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    PropList own;
    Accessory::ListProperties(own);
    for (const Prop& row : own) {
        if (row.type == kTitleRow)
            continue;
        if (row.id == 13) {
            // The same swap as in the defaults, but with this rock's current model path and the
            // base row's int2 carried over.
            list.Set(Prop(13, ModelPath(), kModelRow, StringTable::Text(6329), kBoulderFolder, StringTable::Text(5333),
                          kClassId, row.int2));
            continue;
        }
        list.Set(row);
        if (row.id == 16) {
            AddMaterialGroup(list);
            RockMaterial.GetProps(list);
        }
    }
}

void Rock::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    if (RockMaterial.SetProp(id, text, values)) {
        MarkChanged(1);
        return;
    }
    if (id == 13 && !(values && !values->empty())) {
        // A rock drawn at twice its model's size stays twice the size of the next model; an
        // undo brings back its own size with the old model instead.
        const Vec3 scale = GetScale();
        // The scale is read before this call and the extents after it, because the call can change
        // the model. With a scale of 2 on each axis and new extents of 30, 20 and 10, the size
        // becomes 60, 40 and 20.
        Accessory::SetProperty(id, text, values);
        // A scale near zero or below on one axis would flatten the rock, so the size then stays as
        // the base call left it.
        if (scale.x > 1e-5f && scale.y > 1e-5f && scale.z > 1e-5f)
            size = {scale.x * modelExtents.x, scale.y * modelExtents.y, scale.z * modelExtents.z};
    } else {
        Accessory::SetProperty(id, text, values);
    }
    MarkChanged(1);
}

void Rock::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    if (RockMaterial.GetProp(id, text, values))
        return;
    Accessory::GetProperty(id, text, values);
}

std::unique_ptr<PropDlg> Rock::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<RockPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

void Rock::Rebuild()
{
    // The base runs first, so the model it leaves in place is the one painted below.
    Accessory::Rebuild();
    ::Model* rock = GetModel();
    if (!rock || !rock->Root())
        return;
    // The model is this rock's own copy: the picture goes on every surface, hidden ones too.
    const Material material(RockMaterial, 0, -1);
    std::vector<ModelMesh*> meshes;
    rock->Root()->CollectMeshes(meshes, true, 0);
    for (ModelMesh* mesh : meshes)
        mesh->material = material;
}

std::wstring Rock::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}

void Rock::AddToMaterialList()
{
    // The amount is the volume of the size box, not of the rock's own surface: 20 by 10 by 5
    // counts as 1000. With no open design nothing is listed.
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(6066, 6101, GetModel(), size.x * size.y * size.z, kVolumeKind);
}
