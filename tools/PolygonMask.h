#pragma once

#include "core/Vec2.h"

#include <cstdint>
#include <vector>

// A grid of coverage bytes, row by row from the top (0 not covered, 255 fully covered), into
// which outlines are filled anti-aliased; it can be smoothed and searched. Its rectangle starts
// at (0, 0): cells are addressed by row x width + column.
class PolygonMask
{
public:
    PolygonMask() = default;
    // A cleared mask of width x height cells (a negative side counts as 0).
    PolygonMask(int width, int height);

    // Fills the polygon (points in cells, truncated to whole cells; winding rule) and, with a
    // width above 0, strokes its closed outline; every cell the drawing reaches takes its
    // coverage, the others keep theirs, so several polygons add up.
    void FillPolygon(const std::vector<Vec2>& points, float outlineWidth);
    // Whether a cell of columns left..right - 1, rows top..bottom - 1 (clipped) holds the value.
    bool ContainsValue(uint8_t value, int left, int top, int right, int bottom) const;
    // Passes of (4 centre + 2 sides + 1 corners) / 16, truncated; the outer ring keeps its bytes.
    void Blur(int passes);

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    uint8_t At(int x, int y) const { return cells[size_t(y) * size_t(Width()) + size_t(x)]; }
    const std::vector<uint8_t>& Bytes() const { return cells; }

    std::vector<uint8_t> cells;
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
