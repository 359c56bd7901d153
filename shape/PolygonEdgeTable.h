#pragma once

#include "core/Vec2.h"

#include <vector>

// Inside tests of many plan points against one closed polygon: the edges are sorted into 200
// horizontal bands so a query looks only at its band's edges. Read-only once built, so worker
// tasks may query one table at the same time.
class PolygonEdgeTable
{
public:
    static constexpr int kBands = 200;

    explicit PolygonEdgeTable(const std::vector<Vec2>& points);

    // Even-odd rule; a point exactly on a non-horizontal edge has that edge on its right.
    bool Contains(Vec2 point) const;

private:
    std::vector<int> m_buckets[kBands];
    float m_scale = 1.0f, m_minY = 0.0f, m_offset = 0.0f;
    std::vector<Vec2> m_points;  // x as given, y in band coordinates
    int m_count = 0;
};
