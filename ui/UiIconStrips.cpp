#include "ui/UiIconStrips.h"

#include "ui/UiTheme.h"

#include <algorithm>

UiIconStrips& IconStrips()
{
    static UiIconStrips strips;
    return strips;
}

DrawBitmap MakeDisabledStrip(const DrawBitmap& strip)
{
    DrawBitmap dimmed = strip;
    const int brightness = std::clamp(UiColors().DisabledIconBrightness, -100, 100);
    for (int y = 0; y < dimmed.Height(); ++y) {
        uint8_t* p = dimmed.Row(y);
        for (int x = 0; x < dimmed.Width(); ++x, p += 4) {
            const int grey = (p[0] * 11 + p[1] * 59 + p[2] * 30) / 100;
            // Half way to grey, then towards the background by the brightness.
            const int v = std::clamp(grey + (255 - grey) * brightness / 100, 0, 255);
            p[0] = p[1] = p[2] = static_cast<uint8_t>(v);
        }
    }
    return dimmed;
}
