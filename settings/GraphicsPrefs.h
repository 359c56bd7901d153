#pragma once

// The graphics preferences the renderer reads before the settings object exists: the profile
// value "DeviceType" of section "Settings" (default "11"). Until the settings object is built
// on the profile, the value is held here and set by the program (and tests).
#include <string>

// 0 software ("warp"), 1 Direct3D 10 class ("10"), 2 anything else.
int GetDeviceType();
void SetDeviceTypeValue(const std::string& value);
