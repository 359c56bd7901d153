#include "document/Scene.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"

#include <algorithm>

Scene::Scene(const ObjectHandle& handle)
    : Control(handle), classChangeFrames(GetCreatorRegistry().size(), 0)
{
}

void Scene::AddObject(Object* object)
{
    if (!object || std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end())
        return;
    object->SetStateBits(Object::StateNotBuilt | Object::StateInList, true);
    object->SetStateBits(Object::StateRemoved, false);
    m_objects.push_back(object);
    object->MarkChanged(1);
    if (object->IsSelected())
        OnSelectionChanged();
}

void Scene::RemoveObject(Object* object)
{
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end())
        return;
    object->SetStateBits(Object::StateRemoved, true);
    AddDirtyBounds(object);
    m_objects.erase(it);
    object->OnRemoved();
    if (object->IsSelected())
        OnSelectionChanged();
}

void Scene::ReleaseObjectHandle(Control* control)
{
    if (control && control->IsObject())
        RemoveObject(static_cast<Object*>(control));
    App::QueueControlDeletion(control);
}

void Scene::GetSelectedObjects(std::vector<Object*>& out, bool includeNoSelectAll) const
{
    out.clear();
    for (Object* object : m_objects) {
        if (object->IsSelected() &&
            (includeNoSelectAll || !object->HasState(Object::StateNoSelectAll)))
            out.push_back(object);
    }
}

void Scene::ClearSelection()
{
    for (Object* object : m_objects)
        object->Select(false);
}

void Scene::SetSelection(const std::vector<Object*>& objects)
{
    ClearSelection();
    for (Object* object : objects)
        object->Select(true);
    OnSelectionChanged();
}

void Scene::AddDirtyBounds(Object* object)
{
    const int id = object->ClassId();
    if (id > 0 && static_cast<size_t>(id) < classChangeFrames.size())
        classChangeFrames[id] = FrameCount;
}

void Scene::OnSelectionChanged()
{
    selectionChanged = true;
    redraw = true;
}

void Scene::SelectUndoable(const std::vector<Object*>& before)
{
    std::vector<Object*> now;
    GetSelectedObjects(now, true);
    if (now != before)
        ++selectionSteps;
}
