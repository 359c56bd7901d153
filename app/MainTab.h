#pragma once

#include "platform/draw/DrawTypes.h"

#include <string>

// One tab of the main tab strip: the command it sends and its caption.
struct MainTab
{
    int command = 0;
    std::wstring caption;
    Rect rect;
};
