#include "import/JoinExtractedCurves.h"

#include <algorithm>
#include <cmath>

namespace {
bool MeetWithin(const Vec3& a, const Vec3& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

void GrowJoinBounds(ExtractedCurve& c, float tolerance)
{
    c.bounds = kEmptyBox3;
    ExtendBoundsByPoints(c.bounds, c.points);
    c.bounds.Grow({tolerance, 0, tolerance});
}
} // namespace

bool TryJoinCurves(ExtractedCurve& target, const ExtractedCurve& other, float tolerance)
{
    if (target.closed || other.closed || target.entityColor != other.entityColor)
        return false;
    if (target.points.size() < 2 || other.points.size() < 2)
        return false;
    const Box3& a = target.bounds;
    const Box3& b = other.bounds;
    if (a.maxX < b.minX || b.maxX < a.minX || a.maxZ < b.minZ || b.maxZ < a.minZ)
        return false;
    // Only lines at one height join: a contour meets no other contour.
    if (a.maxY - a.minY > tolerance || b.maxY - b.minY > tolerance || std::fabs(a.minY - b.minY) > tolerance)
        return false;
    std::vector<Vec3>& t = target.points;
    const std::vector<Vec3>& o = other.points;
    if (MeetWithin(t.front(), o.front(), tolerance)) {
        std::reverse(t.begin(), t.end());
        t.insert(t.end(), o.begin() + 1, o.end());
    } else if (MeetWithin(t.front(), o.back(), tolerance)) {
        std::vector<Vec3> joined = o;
        joined.insert(joined.end(), t.begin() + 1, t.end());
        t = std::move(joined);
    } else if (MeetWithin(t.back(), o.front(), tolerance)) {
        t.insert(t.end(), o.begin() + 1, o.end());
    } else if (MeetWithin(t.back(), o.back(), tolerance)) {
        t.insert(t.end(), o.rbegin() + 1, o.rend());
    } else {
        return false;
    }
    GrowJoinBounds(target, tolerance);
    return true;
}

void JoinExtractedCurves(std::vector<ExtractedCurve>& curves, float tolerance)
{
    std::vector<ExtractedCurve> done;
    while (!curves.empty()) {
        size_t i = 0;
        while (i < curves.size()) {
            bool absorbed = false;
            for (size_t j = 0; j < curves.size();) {
                if (j != i && TryJoinCurves(curves[i], curves[j], tolerance)) {
                    curves.erase(curves.begin() + std::ptrdiff_t(j));
                    if (j < i)
                        --i;
                    absorbed = true;
                } else {
                    ++j;
                }
            }
            if (absorbed) {
                ++i;
            } else {
                done.push_back(std::move(curves[i]));
                curves.erase(curves.begin() + std::ptrdiff_t(i));
            }
        }
    }
    curves = std::move(done);
    for (ExtractedCurve& c : curves)
        if (!c.closed && c.points.size() > 2 && MeetWithin(c.points.front(), c.points.back(), tolerance)) {
            c.points.pop_back();
            c.closed = true;
        }
}
