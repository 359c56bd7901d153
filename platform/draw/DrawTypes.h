#pragma once

// Points, rectangles and colours of 2D drawing, in whole pixels. A rectangle includes its left
// and top edges and excludes its right and bottom ones, as window rectangles do.
#include <algorithm>
#include <cstdint>

struct Point
{
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Moves every edge inwards by dx and dy (outwards when negative).
    Rect Deflated(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    Rect Intersect(const Rect& o) const
    {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    bool operator==(const Rect&) const = default;
};

struct PointF
{
    float x = 0;
    float y = 0;
};

// A colour as the program stores it: red in the lowest byte, then green, then blue.
using Color = uint32_t;
constexpr Color Rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 255); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 255); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 255); }
