#pragma once

// What the walkthrough asks of the program: the headset session and the dialogs its options
// dialog and key menu reach.
#include "core/Host.h"

class Wnd;

class WalkthroughHost
{
public:
    static constexpr const char* kLayer = "walkthrough";
    virtual ~WalkthroughHost() = default;

    // Opens the program's headset session (true when one is open afterwards).
    virtual bool OpenHeadset() = 0;
    // Closes and deletes an open session.
    virtual void CloseHeadset() = 0;
    // Whether a runtime and a headset answer; nothing is left open.
    virtual bool ProbeHeadset() = 0;
    virtual void EnvironmentSettings(Wnd* owner) = 0;
    virtual void GraphicsSettings(Wnd* owner) = 0;
    virtual void CreateMovie(Wnd* owner) = 0;
    // Whether the walk holds the cursor near the view's middle: not in the automatic test runs,
    // whose input is scripted.
    virtual bool HoldsCursor() = 0;
    // Tells the user that no headset was found (message 9979).
    virtual void HeadsetMissing(Wnd* owner) = 0;
};

inline WalkthroughHost& TheWalkthroughHost() { return HostOf<WalkthroughHost>(); }
