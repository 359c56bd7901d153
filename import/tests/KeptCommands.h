#pragma once

// The open design of a test and the commands run on it, kept so that a test can undo them.
#include "document/Cmd.h"
#include "objects/tests/FakeDesignHost.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    // Logged as the fake logs them, and kept with the text each names.
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner) override
    {
        FakeDesignHost::ErrorBoxRes(stringId, argument, owner);
        errors.emplace_back(stringId, std::wstring(argument));
    }
    Scene* open;
    std::vector<std::unique_ptr<Cmd>> done;
    std::vector<std::pair<int, std::wstring>> errors;
};
