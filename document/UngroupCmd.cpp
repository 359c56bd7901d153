/*
 * Takes groups out of the scene but keeps the group objects alive, so that Undo can put the same
 * ones back under the same handles.
 */
#include "document/UngroupCmd.h"
#include "document/Scene.h"
#include "objects/Group.h"

namespace {
constexpr int kUngroupName = 6055;  // "Ungroup"
}

UngroupCmd::UngroupCmd(Scene* scene, const std::vector<Object*>& groups)
    : Cmd(scene, kUngroupName, 0), m_groups(ToHandles(groups))
{
}

UngroupCmd::~UngroupCmd()
{
    // After Do the detached groups are left to this command, which deletes them; after Undo they
    // belong to the design again.
    if (!m_inDesign)
        DeleteObjects(m_groups);
}

void UngroupCmd::Do()
{
    BeginDo();
    Scene* scene = CmdScene();
    for (const ObjectHandle& h : m_groups) {
        if (Group* group = Group::FromHandle(h)) {
            // Members are released before their group leaves the scene; Undo goes the opposite
            // way, adding the group first and then attaching them.
            group->DetachChildren();
            if (scene)
                scene->RemoveObject(group);
        }
    }
    m_inDesign = false;
}

void UngroupCmd::Undo()
{
    EndUndo();
    Scene* scene = CmdScene();
    for (const ObjectHandle& h : m_groups) {
        if (Group* group = Group::FromHandle(h)) {
            if (scene)
                scene->AddObject(group);
            group->AttachChildren();
        }
    }
    m_inDesign = true;
}
