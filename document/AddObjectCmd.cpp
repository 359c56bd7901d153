/*
 * Adds one object to the scene as an undoable step. The constructor records the class filters
 * before and after and the current layer's flags that stand in the way, then selects the object
 * and assigns its layer; Do and Undo only switch the scene between those recorded states. The
 * object is kept by handle, and m_inDesign tells whether the scene or the command has to dispose
 * of it.
 */
#include "document/AddObjectCmd.h"
#include "document/DocumentHost.h"
#include "document/Scene.h"
#include "objects/Object.h"

namespace {
// "The current layer was hidden or locked. It has been unhidden and unlocked so ..."
constexpr int kLayerWasHidden = 7063;
// "Objects of this type were hidden or locked (using the Show/Hide Objects command). ..."
constexpr int kTypeWasHidden = 7064;
} // namespace

AddObjectCmd::AddObjectCmd(Scene* scene, const std::vector<Object*>& selectionBefore, Object* object, int stringId)
    : Cmd(scene, stringId, 0), m_object(object ? object->Handle() : kNoHandle),
      m_selectionBefore(ToHandles(selectionBefore))
{
    if (!scene || !object)
        return;
    // Both lists start equal and only the second loses the class's entry, so Undo can put the
    // filters back as they were.
    m_filtersBefore = m_filtersAfter = scene->GetObjectList().Filters();
    const bool typeHidden = RemoveFilterEntry(m_filtersAfter, object->ClassId());
    LayerTable& layers = scene->layers;
    if (layers.IsInside(layers.current)) {
        // The index stays -1 for a flag that was not set, so Undo does not hide or lock a layer
        // that was open before.
        if (layers.layers[layers.current].hidden)
            m_layerToUnhide = layers.current;
        if (layers.layers[layers.current].locked)
            m_layerToUnlock = layers.current;
    }
    object->Select(true);
    if (object->TakesPartInLayers())
        object->SetLayer(layers.current);
    const bool layerHidden = m_layerToUnhide != -1 || m_layerToUnlock != -1;
    // One message at most, the layer's first. It is shown at construction, so a redo does not
    // repeat it.
    if (layerHidden)
        ShowCommandInfo(kLayerWasHidden);
    else if (typeHidden)
        ShowCommandInfo(kTypeWasHidden);
}

AddObjectCmd::~AddObjectCmd()
{
    // Before the first Do and after an Undo the scene does not hold the object, so it is deleted
    // here.
    if (!m_inDesign)
        DeleteObjects({m_object});
}

void AddObjectCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, m_filtersAfter);
    SetLayerFlags(scene->layers, {m_layerToUnlock}, {m_layerToUnhide}, false);
    scene->ClearSelection();
    scene->AddObject(Object::FromHandle(m_object));
    m_inDesign = true;
}

void AddObjectCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    if (!scene)
        return;
    ApplyTypeFilters(*scene, m_filtersBefore);
    SetLayerFlags(scene->layers, {m_layerToUnlock}, {m_layerToUnhide}, true);
    scene->RemoveObject(Object::FromHandle(m_object));
    m_inDesign = false;
    TheDocumentHost().SetTool(DocumentHost::kSelectTool, 0);
    scene->SetSelection(ResolveObjects(m_selectionBefore));
}
