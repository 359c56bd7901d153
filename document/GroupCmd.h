#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Bundles objects into a new group. Members of different layers move to the current layer
// while grouped and go back to their own layers on Undo.
class GroupCmd : public Cmd
{
public:
    GroupCmd(Scene* scene, const std::vector<Object*>& objects);
    ~GroupCmd() override;
    void Do() override;
    void Undo() override;

    ObjectHandle GroupHandle() const { return m_group; }

private:
    struct Member
    {
        ObjectHandle object;
        int layerBefore;
    };
    ObjectHandle m_group;
    bool m_inDesign = false;
    std::vector<Member> m_movedMembers;
};
