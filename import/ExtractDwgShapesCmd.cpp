/*
 * Puts a set of ready-made objects into the scene as one undoable command, together with the layer
 * and type-filter changes that let the user see and edit them. The constructor records the state
 * before the step and decides what must change, Do applies that plan and Undo puts the recorded
 * state back. Objects are held by handle and resolved on each run, and inDesign tells whether the
 * scene or the command has to dispose of them.
 */
#include "import/ExtractDwgShapesCmd.h"

#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "settings/Settings.h"

namespace {
constexpr int kLayerWasHidden = 7063;
constexpr int kTypeWasHidden = 7064;
}  // namespace

ExtractDwgShapesCmd::ExtractDwgShapesCmd(Scene* scene, const std::vector<Object*>& objects,
                                         const std::wstring& name)
    : Cmd(scene, kNameId, 0), newObjects(ToHandles(objects)), layerName(name)
{
    if (!scene)
        return;
    // Both lists start as the current filters; only filtersAfter then loses the plan-shape entry,
    // so Do and Undo just apply one or the other.
    filtersBefore = filtersAfter = scene->GetObjectList().Filters();
    previousCurrentLayer = scene->layers.current;
    for (Object* o : scene->Objects())
        if (o && o->IsSelected())
            previousSelection.push_back(o->Handle());
    const int found = scene->layers.FindLayer(layerName);
    if (found < 0) {
        createLayer = true;
    } else {
        const LayerInfo& layer = scene->layers.layers[size_t(found)];
        unhideLayer = layer.hidden;
        layerWasLocked = layer.locked;
        // An unlocked layer that is merely not current also counts here when inactive layers are
        // disabled: unlockLayer is then true and layerWasLocked false, so Undo leaves it unlocked.
        unlockLayer = layer.locked || (DesignSettings().DisableInactiveLayers && found != scene->layers.current);
    }
    bool typeHidden = false;
    // Read before the removal below, which would leave nothing to tell whether the type was
    // hidden.
    if (const uint32_t* entry = FindFilterEntry(filtersAfter, kPlanShapeClass))
        typeHidden = (*entry & 0x30000u) != 0;
    RemoveFilterEntry(filtersAfter, kPlanShapeClass);
    if (unhideLayer || unlockLayer)
        ShowCommandInfo(kLayerWasHidden);
    else if (typeHidden)
        ShowCommandInfo(kTypeWasHidden);
}

ExtractDwgShapesCmd::~ExtractDwgShapesCmd()
{
    if (!inDesign)
        DeleteObjects(newObjects);
}

void ExtractDwgShapesCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, filtersAfter);
    LayerTable& layers = scene->layers;
    int index = layers.FindLayer(layerName);
    if (createLayer || index < 0)
        index = layers.AddLayer(layerName);
    if (layers.IsInside(index)) {
        if (unlockLayer)
            layers.layers[size_t(index)].locked = false;
        if (unhideLayer)
            layers.layers[size_t(index)].hidden = false;
        layers.current = index;
    }
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->ClearSelection();
    bool selected = false;
    for (Object* o : ResolveObjects(newObjects)) {
        if (o->TakesPartInLayers())
            o->SetLayer(index);
        scene->AddObject(o);
        o->MarkChanged(1);
        selected = selected || o->IsSelected();
    }
    if (selected)
        scene->OnSelectionChanged();
    inDesign = true;
}

void ExtractDwgShapesCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, filtersBefore);
    LayerTable& layers = scene->layers;
    const int index = layers.FindLayer(layerName);
    for (Object* o : ResolveObjects(newObjects))
        scene->RemoveObject(o);
    // The last remaining layer is never removed, even if this step made it.
    if (createLayer && layers.IsInside(index) && layers.Count() > 1) {
        layers.RemoveLayer(index);
    } else if (layers.IsInside(index)) {
        // Only a layer that was locked is locked again: one that was merely not current stays
        // open.
        if (unlockLayer && layerWasLocked)
            layers.layers[size_t(index)].locked = true;
        if (unhideLayer)
            layers.layers[size_t(index)].hidden = true;
    }
    // Checked after the removal above, which may have shortened the table; layer 0 is taken for an
    // index that no longer exists.
    layers.current = layers.IsInside(previousCurrentLayer) ? previousCurrentLayer : 0;
    inDesign = false;
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(ResolveObjects(previousSelection));
}
