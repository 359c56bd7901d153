#include "core/ClipPolygonToRect.h"

namespace {
// One half-plane pass: side(p) >= 0 keeps p; a crossing edge adds the point where side is 0.
template <class Side>
std::vector<Vec2> ClipPass(const std::vector<Vec2>& in, Side side)
{
    std::vector<Vec2> out;
    const size_t n = in.size();
    out.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = in[i];
        const Vec2& b = in[(i + 1) % n];
        const float da = side(a), db = side(b);
        if (da >= 0.0f)
            out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}
} // namespace

std::vector<Vec2> ClipPolygonToRect(const std::vector<Vec2>& polygon, const Rect2& rect)
{
    std::vector<Vec2> result = polygon;
    if (Rect2IsEmpty(rect))
        result.clear();
    if (!result.empty())
        result = ClipPass(result, [&](const Vec2& p) { return p.x - rect.minX; });
    if (!result.empty())
        result = ClipPass(result, [&](const Vec2& p) { return rect.maxX - p.x; });
    if (!result.empty())
        result = ClipPass(result, [&](const Vec2& p) { return p.y - rect.minY; });
    if (!result.empty())
        result = ClipPass(result, [&](const Vec2& p) { return rect.maxY - p.y; });
    return result;
}
