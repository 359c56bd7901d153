/*
 * Converts page measures from device pixels to inches, each axis by its own resolution.
 */
#include "core/PrinterMargins.h"

void GetPrinterMargins(const PrinterDeviceCaps& caps, float leftTop[2], float rightBottom[2])
{
    leftTop[0] = leftTop[1] = rightBottom[0] = rightBottom[1] = 0;
    if (caps.logPixelsX <= 0 || caps.logPixelsY <= 0)
        return;
    const auto dpiX = static_cast<float>(caps.logPixelsX);
    const auto dpiY = static_cast<float>(caps.logPixelsY);
    leftTop[0] = static_cast<float>(caps.physicalOffsetX) / dpiX;
    leftTop[1] = static_cast<float>(caps.physicalOffsetY) / dpiY;
    // The sheet less the offset and the printable width: 5100 - 150 - 4800 leaves 150 pixels, 0.25
    // inches at 600 per inch.
    rightBottom[0] =
        static_cast<float>(caps.physicalWidth - caps.physicalOffsetX - caps.horzRes) / dpiX;
    rightBottom[1] =
        static_cast<float>(caps.physicalHeight - caps.physicalOffsetY - caps.vertRes) / dpiY;
}
