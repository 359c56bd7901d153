/*
 * Holds the device type text and maps it to a number; "warp" matches in any case.
 */
#include "settings/GraphicsPrefs.h"

#include <strings.h>

namespace {
std::string g_deviceType = "11";
}

int GetDeviceType()
{
    if (strcasecmp(g_deviceType.c_str(), "warp") == 0)
        return 0;
    if (g_deviceType == "10")
        return 1;
    return 2;
}

void SetDeviceTypeValue(const std::string& value) { g_deviceType = value; }
