#pragma once

// The choices the line style dialog offers for a line's width and type, with the sample
// pictures shown beside them in its lists. The tables live from program start to end; the
// dialog fills the names and pictures each time it fills its lists.
#include "platform/draw/DrawBitmap.h"

#include <array>
#include <cstdint>
#include <string>

struct LineWidthEntry
{
    std::wstring Name;
    float Width;       // inches, when the program shows imperial units
    float MetricWidth; // inches, when it shows metric units (millimetres / 25.4)
    int32_t PenWidth;  // pixels of the sample line
};

struct LineStyleEntry
{
    std::wstring Name;
    int32_t Style; // the LineStyle type, equal to the row
};

std::array<LineWidthEntry, 7>& LineWidthTable();
std::array<DrawBitmap, 7>& LineWidthBitmaps();
std::array<LineStyleEntry, 6>& LineStyleTable();
std::array<DrawBitmap, 6>& LineStyleBitmaps();

// The row's width in the unit system the program shows now.
float LineWidthOf(const LineWidthEntry& row);
// A sample: magenta (the lists' transparent colour) with one black horizontal line across the
// middle from x = 3 to the width less endMargin, penWidth pixels thick with flat ends, in the
// pattern of the line type (1 solid, 2 dotted, 3 dashed, 4 dash-dot, 5 dash-dot-dot).
DrawBitmap LineSample(int width, int height, int penWidth, int type, int endMargin);
