/*
 * Turns a plan outline into an upward-facing triangle list with pattern coordinates, and on
 * request into GPU geometry. TriangulatePlanShape needs no device; BuildPlanShapeGeom checks for
 * one first and then uploads the result.
 */
#include "plan/dimensions/BuildPlanShapeGeom.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "core/Tessellator.h"
#include "render/Device.h"
#include "render/Geom.h"

#include <algorithm>

bool TriangulatePlanShape(const std::vector<Vec3>& outline, const Mat4& mapping, float elevation,
                          PlanShapeTriangles& out)
{
    out.vertices.clear();
    out.indices.clear();
    if (outline.size() < 3)
        return false;
    std::vector<Vec3> points = outline;
    // kNone is the value that keeps each point's own height.
    if (elevation != kNone)
        for (Vec3& p : points)
            p.y = elevation;
    // The fill faces up only when the outline runs counter-clockwise seen from above.
    Vec3 normal{};
    PolygonNormal(normal, points.data(), int(points.size()));
    // Written as a negated test so that a zero or NaN normal also takes the reversing branch.
    if (!(normal.y > 0.0f))
        std::reverse(points.begin(), points.end());
    SimplifyPolyline(points, true, nullptr, 0.05f);
    // Simplifying can drop nearly straight points, so the count is tested again.
    if (points.size() < 3)
        return false;
    Tessellator tessellator;
    if (!tessellator.Triangulate(&points, 1) || tessellator.indices.size() < 3 || tessellator.vertices.empty())
        return false;
    const float* m = mapping.m;
    out.vertices.reserve(tessellator.vertices.size());
    // Points are row vectors with the translation in m[12] and m[13]: with m[0] = 0.5, m[12] = 3
    // and the other terms of u zero, x = 10 gives u = 8.
    for (const Vec3& p : tessellator.vertices)
        out.vertices.push_back({p.x, p.y, p.z, p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12],
                                p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]});
    const size_t count = out.vertices.size();
    // Drops an incomplete last triangle: 8 indices give 6.
    const size_t whole = tessellator.indices.size() / 3 * 3;
    out.indices.reserve(whole);
    for (size_t i = 0; i < whole; ++i) {
        const int32_t index = tessellator.indices[i];
        // One bad index voids the whole fill, so a caller never gets a partial list.
        if (index < 0 || size_t(index) >= count) {
            out.vertices.clear();
            out.indices.clear();
            return false;
        }
        out.indices.push_back(uint32_t(index));
    }
    return true;
}

std::unique_ptr<PlanShapeRenderGeom> BuildPlanShapeGeom(const std::vector<Vec3>& outline, const Mat4& mapping,
                                                        float elevation)
{
    if (!g_D3DDevice)
        return nullptr;
    PlanShapeTriangles fill;
    if (!TriangulatePlanShape(outline, mapping, elevation, fill))
        return nullptr;
    return std::make_unique<PlanShapeRenderGeom>(fill.vertices.data(), int32_t(fill.vertices.size()),
                                                 fill.indices.data(), int32_t(fill.indices.size()));
}
