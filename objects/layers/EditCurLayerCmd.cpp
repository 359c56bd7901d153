/*
 * Swaps one entry of the layer table, the layer that was current when the command was made,
 * between its old and new state. Do also deselects the objects that the change hides or locks, and
 * Undo selects them again from the handles taken in the constructor.
 */
#include "objects/layers/EditCurLayerCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/layers/LayerRules.h"

namespace {
constexpr int kEditLayersName = 6554;  // "Edit Layers"
}

EditCurLayerCmd::EditCurLayerCmd(Scene* scene, const LayerInfo& newLayer)
    : Cmd(scene, kEditLayersName, 0), m_new(newLayer)
{
    if (!scene)
        return;
    m_index = scene->layers.current;
    if (scene->layers.IsInside(m_index))
        m_old = scene->layers.layers[m_index];
    // A change of the lock alone leaves this false and asks for no redraw of grass or snow.
    m_hiddenChanged = m_old.hidden != m_new.hidden;
    if (m_new.hidden || m_new.locked) {
        std::vector<Object*> selected;
        scene->GetSelectedObjects(selected, false);
        for (const Object* object : selected)
            m_selection.push_back(object->Handle());
    }
}

void EditCurLayerCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene || !scene->layers.IsInside(m_index))
        return;
    scene->layers.layers[m_index] = m_new;
    SetCurrentLayer(*scene, m_index);
    for (const ObjectHandle& handle : m_selection) {
        Object* object = Object::FromHandle(handle);
        // Selected objects on other layers stay selected.
        if (object && object->TakesPartInLayers() && object->Layer == m_index) {
            object->Select(false);
            scene->OnSelectionChanged();
        }
    }
    if (m_hiddenChanged)
        RefreshAfterLayerChange(*scene, false);
}

void EditCurLayerCmd::Undo()
{
    Scene* scene = CmdScene();
    if (scene && scene->layers.IsInside(m_index)) {
        scene->layers.layers[m_index] = m_old;
        SetCurrentLayer(*scene, m_index);
        // Showing or unlocking a layer stored no handles, so restoring then would empty the user's
        // selection.
        if (m_new.hidden || m_new.locked)
            RestoreSelection(*scene, m_selection);
        if (m_hiddenChanged)
            RefreshAfterLayerChange(*scene, false);
    }
    EndUndo();
}
