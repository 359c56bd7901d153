/*
 * Keeps a set of objects together through links held on both sides: the group lists its members'
 * handles, and each attached member's host link names the group. SetChildren writes both sides,
 * while Load brings in the file's handles, which ResolveLinks must translate before they can be
 * resolved. Rebuild drops members that are gone or no longer point back, then merges the bounds of
 * the rest. The other operations walk GetChildren, which skips a dead handle but leaves it in the
 * list until the next rebuild.
 */
#include "objects/Group.h"

#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/GroupPropDlg.h"
#include "objects/ObjectTable.h"
#include "objects/PersistValues.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/SceneRenderer.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>

namespace {

constexpr int kTitleRow = 11, kOptionsRow = 12;
constexpr int kTitleType = 0, kGroupType = 1, kButtonType = 10;
constexpr int kGroupName = 6450;
// A stored count beyond the object table's reach names no members, only memory.
constexpr int kMaxStoredMembers = 1 << 20;

// The handle's new object in the stream's map, or none.
ObjectHandle Remapped(const ObjectHandle& stored, const std::map<ObjectHandle, Control*>& created)
{
    // A handle missing from the map and one mapped to a null object both end as kNoHandle.
    const auto it = created.find(stored);
    return it != created.end() && it->second ? it->second->Handle() : kNoHandle;
}

} // namespace

// An object has a single host link, so one that already stands on a host or in a group is left
// out. That includes this group's present members: to keep them in a new set, call DetachChildren
// first.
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

// The handles stay in m_children, so AttachChildren can link the same members again. A Rebuild in
// between empties the list, because the members no longer point back.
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

void Group::Save(PersistStream& stream)
{
    Object::Save(stream);
    // Load depends on this order: the count first, then one handle per member.
    WriteIntValue(stream, L"Count", int(m_children.size()));
    for (const ObjectHandle& h : m_children) {
        WriteIntValue(stream, L"Index", h.Index);
        WriteUnsignedValue(stream, L"Magic", h.Magic);
    }
}

void Group::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    m_children.clear();
    int count = 0;
    if (ReadIntValue(stream, L"Count"sv, count)) {
        // The count sizes the vector before any handle is read, hence the clamp: -3 gives an empty
        // list and 5000000 gives 1048576 entries.
        m_children.resize(size_t(std::clamp(count, 0, kMaxStoredMembers)));
        // The stored handles are the file's; they are remapped once every object is read.
        for (ObjectHandle& h : m_children)
            ReadObjectHandle(h, stream);
    }
    MarkChanged(1);
}

void Group::ResolveLinks(const std::map<ObjectHandle, Control*>& created)
{
    // The group may itself be a member of another group, so its own host link needs the same
    // translation as its members.
    if (m_host.Index != -1)
        m_host = Remapped(m_host, created);
    // A member not read with the group stays as none until the next rebuild drops it.
    for (ObjectHandle& h : m_children)
        h = Remapped(h, created);
}

void Group::Rebuild()
{
    std::vector<ObjectHandle> kept;
    kept.reserve(m_children.size());
    for (const ObjectHandle& h : m_children) {
        Object* member = Object::FromHandle(h);
        if (!member)
            continue;
        // Membership needs both sides to agree: a listed object whose host link does not resolve
        // to this group leaves the list.
        if (Group::FromHandle(member->GetHostLink()) != this) {
            member->SetHost(nullptr);
            continue;
        }
        kept.push_back(h);
        // An outer group always sees its inner groups' current bounds.
        if (member->IsKindOf(kClassId) && member->GetChangeMask() != 0) {
            // An inner group does the same for the groups inside it, so nested bounds settle from
            // the innermost outwards before they are merged below.
            member->Rebuild();
            member->ClearChangeMask();
        }
    }
    m_children = std::move(kept);

    Box3 bounds = kEmptyBox3;
    int counted = 0;
    for (Object* member : GetChildren()) {
        ++counted;
        const Box3 b = member->GetBounds3D();
        if (!Box3IsEmpty(b)) {
            Box3Extend(bounds, Box3Min(b));
            Box3Extend(bounds, Box3Max(b));
        }
    }
    // No members gives a zero box at the origin, while members that all lack bounds leave the
    // empty box. Two members spanning 0 to 2 and 5 to 6 in x give 0 to 6.
    m_bounds = counted == 0 ? Box3{0, 0, 0, 0, 0, 0} : bounds;
}

Rect2 Group::GetViewRect() const
{
    Rect2 rect = kEmptyRect2;
    // Locked members do not widen the plan frame, though they do count in m_bounds. With all of
    // them locked the rectangle stays empty.
    for (Object* member : GetChildren())
        if (!member->HasState(StateLocked))
            Rect2Union(rect, member->GetViewRect());
    return rect;
}

void Group::Draw()
{
    const RenderContext* context = RenderContext::Current();
    // A group inside another group has a host and no outline, so IsMarkedInPlan answers false for
    // it and only the outermost group draws a frame.
    if (!context || context->viewKind != 0 || !IsMarkedInPlan(int(context->purpose)))
        return;
    GetSceneRenderer().DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

bool Group::IsPickable(const PickQuery& query) const
{
    // Selected, the group answers a selection ray as a whole; otherwise its members do.
    return query.Mode == 1 && IsSelected();
}

void Group::IntersectRay(PickQuery& query)
{
    // The shape view's own view takes precedence over the render under way; with neither, the
    // group cannot be hit.
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        view = RenderContext::Current();
    if (view)
        PickQuery::TestBounds(query, *view, m_bounds, this);
}

void Group::Select(bool on)
{
    // Reaching a group already in the wanted state ends the walk through nested groups.
    if (on == IsSelected())
        return;
    // The group's own bit changes before the members are visited, because each member's Select
    // calls back into this method and has to be stopped by the test above.
    Object::Select(on);
    for (Object* o : GetChildren())
        o->Select(on);
}

// The mark is still needed, since the members may have moved and m_bounds is refreshed only by
// Rebuild.
void Group::SetTransform(const Mat4& /*matrix*/) { MarkChanged(1); }

unsigned Group::GetItemCount() const
{
    // Nested groups add up through the recursion; a member that keeps Object's default adds 0.
    unsigned count = 0;
    for (Object* o : GetChildren())
        count += o->GetItemCount();
    return count;
}

std::wstring Group::GetDescription(int& nameId) const
{
    nameId = kGroupName;
    return {};
}

void Group::GetProps(PropList& props) const
{
    // The title goes in only when the list has no rows yet; the rows below are set either way.
    if (props.empty())
        props.Set(Prop(kTitleRow, FormatWithText(StringTable::Text(6445), StringTable::Text(kGroupName)), kTitleType,
                       {}, {}, {}, 0, 0));
    props.Set(Prop(kOptionsRow, StringTable::Text(6229), kGroupType, {}, {}, {}, 0, 0));
    props.Set(Prop(kUngroupRow, StringTable::Text(6414), kButtonType, {}, {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> Group::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<GroupPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

PropList& Group::DefaultProps()
{
    static PropList table;
    return table;
}

void Group::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table marks the work as done, so repeated calls neither add rows nor register the
    // table again.
    if (!table.empty())
        return;
    table.Set(Prop(kTitleRow, FormatWithText(StringTable::Text(6438), StringTable::Text(kGroupName)), kTitleType, {},
                   {}, {}, 0, 0));
    // The base table must be filled before it is copied; its title row is left out because this
    // class has set its own.
    Object::InitDefaultProps();
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleType)
            table.Set(row);
    RegisterDefaultProps(kClassId, table);
}

Group* Group::FromHandle(const ObjectHandle& handle)
{
    // The cast relies on the class id passed along, which limits the lookup to groups.
    return static_cast<Group*>(ObjectTable::ResolveHandle(handle, kClassId));
}
