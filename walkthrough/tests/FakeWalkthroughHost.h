#pragma once

// The walkthrough's host with neutral answers: no headset, and the dialogs the options reach do
// not open.
#include "walkthrough/WalkthroughHost.h"

class FakeWalkthroughHost : public WalkthroughHost
{
public:
    bool OpenHeadset() override { return false; }
    void CloseHeadset() override {}
    bool ProbeHeadset() override { return false; }
    void EnvironmentSettings(Wnd*) override {}
    void GraphicsSettings(Wnd*) override {}
    void CreateMovie(Wnd*) override {}
    void HeadsetMissing(Wnd*) override {}
    bool HoldsCursor() override { return holdsCursor; }
    bool holdsCursor = false;
};
