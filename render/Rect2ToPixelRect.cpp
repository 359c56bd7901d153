/*
 * Turns a world-scale float rectangle into ordered integer pixel bounds, with a fixed inverted
 * result for an empty one.
 */
#include "render/Rect2ToPixelRect.h"

#include "core/Rect2.h"

#include <algorithm>
#include <cmath>

void Rect2ToPixelRect(const Rect2& rect, int32_t out[4])
{
    if (rect.minX > rect.maxX || rect.minY > rect.maxY) {
        out[0] = out[1] = 2147483647;
        out[2] = out[3] = -2147483647;
        return;
    }
    // Bounds beyond the int range are clamped before rounding.
    auto round = [](float v) {
        // Clamping in double matters: 2147483647 has no exact float and would become 2147483648,
        // which int32_t cannot hold.
        const double clamped = std::clamp(double(v), -2147483647.0, 2147483647.0);
        return int32_t(std::lround(clamped));
    };
    const int32_t x0 = round(rect.minX), x1 = round(rect.maxX), y0 = round(rect.minY),
                  y1 = round(rect.maxY);
    out[0] = std::min(x0, x1);
    out[1] = std::min(y0, y1);
    out[2] = std::max(x0, x1);
    out[3] = std::max(y0, y1);
}
