/*
 * Replaces the whole layer table and carries the objects over to it. The constructor works out, by
 * layer id, where each affected object goes and keeps only those as records; Do and Undo then
 * replay the records. Both put the table in place before they touch objects, because the layer
 * numbers in the records refer to that table.
 */
#include "objects/layers/EditLayersCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "objects/layers/LayerRules.h"

namespace {
constexpr int kEditLayersName = 6554;  // "Edit Layers"

int NewIndexOfId(const LayerTable& table, int id)
{
    for (int i = 0; i < table.Count(); ++i) {
        if (table.layers[i].id == id)
            return i;
    }
    return -1;
}

bool SameFlags(const LayerInfo& a, const LayerInfo& b)
{
    return a.hidden == b.hidden && a.locked == b.locked;
}
} // namespace

EditLayersCmd::EditLayersCmd(Scene* scene, const LayerTable& newTable, int newCurrent,
                             const std::vector<int>& layerIds)
    : Cmd(scene, kEditLayersName, 0), m_newTable(newTable), m_newCurrent(newCurrent)
{
    if (!scene) {
        m_noChange = true;
        return;
    }
    m_oldTable = scene->layers;
    m_oldCurrent = scene->layers.current;
    // Set before the comparison, since SameAs also compares the current layer; choosing another
    // current layer alone is a change.
    m_newTable.current = newCurrent;
    m_selection = RememberSelection(*scene);
    if (m_oldTable.SameAs(m_newTable)) {
        m_noChange = true;
        return;
    }
    for (Object* object : scene->Objects()) {
        if (!object->TakesPartInLayers())
            continue;
        const int oldLayer = object->Layer;
        // An object outside the old table takes nothing from layers; it must not be taken for
        // an object of a deleted layer.
        if (!m_oldTable.IsInside(oldLayer) || oldLayer >= static_cast<int>(layerIds.size()))
            continue;
        // If the old layers have ids 1, 2, 3 and the new table holds 1, 3, an object on layer 1
        // gets -1 and one on layer 2 gets 1. An old layer's id must not be 0, or it would match an
        // added layer.
        const int newLayer = NewIndexOfId(m_newTable, layerIds[oldLayer]);
        // An object whose layer keeps its index but changes its flags still needs a record, so
        // that Do can deselect it.
        if (newLayer == oldLayer &&
            SameFlags(m_oldTable.layers[oldLayer], m_newTable.layers[newLayer]))
            continue;
        m_records.push_back({object->Handle(), oldLayer, newLayer});
    }
}

EditLayersCmd::~EditLayersCmd()
{
    // After Undo the objects are back in the design and must not be deleted. While the command is
    // applied, those of deleted layers are outside it and are released here.
    if (!m_applied)
        return;
    for (const Record& record : m_records) {
        if (record.newLayer != -1)
            continue;
        if (Object* object = Object::FromHandle(record.object))
            ObjectTable::QueueControlDeletion(object);
    }
}

void EditLayersCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    scene->layers = m_newTable;
    // The old current layer is put back first, so that SetCurrentLayer sees a change and does not
    // return early.
    scene->layers.current = m_oldCurrent;
    SetCurrentLayer(*scene, m_newCurrent);
    for (const Record& record : m_records) {
        Object* object = Object::FromHandle(record.object);
        if (!object)
            continue;
        if (record.newLayer == -1) {
            scene->RemoveObject(object);
            continue;
        }
        object->SetLayer(record.newLayer);
        const LayerInfo& layer = m_newTable.layers[record.newLayer];
        if (layer.hidden || layer.locked)
            object->Select(false);
    }
    scene->OnSelectionChanged();
    m_applied = true;
    RefreshAfterLayerChange(*scene, true);
}

void EditLayersCmd::Undo()
{
    Scene* scene = CmdScene();
    if (scene) {
        scene->layers = m_oldTable;
        scene->layers.current = m_newCurrent;
        SetCurrentLayer(*scene, m_oldCurrent);
        for (const Record& record : m_records) {
            Object* object = Object::FromHandle(record.object);
            if (!object)
                continue;
            // Do never changed the Layer of a removed object, so adding it back is enough.
            if (record.newLayer == -1)
                scene->AddObject(object);
            else
                object->SetLayer(record.oldLayer);
        }
        // Comes after the objects are back in the design, since the selection may include them.
        RestoreSelection(*scene, m_selection);
        m_applied = false;
        RefreshAfterLayerChange(*scene, true);
    }
    EndUndo();
}
