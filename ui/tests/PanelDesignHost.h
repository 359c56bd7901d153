#pragma once

// The design host of the panel and dialog tests: the program's undo stack, and the edit-points
// mode of the design the test opened (App::SetScene), as the program answers them.
#include "app/App.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/tests/FakeDesignHost.h"

struct PanelDesignHost : FakeDesignHost
{
    void DoCommand(std::unique_ptr<Cmd> command) override { App::DoCommand(std::move(command)); }
    bool EditPointsMode() override
    {
        const Scene* scene = App::GetScene();
        return scene && scene->editPointsMode;
    }
};
