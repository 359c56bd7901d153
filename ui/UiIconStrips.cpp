#include "ui/UiIconStrips.h"

#include "core/ImageAdjust.h"
#include "ui/UiTheme.h"

UiIconStrips& IconStrips()
{
    static UiIconStrips strips;
    return strips;
}

DrawBitmap MakeDisabledStrip(const DrawBitmap& strip)
{
    // The dimmed copy every bitmap with a disabled form gets: grey, its contrast cut to a third
    // about the middle and lifted by the theme's brightness. Pulling the ink together keeps a
    // disabled icon fainter than an enabled one on a dark bar too, where a light ink moved only
    // towards white came out brighter.
    DrawBitmap dimmed = strip;
    const int brightness = UiColors().DisabledIconBrightness;
    const int w = dimmed.Width();
    for (int y = 0; y < dimmed.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(dimmed.Row(y));
        AdjustImageColors(row, row, w, 1, w, w, brightness, -65, -100, 0, 0, true);
    }
    return dimmed;
}
