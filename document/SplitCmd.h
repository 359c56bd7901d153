#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Splits an object with an open outline at a point into two objects; its dependent objects
// are copied onto whichever half they stand on, or dropped.
class SplitCmd : public Cmd
{
public:
    // The one selected (object, point) pair.
    SplitCmd(Scene* scene, const SubObjectPairs& pairs);
    ~SplitCmd() override;
    void Do() override;
    void Undo() override;

    ObjectHandle First() const { return m_first; }
    ObjectHandle Second() const { return m_second; }
    const HandleList& NewDependents() const { return m_newDependents; }

private:
    bool m_done = false;
    ObjectHandle m_source;
    ObjectHandle m_first;
    ObjectHandle m_second;
    HandleList m_dependents;
    HandleList m_newDependents;
    SubObjectHandlePairs m_pairs;
};
