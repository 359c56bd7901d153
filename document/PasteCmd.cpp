/*
 * Prepares everything a paste changes in its constructor, so that Do and Undo only switch between
 * two recorded states. The constructor assigns layers to the new objects and notes which class
 * filters, layer flags and layers stand in their way. Do applies these and adds the objects; Undo
 * takes them out again. Objects are kept as handles and resolved when needed, and the command owns
 * the new ones whenever they are not in the design.
 */
#include "document/PasteCmd.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "objects/layers/LayerTable.h"
#include "settings/Settings.h"

#include <algorithm>

namespace {
constexpr int kLayerWasHidden = 7063;
constexpr int kTypeWasHidden = 7064;

void AddOnce(std::vector<int>& list, int value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}
} // namespace

PasteCmd::PasteCmd(Scene* scene, const std::vector<Object*>& selectionBefore, const std::vector<Object*>& newObjects,
                   const LayerTable* sourceLayers, const Mat4* transform, int stringId)
    : Cmd(scene, stringId, 0), m_selectionBefore(ToHandles(selectionBefore)), m_newObjects(ToHandles(newObjects))
{
    if (transform) {
        m_transform = *transform;
        m_transformPending = true;
    }
    if (!scene)
        return;
    m_filtersBefore = m_filtersAfter = scene->GetObjectList().Filters();
    LayerTable& layers = scene->layers;
    bool typeHidden = false;
    for (Object* object : newObjects) {
        if (!object)
            continue;
        // Only the copy for Do loses the class's filter entry; m_filtersBefore keeps it for Undo.
        if (RemoveFilterEntry(m_filtersAfter, object->ClassId()))
            typeHidden = true;
        if (object->TakesPartInLayers()) {
            int layer = layers.current;
            if (sourceLayers) {
                // An object whose layer index is outside the source table is matched by an empty
                // name. Without a source table objects go to the current layer.
                const std::wstring name = sourceLayers->IsInside(object->Layer)
                                              ? sourceLayers->layers[object->Layer].name
                                              : std::wstring();
                layer = layers.FindLayer(name);
                if (layer < 0) {
                    m_layersToCreate.push_back(name);
                    // Added for the time of this loop only, so that later objects of the same
                    // layer find it and the index is known. Do adds the layers again in the same
                    // order, and the indexes stored in objects and lists rely on getting the same
                    // places.
                    layer = layers.AddLayer(name);
                }
            }
            if (layers.IsInside(layer)) {
                if (layers.layers[layer].hidden)
                    AddOnce(m_layersToUnhide, layer);
                if (layers.layers[layer].locked || (DesignSettings().DisableInactiveLayers && layer != layers.current))
                    AddOnce(m_layersToUnlock, layer);
            }
            object->SetLayer(layer);
        }
        object->Select(true);
    }
    // Do creates them; until then the design keeps its own table.
    RemoveCreatedLayers();
    // One message at most: a hidden class takes precedence over hidden or locked layers.
    if (typeHidden)
        ShowCommandInfo(kTypeWasHidden);
    else if (!m_layersToUnhide.empty() || !m_layersToUnlock.empty())
        ShowCommandInfo(kLayerWasHidden);
}

PasteCmd::~PasteCmd()
{
    // While not in the design, before Do or after Undo, the objects belong to the command;
    // otherwise the design keeps them.
    if (!m_inDesign)
        DeleteObjects(m_newObjects);
}

void PasteCmd::RemoveCreatedLayers() const
{
    Scene* scene = CmdScene();
    if (!scene)
        return;
    // Goes backwards, so the layer created last is removed first. The table's last remaining layer
    // is never removed.
    for (auto it = m_layersToCreate.rbegin(); it != m_layersToCreate.rend(); ++it) {
        const int index = scene->layers.FindLayer(*it);
        if (index >= 0 && scene->layers.Count() > 1)
            scene->layers.RemoveLayer(index);
    }
}

void PasteCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, m_filtersAfter);
    // Layers come before the flags, whose lists may hold indexes of layers created here.
    for (const std::wstring& name : m_layersToCreate)
        scene->layers.AddLayer(name);
    SetLayerFlags(scene->layers, m_layersToUnlock, m_layersToUnhide, false);
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    // Cleared before the objects go in, since they were already selected in the constructor and
    // should stay so.
    scene->ClearSelection();
    const std::vector<Object*> objects = ResolveObjects(m_newObjects);
    for (Object* object : objects)
        scene->AddObject(object);
    scene->Update();
    m_inDesign = true;
    // A redo skips this, because the objects kept their moved shape through Undo.
    if (m_transformPending) {
        for (Object* object : objects) {
            // A hosted object moves with its host when the host is pasted too.
            const Object* host = object->GetHost();
            if (host && std::find(objects.begin(), objects.end(), host) != objects.end())
                continue;
            object->TransformShape(m_transform);
        }
        m_transformPending = false;
    }
    scene->OnSelectionChanged();
}

void PasteCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    RemoveCreatedLayers();
    ApplyTypeFilters(*scene, m_filtersBefore);
    SetLayerFlags(scene->layers, m_layersToUnlock, m_layersToUnhide, true);
    RemoveObjects(*scene, m_newObjects);
    // From here the destructor deletes the objects, unless Do runs again.
    m_inDesign = false;
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(ResolveObjects(m_selectionBefore));
}
