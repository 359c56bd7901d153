/*
 * Builds the group once in the constructor and lets Do and Undo put it into the design and take it
 * out again. Objects are held by handle and looked up at each step, so a member that no longer
 * resolves is skipped. m_inDesign decides ownership: while the group is outside the design, the
 * destructor deletes it.
 */
#include "document/GroupCmd.h"
#include "document/Scene.h"
#include "objects/Group.h"
#include "objects/ObjectTable.h"

namespace {
constexpr int kGroupName = 6049;  // "Group"
}

GroupCmd::GroupCmd(Scene* scene, const std::vector<Object*>& objects) : Cmd(scene, kGroupName, 0)
{
    auto* group = static_cast<Group*>(ObjectTable::CreateControl(Group::kClassId));
    if (!group)
        return;
    m_group = group->Handle();
    group->SetChildren(objects);
    group->Select(true);
    // -1 means no layer seen yet. Layers 3, 3 leave shared at 3; layers 3, 3, 5 set mixed.
    int shared = -1;
    bool mixed = false;
    for (const Object* o : objects) {
        if (!o || !o->TakesPartInLayers())
            continue;
        if (shared == -1)
            shared = o->Layer;
        else if (o->Layer != shared)
            mixed = true;
    }
    if (mixed) {
        // Members that already agree are recorded too, because Do moves them all to whichever
        // layer is current when it runs.
        for (const Object* o : objects)
            if (o && o->TakesPartInLayers())
                m_movedMembers.push_back({o->Handle(), o->Layer});
    } else if (shared != -1) {
        group->SetLayer(shared);
    }
}

GroupCmd::~GroupCmd()
{
    if (!m_inDesign)
        DeleteObjects({m_group});
}

void GroupCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    auto* group = Group::FromHandle(m_group);
    if (!scene || !group)
        return;
    for (const Member& m : m_movedMembers)
        if (Object* o = Object::FromHandle(m.object))
            o->SetLayer(scene->layers.current);
    group->AttachChildren();
    scene->AddObject(group);
    m_inDesign = true;
}

void GroupCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    auto* group = Group::FromHandle(m_group);
    if (!scene || !group)
        return;
    // Undo runs the steps of Do backwards: the children are released before the group leaves, and
    // their layers return last.
    group->DetachChildren();
    scene->RemoveObject(group);
    m_inDesign = false;
    for (const Member& m : m_movedMembers)
        if (Object* o = Object::FromHandle(m.object))
            o->SetLayer(m.layerBefore);
}
