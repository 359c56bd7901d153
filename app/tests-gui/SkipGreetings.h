#pragma once

// A window test starts past the greeting windows, which would wait for a click: the graphics
// notice was seen and the welcome menu is off.
#include "app/AppProfile.h"

inline void SkipGreetingWindows()
{
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    AppProfile::WriteInt("Settings", "ShowIntro", 0);
}
