#pragma once

#include "document/Cmd.h"
#include "objects/ObjectHandle.h"

#include <vector>

// Moves the selected objects to a layer.
class SetObjectsToLayerCmd : public Cmd
{
public:
    SetObjectsToLayerCmd(Scene* scene, int targetLayer);

    void Do() override;
    void Undo() override;
    // Nothing to move: the caller destroys the command instead of running it.
    bool NoChange() const { return m_noChange; }

private:
    struct Record
    {
        ObjectHandle object;
        int oldLayer;
    };
    int m_target;
    std::vector<Record> m_records;
    std::vector<ObjectHandle> m_selection;
    bool m_hiddenChanges = false;
    bool m_noChange = true;
};
