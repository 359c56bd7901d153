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
    m_scale = kBands / (maxY - minY) * 0.99502486f;
    m_offset = 0.0025f;
    m_count = static_cast<int>(points.size());
    m_points.reserve(m_count);
    for (const Vec2& p : points)
        m_points.push_back({p.x, (p.y - m_minY) * m_scale + m_offset});
    for (int i = 0; i < m_count; ++i) {
        const float ya = m_points[i].y, yb = m_points[(i + 1) % m_count].y;
        const float a = std::min(ya, yb), b = std::max(ya, yb);
        if (b - a < kEpsilon)
            continue;  // horizontal edges never cross a query line
        int low = static_cast<int>(a - 0.1f), high = static_cast<int>(b + 0.1f);
        if (low < 1)
            low = 0;
        if (high > kBands - 1)
            high = kBands - 1;
        for (int band = low; band <= high; ++band)
            m_buckets[band].push_back(i);
    }
}

bool PolygonEdgeTable::Contains(Vec2 point) const
{
    if (m_count == 0)
        return false;
    const float y = (point.y - m_minY) * m_scale + m_offset;
    if (!(y >= 0.0f))
        return false;
    const int band = static_cast<int>(y);
    if (band > kBands - 1)
        return false;
    bool inside = false;
    for (int i : m_buckets[band]) {
        const Vec2& e = m_points[i];
        const Vec2& g = m_points[(i + 1) % m_count];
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
