#include "objects/Group.h"
#include "objects/ObjectTable.h"

void Group::SetChildren(const std::vector<Object*>& objects)
{
    m_children.clear();
    for (Object* o : objects)
        if (o && o->GetHostLink().Index == -1 && o->HasState(StateSaved))
            m_children.push_back(o->Handle());
    AttachChildren();
}

void Group::AttachChildren()
{
    const ObjectHandle self = Handle();
    for (Object* o : GetChildren())
        o->SetHost(&self);
    MarkChanged(1);
}

void Group::DetachChildren()
{
    for (Object* o : GetChildren())
        o->SetHost(nullptr);
    MarkChanged(1);
}

std::vector<Object*> Group::GetChildren() const
{
    std::vector<Object*> children;
    for (const ObjectHandle& h : m_children)
        if (Object* o = Object::FromHandle(h))
            children.push_back(o);
    return children;
}

void Group::Select(bool on)
{
    const bool changed = on != IsSelected();
    Object::Select(on);
    if (!changed)
        return;
    for (Object* o : GetChildren())
        o->Select(on);
}

Group* Group::FromHandle(const ObjectHandle& handle)
{
    return static_cast<Group*>(ObjectTable::ResolveHandle(handle, kClassId));
}
