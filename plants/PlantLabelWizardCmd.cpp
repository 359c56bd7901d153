/*
 * Applies a finished wizard run to the scene as one undoable step. The constructor records the
 * keys, filters, layer state, selection and earlier labels, so it has to run before the scene is
 * changed. Do and Undo then exchange the old and new label sets and put the matching keys, filters
 * and layer state in place. Scene objects are held as handles and resolved at each use, and the
 * done flag tells which label set is out of the scene and so belongs to the command.
 */
#include "plants/PlantLabelWizardCmd.h"

#include "core/StringTable.h"
#include "document/CmdObjects.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/layers/LayerRules.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"
#include "settings/Settings.h"

namespace {
constexpr int kPlantLabelCmdName = 1907;
constexpr int kPlantLabelCmdLayer = 9707;
// "The current layer was hidden or locked. ..." and "Objects of this type were hidden or locked
// (using the Show/Hide Objects command). ..."
constexpr int kPlantLabelCmdLayerNotice = 7063;
constexpr int kPlantLabelCmdTypeNotice = 7064;
constexpr uint32_t kPlantLabelCmdHiddenOrLocked = 0x10000 | 0x20000;

bool PlantLabelCmdDisablesInactive()
{
    const Settings* settings = Settings::Current();
    return settings && settings->DisableInactiveLayers;
}
} // namespace

// The plants and both key lists run in parallel: keysBefore[i] and keysAfter[i] belong to
// plants[i].
PlantLabelWizardCmd::PlantLabelWizardCmd(Scene* scene, const std::vector<Object*>& labels,
                                         const std::vector<PlantListEntry>& plants,
                                         const std::vector<std::wstring>& keysBefore,
                                         const std::vector<std::wstring>& keysAfter)
    : Cmd(scene, kPlantLabelCmdName, 0), newLabels(ToHandles(labels)), plantEntries(plants), oldKeys(keysBefore),
      newKeys(keysAfter)
{
    // Keys live on the plant kind a row or fill placed the plant from, which outlives the
    // placed copies.
    for (PlantListEntry& entry : plantEntries)
        if (const Plant* plant = ResolvePlant(entry.plant))
            if (ResolvePlant(plant->TemplateLink))
                entry.plant = plant->TemplateLink;
    if (!scene)
        return;
    std::vector<Object*> selected;
    scene->GetSelectedObjects(selected, false);
    selection = ToHandles(selected);
    // Both start as the present filters. newFilter then loses its entries for the two label
    // classes, so that Do can show the new labels and Undo can restore the filters unchanged.
    oldFilter = newFilter = scene->GetObjectList().Filters();
    LayerTable& layers = scene->layers;
    previousCurrentLayer = layers.current;
    const int layer = layers.FindLayer(LoadStr(kPlantLabelCmdLayer));
    if (layer < 0) {
        createLayer = true;
    } else {
        unhideLayer = layers.layers[size_t(layer)].hidden;
        unlockLayer = layers.layers[size_t(layer)].locked || (PlantLabelCmdDisablesInactive() && layer != layers.current);
        std::vector<Object*> onLayer;
        GetObjectsOnLayer(layer, onLayer);
        // Only the two label classes are replaced by the run; other objects the user put on this
        // layer stay there.
        for (Object* object : onLayer)
            if (object->ClassId() == ClassIds::CadLabel || object->ClassId() == ClassIds::CadPlantLabel)
                oldLabels.push_back(object->Handle());
    }
    bool filterNotice = false;
    if (const uint32_t* entry = FindFilterEntry(newFilter, ClassIds::CadLabel))
        filterNotice = (*entry & kPlantLabelCmdHiddenOrLocked) != 0;
    else if (const uint32_t* plantEntry = FindFilterEntry(newFilter, ClassIds::CadPlantLabel))
        filterNotice = (*plantEntry & kPlantLabelCmdHiddenOrLocked) != 0;
    RemoveFilterEntry(newFilter, ClassIds::CadLabel);
    RemoveFilterEntry(newFilter, ClassIds::CadPlantLabel);
    if (unhideLayer || unlockLayer)
        ShowCommandInfo(kPlantLabelCmdLayerNotice);
    else if (filterNotice)
        ShowCommandInfo(kPlantLabelCmdTypeNotice);
}

// Frees the set that is not in the scene: the replaced labels after Do, the new ones if the
// command was undone or never done.
PlantLabelWizardCmd::~PlantLabelWizardCmd() { DeleteObjects(done ? oldLabels : newLabels); }

// Looked up by name each time, since Undo may remove the layer and a stored index would then be
// stale. Callers test the result with IsInside.
int PlantLabelWizardCmd::LabelLayer(Scene& scene) const
{
    return scene.layers.FindLayer(LoadStr(kPlantLabelCmdLayer));
}

void PlantLabelWizardCmd::Do()
{
    BeginDo();
    // Keys live on plants, rows and fills, so they are set even without a scene. An empty list
    // leaves the keys as they are.
    if (!newKeys.empty())
        ApplyKeys(newKeys);
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, newFilter);
    LayerTable& layers = scene->layers;
    const int layer = createLayer ? layers.AddLayer(LoadStr(kPlantLabelCmdLayer)) : LabelLayer(*scene);
    if (layers.IsInside(layer)) {
        if (unlockLayer)
            layers.layers[size_t(layer)].locked = false;
        if (unhideLayer)
            layers.layers[size_t(layer)].hidden = false;
        SetCurrentLayer(*scene, layer);
    }
    // Has to follow SetCurrentLayer above, because the labels are given whatever layer is current
    // at this point.
    const std::vector<Object*> labels = ResolveObjects(newLabels);
    for (Object* label : labels)
        label->SetLayer(layers.current);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->ClearSelection();
    RemoveObjects(*scene, oldLabels);
    for (Object* label : labels)
        scene->AddObject(label);
    done = true;
}

void PlantLabelWizardCmd::Undo()
{
    EndUndo();
    if (!oldKeys.empty())
        ApplyKeys(oldKeys);
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, oldFilter);
    LayerTable& layers = scene->layers;
    const int layer = LabelLayer(*scene);
    if (layers.IsInside(layer)) {
        if (createLayer) {
            // The current index is put back below; until then it must not point past the table.
            layers.RemoveLayer(layer);
            // With five layers and the created one last and current at index 4, removal leaves a
            // count of 4 and the index drops to 3.
            if (layers.current >= layers.Count())
                layers.current = layers.Count() - 1;
        } else {
            if (unlockLayer)
                layers.layers[size_t(layer)].locked = true;
            if (unhideLayer)
                layers.layers[size_t(layer)].hidden = true;
        }
    }
    // Waits until the created layer is gone, because the saved index refers to the table as it was
    // before Do.
    if (layers.IsInside(previousCurrentLayer))
        SetCurrentLayer(*scene, previousCurrentLayer);
    RemoveObjects(*scene, newLabels);
    AddObjects(*scene, oldLabels);
    done = false;
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    // Restored last, since the earlier selection may include old labels that have only just been
    // put back.
    scene->SetSelection(ResolveObjects(selection));
}

// Gives each listed plant its key through whatever holds it: a row or fill stores the key for that
// plant kind, while a plant with neither as owner takes it directly. Plants that no longer resolve
// are skipped.
void PlantLabelWizardCmd::ApplyKeys(const std::vector<std::wstring>& keys)
{
    // Lists of different length can't be paired by index, so no key is changed at all.
    if (keys.size() != plantEntries.size())
        return;
    for (size_t i = 0; i < plantEntries.size(); ++i) {
        Plant* plant = ResolvePlant(plantEntries[i].plant);
        if (!plant)
            continue;
        Object* host = Object::FromHandle(plantEntries[i].owner);
        // The object found must carry the very handle asked for; otherwise the plant is treated as
        // having no owner.
        if (host && !(host->Handle() == plantEntries[i].owner))
            host = nullptr;
        if (host && host->IsKindOf(PlantRow::kClassId)) {
            static_cast<PlantRow*>(host)->SetKeyForModel(*plant, keys[i]);
        } else if (host && host->IsKindOf(PlantFill::kClassId)) {
            static_cast<PlantFill*>(host)->SetPlantKey(*plant, keys[i]);
        } else {
            plant->PlantKey = keys[i];
            plant->MarkChanged(1);
        }
    }
}
