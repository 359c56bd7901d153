#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit coverage raster over a rectangle of width x height bytes, row by row.
class ByteMask
{
public:
    struct Point
    {
        int x, y;
    };

    ByteMask(int width, int height);

    // Fills the polygon (non-zero winding, 4 x 4 samples per byte) and strokes its closing
    // edges with an anti-aliased line of the given width, in white: each byte keeps the larger
    // coverage of the two, 0..255. A byte's centre lies half a unit inside its corner.
    void FillPolygon(const std::vector<Point>& points, float strokeWidth);
    // Whether a byte of the value lies in columns x0..x1 and rows y0..y1 (inclusive, clipped).
    bool Contains(uint8_t value, int x0, int y0, int x1, int y1) const;
    // The kernel (1 2 1 / 2 4 2 / 1 2 1) / 16 over the interior; the outer ring keeps its bytes.
    void Blur(int passes);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint8_t At(int x, int y) const { return m_bytes[size_t(y) * size_t(m_width) + size_t(x)]; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    int m_width, m_height;
    std::vector<uint8_t> m_bytes;
};
