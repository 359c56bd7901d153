/*
 * Cleans the centre line first, then offsets each kept point to both sides, and finally joins the
 * sides into one loop. The outline must not be the same vector as the centre line, because it is
 * emptied before reading.
 */
#include "core/BuildStripOutline.h"

#include <algorithm>
#include <cmath>

namespace {
struct Plan
{
    float x, z;
};

Plan Unit(float x, float z)
{
    const float len = std::sqrt(x * x + z * z);
    return len > 1e-6f ? Plan{x / len, z / len} : Plan{0, 0};
}
} // namespace

void BuildStripOutline(const std::vector<Vec3>& centre, const std::vector<float>& widths,
                       const std::vector<int>& types, std::vector<Vec3>& outline, std::vector<int>& outlineTypes)
{
    outline.clear();
    outlineTypes.clear();
    std::vector<Vec3> points;
    std::vector<float> halves;
    std::vector<int> kinds;
    for (size_t i = 0; i < centre.size(); ++i) {
        const Vec3& p = centre[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        if (!points.empty()) {
            const float dx = p.x - points.back().x, dz = p.z - points.back().z;
            // Compares squared plan distance with 0.1 squared, measured from the last point kept;
            // height does not count.
            if (dx * dx + dz * dz < 0.01f)
                continue;
        }
        points.push_back(p);
        // Widths and types are looked up by the original index, so they stay with their point when
        // others are dropped.
        const float w = i < widths.size() && std::isfinite(widths[i]) ? widths[i] : 0.0f;
        halves.push_back(std::max(w, 0.0f) * 0.5f);
        kinds.push_back(i < types.size() ? types[i] : 0);
    }
    const size_t n = points.size();
    if (n < 2)
        return;
    std::vector<Vec3> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        const Plan in = i > 0 ? Unit(points[i].x - points[i - 1].x, points[i].z - points[i - 1].z) : Plan{0, 0};
        const Plan out = i + 1 < n ? Unit(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z) : in;
        // The first point has no incoming segment and the last no outgoing one; each uses its only
        // segment twice.
        const Plan along = i > 0 ? in : out;
        const Plan nIn = {-along.z, along.x}, nOut = {-out.z, out.x};
        Plan miter = Unit(nIn.x + nOut.x, nIn.z + nOut.z);
        // On an exact reversal the normals cancel out, so the outgoing one is used.
        if (miter.x == 0 && miter.z == 0)
            miter = nOut;
        const float cosine = miter.x * nOut.x + miter.z * nOut.z;
        // Dividing by the cosine keeps the edges half a width away: a right angle with half-width
        // 1 gives 1 / 0.707 = 1.414.
        float length = cosine > 1e-6f ? halves[i] / cosine : halves[i] * 32.0f;
        length = std::min(length, halves[i] * 32.0f);
        left[i] = {points[i].x + miter.x * length, points[i].y, points[i].z + miter.z * length};
        right[i] = {points[i].x - miter.x * length, points[i].y, points[i].z - miter.z * length};
    }
    for (size_t i = 0; i < n; ++i) {
        outline.push_back(left[i]);
        outlineTypes.push_back(i == 0 || i + 1 == n ? 0 : kinds[i]);
    }
    for (size_t i = n; i-- > 0;) {
        outline.push_back(right[i]);
        outlineTypes.push_back(i == 0 || i + 1 == n ? 0 : kinds[i]);
    }
}
