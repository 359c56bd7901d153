#pragma once

// The render host of tests that keep the design's effects themselves: each effect is made and
// resolved through the object table and kept in a list of the test's, a released one deleted.
#include "app/App.h"
#include "render/tests/FakeRenderHost.h"

#include <vector>

struct DesignEffectsHost : FakeRenderHost
{
    Control* CreateDesignEffect(int classId) override
    {
        Control* c = App::CreateControl(classId);
        made.push_back(c);
        return c;
    }
    void ReleaseDesignEffect(Control* c) override
    {
        std::erase(made, c);
        App::DestroyControl(c);
    }
    std::vector<Control*> made;
};
