#pragma once

#include "document/AddObjectCmd.h"

// Puts a new object into the design in place of others (a boolean result, a custom model made
// of the selection); the builder fills the replaced list after construction.
class ReplaceObjectsCmd : public AddObjectCmd
{
public:
    using AddObjectCmd::AddObjectCmd;
    ~ReplaceObjectsCmd() override;
    void Do() override;
    void Undo() override;

    HandleList replaced;
};
