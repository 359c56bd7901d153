/*
 * Holds the rules that the layer commands share: which objects a layer owns, when a layer drops
 * its objects from the selection, and how a selection is remembered and brought back. Refreshes
 * are only requested here, by setting flags on the scene.
 */
#include "objects/layers/LayerRules.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "platform/window/MessageBox.h"
#include "settings/Settings.h"

void GetObjectsOnLayer(int layer, std::vector<Object*>& out)
{
    const Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    for (Object* object : scene->Objects()) {
        if (object->TakesPartInLayers() && object->Layer == layer)
            out.push_back(object);
    }
}

void SelectObjectsOnCurrentLayer()
{
    Scene* scene = TheDesignHost().OpenDesign();
    if (!scene)
        return;
    std::vector<Object*> before;
    // Taken before the selection is cleared, because SelectUndoable at the end needs the earlier
    // state for the undo step.
    scene->GetSelectedObjects(before, true);
    scene->ClearSelection();
    std::vector<Object*> onLayer;
    GetObjectsOnLayer(scene->layers.current, onLayer);
    int locked = 0;
    for (Object* object : onLayer) {
        // This is the object's own lock state, not the lock of its layer.
        if (object->HasState(Object::StateLocked))
            ++locked;
        else
            object->Select(true);
    }
    if (locked > 0) {
        const LayerTable& table = scene->layers;
        // 8458: "Some objects in the current layer (%s) are locked and could not be selected..."
        TheDesignHost().MessageBoxRes(8458,
                                      table.IsInside(table.current) ? table.layers[table.current].name
                                                                    : std::wstring(),
                                      MB_OK | MB_ICONINFORMATION);
    }
    scene->SelectUndoable(before);
}

void SetCurrentLayer(Scene& scene, int layer)
{
    // The index is stored without a check, so the caller must pass one that lies inside the table.
    // Setting the same layer again requests nothing.
    if (scene.layers.current == layer)
        return;
    scene.layers.current = layer;
    if (DesignSettings().DisableInactiveLayers)
        scene.grassMapRebuildRequested = true;
}

void RefreshAfterLayerChange(Scene& scene, bool withShadowsAndUi)
{
    scene.grassMapRebuildRequested = true;
    scene.snowRefreshRequested = true;
    if (withShadowsAndUi) {
        scene.planShadowRefreshRequested = true;
        scene.uiRefreshRequested = true;
    }
}

bool LayerClearsSelection(const Scene& scene, int layer)
{
    // IsUnavailable gives the same answer for such an index; the test here spares reading the
    // settings.
    if (!scene.layers.IsInside(layer))
        return false;
    return scene.layers.IsUnavailable(layer, DesignSettings().DisableInactiveLayers);
}

std::vector<ObjectHandle> RememberSelection(const Scene& scene)
{
    std::vector<Object*> selected;
    scene.GetSelectedObjects(selected, false);
    std::vector<ObjectHandle> handles;
    for (const Object* object : selected) {
        const int layer = object->Layer;
        // Only a valid, locked layer excludes an object. Objects that take no part in layers, or
        // whose layer number is outside the table, are remembered.
        if (object->TakesPartInLayers() && scene.layers.IsInside(layer) &&
            scene.layers.layers[layer].locked)
            continue;
        handles.push_back(object->Handle());
    }
    return handles;
}

void RestoreSelection(Scene& scene, const std::vector<ObjectHandle>& selection)
{
    std::vector<Object*> objects;
    for (const ObjectHandle& handle : selection) {
        // Handles of freed objects are skipped. If none resolves, the scene is given an empty
        // selection.
        if (Object* object = Object::FromHandle(handle))
            objects.push_back(object);
    }
    scene.SetSelection(objects);
}
