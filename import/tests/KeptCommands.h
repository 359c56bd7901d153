#pragma once

// The open design of a test and the commands run on it, kept so that a test can undo them.
#include "document/Cmd.h"
#include "objects/tests/FakeDesignHost.h"

#include <memory>
#include <vector>

struct KeptCommands : FakeDesignHost
{
    explicit KeptCommands(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        command->Do();
        done.push_back(std::move(command));
    }
    Scene* open;
    std::vector<std::unique_ptr<Cmd>> done;
};
