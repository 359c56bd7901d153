/*
 * Fills shapes row by row: each function finds where the line through a row's pixel centres enters
 * and leaves the shape, then writes the value to the pixels between. Both clip to the mask and
 * leave other pixels alone, so successive calls can add shapes or cut them out.
 */
#include "retoucher/MaskShapes.h"

#include "retoucher/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace retoucher {

void FillEllipse(Image& mask, const Rect& box, uint32_t value)
{
    const double rx = (double(box.right) - box.left) / 2, ry = (double(box.bottom) - box.top) / 2;
    if (rx <= 0 || ry <= 0)
        return;
    const double cx = box.left + rx, cy = box.top + ry;
    const int top = std::max(box.top, 0), bottom = std::min(box.bottom, mask.Height());
    for (int y = top; y < bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy > 1)
            continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        // Pixel centres x + 0.5 within cx ± half.
        const int x0 = std::max({int(std::ceil(cx - half - 0.5)), box.left, 0});
        // For a box from 0 to 4 both ways, row 0 has half = 1.32 around cx = 2, which selects
        // pixels 1 and 2.
        const int x1 = std::min({int(std::floor(cx + half - 0.5)), box.right - 1, mask.Width() - 1});
        uint32_t* row = mask.Row(y);
        for (int x = x0; x <= x1; ++x)
            row[x] = value;
    }
}

void FillPolygon(Image& mask, const std::vector<Point>& points, uint32_t value)
{
    if (points.size() < 2 || mask.IsEmpty())
        return;
    int top = points[0].y, bottom = points[0].y;
    for (const Point& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, mask.Height() - 1);
    std::vector<std::pair<double, int>> crossings;
    for (int y = top; y <= bottom; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            if (a.y == b.y)
                continue;
            // True for an edge running toward larger y, which is down the picture; such an edge
            // counts +1 and the opposite direction -1.
            const bool up = a.y < b.y;
            const double y0 = up ? a.y : b.y, y1 = up ? b.y : a.y;
            if (sy < y0 || sy >= y1)
                continue;
            const double x = a.x + (sy - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
            crossings.emplace_back(x, up ? 1 : -1);
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        uint32_t* row = mask.Row(y);
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Only a sum of 0 is outside: where an outline overlaps itself, sums of 1, 2, 1 are
            // filled throughout.
            winding += crossings[i].second;
            if (winding == 0)
                continue;
            // Pixel centres between the two crossings.
            const int x0 = std::max(int(std::ceil(crossings[i].first - 0.5)), 0);
            // The right end is exclusive: crossings at 2.5 and 5.5 fill pixels 2 to 4.
            const int x1 = std::min(int(std::ceil(crossings[i + 1].first - 0.5)) - 1, mask.Width() - 1);
            for (int x = x0; x <= x1; ++x)
                row[x] = value;
        }
    }
}

} // namespace retoucher
