#pragma once

#include <vector>

// Keeps the points of a line that are at least minDistanceSq (squared, as measured by distSq)
// from the last kept one. An open line keeps point 0 and compares onwards; a closed line starts
// comparing from its last point and does not keep point 0 beforehand, so a first point that
// repeats the last is dropped.
template <class Point, class DistanceSq>
std::vector<Point> CollectDistinctPoints(const Point* points, int count, bool closed,
                                         float minDistanceSq, DistanceSq distSq)
{
    std::vector<Point> kept;
    if (count <= 0)
        return kept;
    Point last = closed ? points[count - 1] : points[0];
    int i = 0;
    if (!closed) {
        kept.push_back(points[0]);
        i = 1;
    }
    for (; i < count; ++i) {
        if (distSq(points[i], last) >= minDistanceSq) {
            kept.push_back(points[i]);
            last = points[i];
        }
    }
    return kept;
}
