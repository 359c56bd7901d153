#include "core/CleanPolyline.h"

#include <algorithm>
#include <cmath>

void CleanPolyline(const std::vector<Vec3>& centre, const std::vector<int>& types, std::vector<Vec3>& outline,
                   std::vector<int>& outlineTypes, const std::vector<float>& widths)
{
    outline.clear();
    outlineTypes.clear();
    if (types.size() != centre.size() || widths.size() != centre.size())
        return;
    std::vector<Vec3> points;
    std::vector<int> kept;
    std::vector<float> width;
    points.reserve(centre.size());
    for (size_t i = 0; i < centre.size(); ++i) {
        if (!points.empty() && LengthSq(centre[i] - points.back()) < 0.0100000007f) {
            // The last point stays where it was drawn: of the last pair the earlier one goes.
            if (i + 1 == centre.size()) {
                points.back() = centre[i];
                kept.back() = types[i];
                width.back() = widths[i];
            }
            continue;
        }
        points.push_back(centre[i]);
        kept.push_back(types[i]);
        width.push_back(widths[i]);
    }
    const size_t n = points.size();
    if (n < 2)
        return;
    kept.front() = 0;
    kept.back() = 0;

    std::vector<Vec3> left(n), right(n);
    Vec3 before{0, 0, 0}; // normal of the segment ending at the point
    for (size_t i = 0; i < n; ++i) {
        Vec3 along{0, 0, 0};
        if (i + 1 < n) {
            along = points[i + 1] - points[i];
            const float length = std::sqrt(LengthSq(along));
            along = length > 0.0f ? along * (1.0f / length) : Vec3{0, 0, 0};
        }
        const Vec3 after{along.z, 0.0f, -along.x};
        Vec3 normal = before + after;
        const float planLength = std::sqrt(normal.x * normal.x + normal.z * normal.z);
        if (planLength > 1e-5f)
            normal = normal * (1.0f / planLength);
        const float half = (std::isfinite(width[i]) ? width[i] : 0.0f) / 2.0f;
        const float cosine = Dot(before, normal);
        // The mitre lengthens the offset by 1 / cos of half the turn, within reason at sharp turns.
        float offset = cosine >= 1e-5f ? half / cosine : half;
        offset = std::min(offset, 32.0f * std::fabs(half));
        left[i] = points[i] - normal * offset;
        right[i] = points[i] + normal * offset;
        left[i].y = right[i].y = points[i].y;
        before = after;
    }
    outline = left;
    outline.insert(outline.end(), right.rbegin(), right.rend());
    outlineTypes = kept;
    outlineTypes.insert(outlineTypes.end(), kept.rbegin(), kept.rend());
}
