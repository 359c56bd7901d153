#pragma once

#include "core/Box3.h"
#include "objects/ControlClass.h"
#include "objects/Object.h"

#include <vector>

class PropList;

// An object that holds other objects by handle; its members point back through their host
// link. Selecting the group selects its members, and selecting a member selects the group. It
// has no geometry of its own: its bounds and plan rectangle are its members'.
class Group : public Object
{
    SODWICK_CONTROL_CLASS(Group, Object)
public:
    static constexpr uint32_t kUpdatePriority = 0x19000000;
    // The Ungroup button of the group's rows and panel.
    static constexpr int kUngroupRow = 13;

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

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void ResolveLinks(const std::map<ObjectHandle, Control*>& created) override;
    // An empty group is dropped while a design is read.
    bool IsValid() const override { return !m_children.empty(); }
    void Rebuild() override;
    Box3 GetBounds3D() const override { return m_bounds; }
    Rect2 GetViewRect() const override;
    void Draw() override;
    bool IsPickable(const PickQuery& query) const override;
    void IntersectRay(PickQuery& query) override;
    void Select(bool on) override;
    // Its place follows its members: a matrix given to the group moves nothing.
    void SetTransform(const Mat4& matrix) override;
    uint32_t GetUpdatePriority() const override { return kUpdatePriority; }
    unsigned GetItemCount() const override;
    std::wstring GetDescription(int& nameId) const override;
    void GetProps(PropList& props) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;

    static void InitDefaultProps();
    static PropList& DefaultProps();

    // The group a host link names, or null.
    static Group* FromHandle(const ObjectHandle& handle);

private:
    std::vector<ObjectHandle> m_children;
    Box3 m_bounds = {0, 0, 0, 0, 0, 0};
};
