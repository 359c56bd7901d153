#pragma once

#include <string>

// The unprintable margins of a printer page. The printing layer fills the device measures from
// the chosen printer; everything here works on those numbers alone.

// A printer's page in device pixels: the printable area, the resolution, and the whole sheet with
// the printable area's offset on it.
struct PrinterDeviceCaps
{
    int horzRes = 0;    // printable width
    int vertRes = 0;    // printable height
    int logPixelsX = 0; // pixels per inch
    int logPixelsY = 0;
    int physicalOffsetX = 0; // printable area's left and top edge on the sheet
    int physicalOffsetY = 0;
    int physicalWidth = 0; // whole sheet
    int physicalHeight = 0;
};

// A paper a printer offers: its name and its portrait size in inches.
struct PrinterPaper
{
    std::wstring name;
    float width = 0;
    float height = 0;
};

// The margins in inches: leftTop = (left, top), rightBottom = (right, bottom). A printer that
// reports no resolution has no known margins: zeros.
void GetPrinterMargins(const PrinterDeviceCaps& caps, float leftTop[2], float rightBottom[2]);
