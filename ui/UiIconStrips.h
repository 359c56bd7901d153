#pragma once

// The icon strips the main window loads and the widgets draw from: the large strip of the
// toolbars (icons of UiTheme::iconSize side by side) and the small strip of panels and help
// texts (cells of SmallIconPitch() side by side) with its dimmed copy for disabled icons. Each
// strip's alpha channel is its mask.
#include "platform/draw/DrawBitmap.h"

struct UiIconStrips
{
    DrawBitmap large;
    int largeSize = 32;
    DrawBitmap small;
    DrawBitmap smallDisabled;
};
UiIconStrips& IconStrips();

// A copy of the picture with every colour moved towards grey and darkened by the theme's
// DisabledIconBrightness (percent), alpha kept: the dimmed form of an icon strip.
DrawBitmap MakeDisabledStrip(const DrawBitmap& strip);
