#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"

// Takes objects out of the design; the builder lists the dependent objects too, so that they
// leave and return with their hosts.
class DeleteObjectsCmd : public Cmd
{
public:
    DeleteObjectsCmd(Scene* scene, int stringId, const std::vector<Object*>& objects);
    ~DeleteObjectsCmd() override;
    void Do() override;
    void Undo() override;

    // Appends the dependent objects of every listed object (once each).
    void AddDependents();

    HandleList objects;

protected:
    bool m_inDesign = true;
};
