/*
 * Answers even-odd inside tests by scaling heights into bands, listing each sloping or vertical
 * edge under the bands it spans, and counting the edges of one band that pass right of the query
 * point. An empty or flat polygon leaves the count at 0, which makes every query outside.
 */
#include "shape/PolygonEdgeTable.h"

#include "core/MathConst.h"

#include <algorithm>

PolygonEdgeTable::PolygonEdgeTable(const std::vector<Vec2>& points)
{
    float minY = kNone, maxY = -kNone;
    for (const Vec2& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (points.empty() || maxY - minY < kEpsilon)
        return;
    m_minY = minY;
    // The highest point lands at 200 * 0.99502486 + 0.0025, about 199.0075, so it still falls in
    // band 199, the last one.
    m_scale = kBands / (maxY - minY) * 0.99502486f;
    m_offset = 0.0025f;
    m_count = static_cast<int>(points.size());
    m_points.reserve(m_count);
    for (const Vec2& p : points)
        m_points.push_back({p.x, (p.y - m_minY) * m_scale + m_offset});
    for (int i = 0; i < m_count; ++i) {
        const float ya = m_points[i].y, yb = m_points[(i + 1) % m_count].y;
        const float a = std::min(ya, yb), b = std::max(ya, yb);
        // Horizontal edges never cross a query line, nor do the edges of a point that is not a
        // number (a span past what floats hold).
        if (!(b - a >= kEpsilon))
            continue;
        // The bands are bounded while still floats.
        const int low = a - 0.1f < 1.0f ? 0 : static_cast<int>(std::min(a - 0.1f, float(kBands - 1)));
        const int high = static_cast<int>(std::min(b + 0.1f, float(kBands - 1)));
        for (int band = low; band <= high; ++band)
            m_buckets[band].push_back(i);
    }
}

bool PolygonEdgeTable::Contains(Vec2 point) const
{
    if (m_count == 0)
        return false;
    const float y = (point.y - m_minY) * m_scale + m_offset;
    // The negated form also rejects a y that is not a number, before the cast below.
    if (!(y >= 0.0f && y < float(kBands)))
        return false;
    const int band = static_cast<int>(y);
    bool inside = false;
    for (int i : m_buckets[band]) {
        const Vec2& e = m_points[i];
        const Vec2& g = m_points[(i + 1) % m_count];
        // An end exactly at y counts as upper, so an outline rising through a vertex there crosses
        // once, not twice.
        if ((e.y >= y) == (g.y >= y))
            continue;
        const bool eRight = e.x >= point.x, gRight = g.x >= point.x;
        if (eRight && gRight)
            inside = !inside;
        else if (eRight != gRight && g.x - (e.x - g.x) * (g.y - y) / (e.y - g.y) >= point.x)
            inside = !inside;
    }
    return inside;
}
