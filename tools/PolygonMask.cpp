/*
 * Draws polygons into a temporary bitmap and keeps the alpha as one coverage byte per cell.
 * FillPolygon writes into cells, ContainsValue searches a clipped part of them and Blur smooths
 * them through a second buffer. They share the row x width + column addressing, so cells must keep
 * Width() x Height() bytes.
 */
#include "tools/PolygonMask.h"

#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"

#include <algorithm>
#include <cmath>

PolygonMask::PolygonMask(int width, int height)
    : cells(size_t(std::max(width, 0)) * size_t(std::max(height, 0)), 0), right(std::max(width, 0)),
      bottom(std::max(height, 0))
{
}

void PolygonMask::FillPolygon(const std::vector<Vec2>& points, float outlineWidth)
{
    const int w = Width(), h = Height();
    // The mask stays as it was when there is no edge to draw, no cell to fill or a side too long
    // for a bitmap.
    if (points.size() < 2 || w <= 0 || h <= 0 || w > DrawBitmap::kMaxSide || h > DrawBitmap::kMaxSide)
        return;
    DrawBitmap bitmap(w, h);
    if (bitmap.IsNull())
        return;
    std::vector<PointF> pixels;
    pixels.reserve(points.size());
    for (const Vec2& p : points) {
        // Far-off points are held where the rasteriser's arithmetic stays exact.
        const float x = std::isfinite(p.x) ? std::clamp(p.x, -1e6f, 1e6f) : 0.0f;
        const float y = std::isfinite(p.y) ? std::clamp(p.y, -1e6f, 1e6f) : 0.0f;
        pixels.push_back({float(int(x)), float(int(y))});
    }
    {
        DrawContext dc(bitmap);
        dc.FillWindingPolygon(pixels.data(), int(pixels.size()), 0xFFFFFFFF, outlineWidth);
    }
    // The picture keeps straight alpha: the coverage is the alpha byte.
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = bitmap.Row(y);
        uint8_t* out = cells.data() + size_t(y) * size_t(w);
        // Coverage replaces rather than sums: a cell at 255 reached again with 90 ends at 90, and
        // alpha 0 leaves it alone.
        for (int x = 0; x < w; ++x)
            if (const uint8_t a = row[size_t(x) * 4 + 3])
                out[x] = a;
    }
}

bool PolygonMask::ContainsValue(uint8_t value, int x0, int y0, int x1, int y1) const
{
    x0 = std::max(x0, left);
    y0 = std::max(y0, top);
    x1 = std::min(x1, right);
    y1 = std::min(y1, bottom);
    if (x1 <= x0 || y1 <= y0)
        return false;
    const int w = Width();
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = cells.data() + size_t(y) * size_t(w);
        if (std::find(row + x0, row + x1, value) != row + x1)
            return true;
    }
    return false;
}

void PolygonMask::Blur(int passes)
{
    const int w = Width(), h = Height();
    if (w < 3 || h < 3 || passes <= 0)
        return;
    // Starts as a full copy because the loops skip the outer ring, which would otherwise come out
    // as zeros after a swap.
    std::vector<uint8_t> next(cells);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 1; y < h - 1; ++y) {
            const uint8_t* up = cells.data() + size_t(y - 1) * size_t(w);
            const uint8_t* mid = up + w;
            const uint8_t* down = mid + w;
            uint8_t* out = next.data() + size_t(y) * size_t(w);
            for (int x = 1; x < w - 1; ++x) {
                // A lone 255 becomes 63, its side neighbours 31 and its corner neighbours 15; the
                // weights total 16, so the result fits a byte.
                const int sum = 4 * mid[x] + 2 * (mid[x - 1] + mid[x + 1] + up[x] + down[x]) + up[x - 1] + up[x + 1] +
                                down[x - 1] + down[x + 1];
                out[x] = uint8_t(sum / 16);
            }
        }
        cells.swap(next);
        // The ring is the same in both buffers, so the next pass reads what this one wrote.
    }
}
