#pragma once

// A window test starts past the greeting windows, which would wait for a click: the graphics
// notice was seen and the welcome menu is off. Its frames are the cheapest a user can choose:
// without anti-aliasing, whose edge search was two thirds of a frame on the software renderer.
#include "app/AppProfile.h"

inline void SkipGreetingWindows()
{
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    AppProfile::WriteInt("Settings", "ShowIntro", 0);
    AppProfile::WriteInt("Settings", "AA", 0);
}
