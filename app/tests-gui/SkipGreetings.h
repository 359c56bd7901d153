#pragma once

// A window test starts past the greeting windows, which would wait for a click: the graphics
// notice was seen and the welcome menu is off. Its frames are the cheapest a user can choose:
// without anti-aliasing, whose edge search was two thirds of a frame on the software renderer,
// and in a small main frame (900 x 640, as a user left it), whose view has half the pixels of
// the first start's 1280 x 800 frame: most of a session's time is the software renderer's
// pixels. A test whose measurements are sized for the first start's frame keeps that one.
#include "app/AppProfile.h"
#include "app/WindowPlacement.h"
#include "platform/window/Wnd.h"

enum class StartFrame
{
    Small,
    FirstStart
};

inline void SkipGreetingWindows(StartFrame frame = StartFrame::Small)
{
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    AppProfile::WriteInt("Settings", "ShowIntro", 0);
    AppProfile::WriteInt("Settings", "AA", 0);
    if (frame == StartFrame::Small) {
        WindowPlacement small;
        small.showCmd = SW_SHOWNORMAL;
        small.normal = {40, 40, 40 + 900, 40 + 640};
        small.Store();
    } else {
        // An earlier run's close kept its placement: a record of no bytes is none.
        AppProfile::WriteBinary("Settings", "AppWindow", nullptr, 0);
    }
}
