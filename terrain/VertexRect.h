#pragma once

// Vertex columns left .. right - 1 and rows top .. bottom - 1 of the terrain grid.
struct VertexRect
{
    int left, top, right, bottom;

    bool IsEmpty() const { return left >= right || top >= bottom; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

inline bool operator==(const VertexRect& a, const VertexRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
