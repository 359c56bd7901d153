/*
 * Holds the preset widths and line types with their sample pictures in function-local statics, and
 * paints the samples. The accessors return references, so a name or picture written by one caller
 * is seen by the next.
 */
#include "plan/dimensions/LineStyleTables.h"

#include "core/Measure.h"
#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <vector>

std::array<LineWidthEntry, 7>& LineWidthTable()
{
    // Both widths are in inches; the metric column divides millimetres by 25.4, so 20 mm is stored
    // as about 0.787.
    static std::array<LineWidthEntry, 7> rows = {{
        {L"", 0.1f, 2.5f / 25.4f, 1},
        {L"", 1.0f, 20.0f / 25.4f, 2},
        {L"", 2.0f, 50.0f / 25.4f, 3},
        {L"", 4.0f, 100.0f / 25.4f, 6},
        {L"", 6.0f, 150.0f / 25.4f, 8},
        {L"", 12.0f, 300.0f / 25.4f, 10},
        {L"", 24.0f, 600.0f / 25.4f, 14},
    }};
    return rows;
}

std::array<DrawBitmap, 7>& LineWidthBitmaps()
{
    static std::array<DrawBitmap, 7> bitmaps;
    return bitmaps;
}

std::array<LineStyleEntry, 6>& LineStyleTable()
{
    static std::array<LineStyleEntry, 6> rows = {{{L"", 0}, {L"", 1}, {L"", 2}, {L"", 3}, {L"", 4}, {L"", 5}}};
    return rows;
}

std::array<DrawBitmap, 6>& LineStyleBitmaps()
{
    static std::array<DrawBitmap, 6> bitmaps;
    return bitmaps;
}

float LineWidthOf(const LineWidthEntry& row) { return UsesMetricUnits() ? row.MetricWidth : row.Width; }

DrawBitmap LineSample(int width, int height, int penWidth, int type, int endMargin)
{
    // At least 1 by 1, as the caller's width can come out at 0 or less in a narrow list.
    DrawBitmap sample(std::max(1, width), std::max(1, height));
    DrawContext dc(sample);
    dc.FillRect({0, 0, sample.Width(), sample.Height()}, Rgb(255, 0, 255));
    // The pen's dashes and gaps, in pen widths, as the geometric pens of the types draw them.
    std::vector<int> pattern;
    switch (type) {
    case 2: pattern = {1, 1}; break;
    case 3: pattern = {3, 1}; break;
    case 4: pattern = {3, 1, 1, 1}; break;
    case 5: pattern = {3, 1, 1, 1, 1, 1}; break;
    default: break;
    }
    const int pen = std::max(1, penWidth);
    // A height of 16 and a pen of 3 give top = 8 - 1 = 7, so rows 7 to 9 are filled.
    const int top = sample.Height() / 2 - pen / 2;
    const int left = 3, right = sample.Width() - endMargin;
    if (pattern.empty()) {
        dc.FillRect({left, top, right, top + pen}, 0);
        return sample;
    }
    size_t part = 0;
    // Even parts are ink and odd parts gaps. Type 3 with a pen of 3 draws 9 pixels and skips 3;
    // the last dash is cut at the right edge. The pen is at least 1, so x always advances.
    for (int x = left; x < right; part = (part + 1) % pattern.size()) {
        const int length = pattern[part] * pen;
        if (part % 2 == 0)
            dc.FillRect({x, top, std::min(x + length, right), top + pen}, 0);
        x += length;
    }
    return sample;
}
