/*
 * Walks a resampled outline, drops a vertical pick ray just beside each sample and creates a
 * splash where the ray meets water. The samples are first brought to one winding, because the side
 * on which the rays fall follows from the direction of the edges. Hits are gathered and thinned
 * before any splash is created, so all the picks are finished by then.
 */
#include "water/features/OutlineSplashes.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/PolylineEdit.h"
#include "hardscape/regions/Region.h"
#include "render/RenderHost.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "water/features/SplashList.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Turns the edge a quarter in plan, (dx, dz) to (-dz, dx), and ignores its height: an edge along
// +x gives (0, 0, 1). Swapping a and b flips the result, hence the winding step below.
Vec3 EdgeNormal(const Vec3& a, const Vec3& b)
{
    Vec3 n = {-(b.z - a.z), 0, b.x - a.x};
    Vec3Normalize(n);
    return n;
}
} // namespace

void AddOutlineSplashes(Region& region, const Shape& outline, Water* ownSurface, SplashList& splashes)
{
    // An outline with no first curve counts as open.
    const bool closed = !outline.curves.empty() && outline.curves[0] && outline.curves[0]->closed;
    const std::vector<Vec3>& samples = outline.poly.points;
    if (samples.empty())
        return;
    std::vector<Vec3> points;
    ResamplePolyline(samples, points, 1.5f, 10000, closed, nullptr,
                     PolylineLength(samples.data(), int(samples.size()), closed));
    const size_t n = points.size();
    if (n > 1) {
        Vec3 normal;
        PolygonNormal(normal, points.data(), int(n));
        // The negated test also reverses when normal.y is zero or not a number.
        if (!(normal.y > 0))
            std::reverse(points.begin(), points.end());
    }
    std::vector<Vec3> collected;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: with n
        // = 4 and i = 0 the previous point is 3. The sum of the two edge normals points along the
        // corner's bisector.
        Vec3 sum = EdgeNormal(points[(i + n - 1) % n], p) + EdgeNormal(p, points[(i + 1) % n]);
        Vec3Normalize(sum);
        PickQuery query;
        // The ray stands one unit from the sample, on the side away from the normalised sum, and
        // runs straight down from 3600 to -3600.
        PickQuery::Init(query, {p.x - sum.x, 3600, p.z - sum.z}, {p.x - sum.x, -3600, p.z - sum.z}, 0x80008u, nullptr,
                        nullptr, &region, 5);
        if (!TheRenderHost().PickRay(query) || !query.Hit || !query.HitWater || !query.HitObject)
            continue;
        // 36 is 6 squared, so a hit closer than 6 units to one already kept is dropped and the
        // earlier one stays; at exactly 6 both are kept. Height counts in this distance.
        const bool near = std::any_of(collected.begin(), collected.end(),
                                      [&](const Vec3& c) { return LengthSq(c - query.HitPoint) < 36.0f; });
        if (!near)
            collected.push_back(query.HitPoint);
    }
    for (const Vec3& point : collected)
        splashes.CreateSplash(&region, point, &region, ownSurface, false);
}
