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

// The dimmed form of an icon strip: a copy made grey, its contrast lowered by 65 percent and
// brightened by the theme's DisabledIconBrightness (percent), alpha kept.
DrawBitmap MakeDisabledStrip(const DrawBitmap& strip);
