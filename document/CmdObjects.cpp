#include "document/CmdObjects.h"
#include "core/Mat4.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "platform/window/MessageBox.h"
#include "objects/layers/LayerTable.h"
#include "objects/CloneObject.h"
#include "objects/Object.h"

#include <algorithm>

HandleList ToHandles(const std::vector<Object*>& objects)
{
    HandleList handles;
    handles.reserve(objects.size());
    for (const Object* o : objects)
        if (o)
            handles.push_back(o->Handle());
    return handles;
}

std::vector<Object*> ResolveObjects(const HandleList& handles)
{
    std::vector<Object*> objects;
    objects.reserve(handles.size());
    for (const ObjectHandle& h : handles)
        if (Object* o = Object::FromHandle(h))
            objects.push_back(o);
    return objects;
}

SubObjectHandlePairs ToHandlePairs(const SubObjectPairs& pairs)
{
    SubObjectHandlePairs out;
    for (const auto& [object, id] : pairs)
        if (object)
            out.emplace_back(object->Handle(), id);
    return out;
}

SubObjectPairs ResolvePairs(const SubObjectHandlePairs& pairs)
{
    SubObjectPairs out;
    for (const auto& [handle, id] : pairs)
        if (Object* o = Object::FromHandle(handle))
            out.emplace_back(o, id);
    return out;
}

void DeleteObjects(const HandleList& handles)
{
    for (Object* o : ResolveObjects(handles))
        ObjectTable::QueueControlDeletion(o);
}

void AddObjects(Scene& scene, const HandleList& handles)
{
    for (Object* o : ResolveObjects(handles))
        scene.AddObject(o);
}

void RemoveObjects(Scene& scene, const HandleList& handles)
{
    for (Object* o : ResolveObjects(handles))
        scene.RemoveObject(o);
}

void AppendDependents(HandleList& handles, const std::vector<Object*>& objects)
{
    std::vector<Object*> dependents;
    for (const Object* o : objects)
        o->CollectDependents(dependents, -1);
    for (const Object* d : dependents)
        if (std::find(handles.begin(), handles.end(), d->Handle()) == handles.end())
            handles.push_back(d->Handle());
}

HandleList ReattachCopies(const HandleList& dependents, const std::vector<Object*>& hosts)
{
    HandleList kept;
    for (const Object* source : ResolveObjects(dependents)) {
        Object* copy = CloneObject(source);
        if (!copy)
            continue;
        copy->Rehost(source->GetHostAttachment(), hosts);
        if (copy->HasHost())
            kept.push_back(copy->Handle());
        else
            ObjectTable::DestroyControl(copy);
    }
    return kept;
}

uint32_t* FindFilterEntry(std::vector<uint32_t>& filters, int classId)
{
    for (uint32_t& entry : filters)
        if (static_cast<int>(entry & 0xFFFF) == classId)
            return &entry;
    return nullptr;
}

bool RemoveFilterEntry(std::vector<uint32_t>& filters, int classId)
{
    uint32_t* entry = FindFilterEntry(filters, classId);
    if (!entry)
        return false;
    const bool hiddenOrLocked = (*entry & 0x30000) != 0;
    filters.erase(filters.begin() + (entry - filters.data()));
    return hiddenOrLocked;
}

void ShowCommandInfo(int stringId) { TheDesignHost().MessageBoxRes(stringId, {}, MB_OK | MB_ICONINFORMATION); }

void ShowCommandError(int stringId) { TheDesignHost().ErrorBoxRes(stringId, {}); }

void ApplyTypeFilters(Scene& scene, const std::vector<uint32_t>& filters)
{
    scene.GetObjectList().Filters() = filters;
    scene.grassMapRebuildRequested = true;
    scene.snowRefreshRequested = true;
}

void SetLayerFlags(LayerTable& table, const std::vector<int>& unlock, const std::vector<int>& unhide, bool on)
{
    for (int layer : unlock)
        if (table.IsInside(layer))
            table.layers[layer].locked = on;
    for (int layer : unhide)
        if (table.IsInside(layer))
            table.layers[layer].hidden = on;
}

void DependentPlacements::Record(const Object* host)
{
    std::vector<Object*> dependents;
    host->AddDependents(dependents, -1);
    for (const Object* d : dependents)
        m_entries.emplace_back(d->Handle(), d->GetTransform());
}

void DependentPlacements::Restore() const
{
    for (const auto& [handle, matrix] : m_entries)
        if (Object* o = Object::FromHandle(handle))
            o->SetTransform(matrix);
}
