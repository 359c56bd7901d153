#pragma once

// Tool 15, the move tool for one model object, reached only through the object's own tool
// override while it is the only one selected. It is never asked for by id: a request for it
// goes to the move tool. Objects that cannot slide over surfaces get the move tool's records.
#include "tools/MoveTool.h"

class MoveAccessoryTool : public MoveTool
{
public:
    MoveAccessoryTool() : MoveTool(15) {}

    int GetRedirectToolId(int requested, int menuFlag) const override
    {
        (void)requested, (void)menuFlag;
        return 5;
    }
};
