// A tool host whose viewpoints are the program's own: objects lend their cameras to the view
// tool as the running program lends them.
#pragma once

#include "app/ProgramHost.h"
#include "tools/tests/FakeToolHost.h"

#include <string>

struct ProgramViewpoints : TableToolHost
{
    ProgramHost program;
    int FindViewpoint(Object* object) override { return program.FindViewpoint(object); }
    bool ReadViewpoint(Object* object, int index, ToolViewpoint& out) override
    {
        return program.ReadViewpoint(object, index, out);
    }
    void WriteViewpoint(Object* object, int index, const ToolViewpoint& viewpoint) override
    {
        program.WriteViewpoint(object, index, viewpoint);
    }
    bool ViewpointCaption(Object* object, std::wstring& name, int& count) override
    {
        return program.ViewpointCaption(object, name, count);
    }
};
