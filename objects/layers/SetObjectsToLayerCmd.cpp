/*
 * Moves the selected objects to one layer and back. The constructor records the old layer of each
 * object that really has to move, and Do and Undo replay those records by handle, so freed objects
 * are skipped.
 */
#include "objects/layers/SetObjectsToLayerCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/layers/LayerRules.h"

namespace {
constexpr int kSetLayerName = 7054;  // "Set Layer"

bool IsHidden(const LayerTable& table, int layer)
{
    return table.IsInside(layer) && table.layers[layer].hidden;
}
} // namespace

SetObjectsToLayerCmd::SetObjectsToLayerCmd(Scene* scene, int targetLayer)
    : Cmd(scene, kSetLayerName, 0), m_target(targetLayer)
{
    if (!scene)
        return;
    // Objects on locked layers are already left out here, so the command does not move them.
    m_selection = RememberSelection(*scene);
    for (const ObjectHandle& handle : m_selection) {
        const Object* object = Object::FromHandle(handle);
        if (!object || !object->TakesPartInLayers() || object->Layer == m_target)
            continue;
        m_records.push_back({handle, object->Layer});
        m_noChange = false;
        // One object that crosses between a hidden and a shown layer is enough to need a refresh;
        // an index outside the table counts as shown.
        if (IsHidden(scene->layers, m_target) != IsHidden(scene->layers, object->Layer))
            m_hiddenChanges = true;
    }
}

void SetObjectsToLayerCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    for (const Record& record : m_records) {
        if (Object* object = Object::FromHandle(record.object))
            object->SetLayer(m_target);
    }
    // Clears the whole selection, including objects that had no need to move.
    if (LayerClearsSelection(*scene, m_target))
        scene->ClearSelection();
    if (m_hiddenChanges)
        RefreshAfterLayerChange(*scene, false);
}

void SetObjectsToLayerCmd::Undo()
{
    Scene* scene = CmdScene();
    if (scene) {
        for (const Record& record : m_records) {
            if (Object* object = Object::FromHandle(record.object))
                object->SetLayer(record.oldLayer);
        }
        // Asks the same question as Do, so a selection that Do left alone is not replaced.
        if (LayerClearsSelection(*scene, m_target))
            RestoreSelection(*scene, m_selection);
        if (m_hiddenChanges)
            RefreshAfterLayerChange(*scene, false);
    }
    EndUndo();
}
