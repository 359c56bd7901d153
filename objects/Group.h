#pragma once

#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

// An object that holds other objects by handle; its members point back through their host
// link. Selecting the group selects its members, and selecting a member selects the group.
class Group : public Object
{
    SODWICK_CONTROL_CLASS(Group, Object)
public:
    explicit Group(const ObjectHandle& handle) : Object(handle) {}

    // Clears the members, takes every given object that has no host link and is saved in
    // designs, and attaches them.
    void SetChildren(const std::vector<Object*>& objects);
    // Points the host link of every member that still resolves at the group.
    void AttachChildren();
    // Sets the members' host links to none.
    void DetachChildren();
    // The members that still resolve.
    std::vector<Object*> GetChildren() const;
    const std::vector<ObjectHandle>& ChildHandles() const { return m_children; }

    void Select(bool on) override;

    // The group a host link names, or null.
    static Group* FromHandle(const ObjectHandle& handle);

private:
    std::vector<ObjectHandle> m_children;
};
