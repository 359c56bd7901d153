/*
 * Thins a polyline in two passes: first near-duplicates of the preceding point, then points lying
 * between their neighbours. Both passes stop at two remaining points and remove through drop,
 * which keeps flags in step with line.
 */
#include "core/TrimPolyline.h"

#include "core/GeomTests.h"

#include <cmath>

void TrimPolyline(std::vector<Vec3>& line, bool closed, std::vector<int32_t>* removed,
                  const std::vector<uint8_t>* keep, float tolerance)
{
    std::vector<uint8_t> flags = keep ? *keep : std::vector<uint8_t>();
    flags.resize(line.size(), 0);
    auto drop = [&](size_t i) {
        line.erase(line.begin() + long(i));
        flags.erase(flags.begin() + long(i));
        if (removed)
            removed->push_back(int32_t(i));
    };
    // Points on top of their predecessor.
    for (size_t i = 1; i < line.size();) {
        // After a removal i stays, so the next point meets the same predecessor: A, A, A, B
        // becomes A, B with removed 1, 1.
        const Vec3 d = line[i] - line[i - 1];
        if (!flags[i] && std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < tolerance && line.size() > 2)
            drop(i);
        else
            ++i;
    }
    // Points on the line through their neighbours.
    bool changed = true;
    while (changed && line.size() > 2) {
        changed = false;
        const size_t n = line.size();
        for (size_t i = 0; i < n; ++i) {
            if (flags[i] || (!closed && (i == 0 || i + 1 == n)))
                continue;
            const Vec3& prev = line[(i + n - 1) % n];
            const Vec3& next = line[(i + 1) % n];
            Vec3 on;
            ClosestPointOnSegment(on, line[i], prev, next);
            const Vec3 d = on - line[i];
            if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= tolerance) {
                drop(i);
                changed = true;
                // The scan restarts because n is out of date and the removal changed the
                // neighbours.
                break;
            }
        }
    }
}
