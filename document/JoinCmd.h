#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Joins two objects with open outlines at their end points into one object (a copy of the
// first); the dependent objects of both are copied onto it where they still stand.
class JoinCmd : public Cmd
{
public:
    // The two selected (object, end point) pairs, on two objects.
    JoinCmd(Scene* scene, const SubObjectPairs& pairs);
    ~JoinCmd() override;
    void Do() override;
    void Undo() override;

    ObjectHandle Joined() const { return m_joined; }
    const HandleList& NewDependents() const { return m_newDependents; }

private:
    bool m_done = false;
    HandleList m_sources;
    ObjectHandle m_joined;
    HandleList m_dependents;
    HandleList m_newDependents;
    SubObjectHandlePairs m_pairs;
};
