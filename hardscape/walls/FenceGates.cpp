// The fence side of hosted gates: the list of gates, where a gate stands on a segment and the
// re-placing of gates after the fence line changed.
#include "core/Mat4.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/GatedFenceImpl.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SnapEngine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFirstLastClearance = 8.0f;
constexpr float kGateModelHeight = 72.0f;

} // namespace

template class GatedFence<Fence, FenceGate>;

// Composes the gate's matrix from a height scale and lift, the slide along the segment and the
// segment's frame. The link is in-out: Dist is rewritten when the gate is pushed away from an end
// of the line, so the caller's link agrees with the matrix. On false the matrix is the identity.
bool Fence::GetGateMatrix(Mat4& matrix, HostLink& link, float gateWidth) const
{
    matrix = kIdentityMatrix;
    Mat4 orient;
    float L = 0.0f;
    int j = -1, count = 0;
    if (!GateSegmentFrame(link, orient, L, j, count))
        return false;
    // A NaN or infinite fraction would spread through the whole matrix, so it counts as the
    // segment's start.
    const float dist = std::isfinite(link.Dist) ? link.Dist : 0.0f;
    float F = L * dist;
    const float h = gateWidth * 0.5f;
    const float c = h + kFirstLastClearance;
    // The first segment keeps the gate off the line's start; inner joints get no clearance. A gate
    // 48 wide has h = 24 and c = 32, so on a first segment 120 long F = 10 becomes 32 and Dist
    // about 0.267.
    if (j == 0 && F < c) {
        F = std::min(L, c);
        link.Dist = F / L;
    }
    // Tested after the start, so on a lone segment too short for both clearances the far end wins:
    // L = 50 and c = 32 give F = 32 first, then 18.
    if (j == count - 2 && c > L - F) {
        F = std::max(0.0f, L - c);
        link.Dist = F / L;
    }
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, F, 0.0f, 0.0f);
    Mat4Multiply(m, orient);
    float base = BaseHeight;
    if (!IsAbsoluteElevation()) {
        // The lift is the highest ground under the gate's centre and its two edges, with
        // BaseHeight as the floor: ground of 3, 5 and 4 over a BaseHeight of 0 gives 5.
        base = -1e30f;
        for (float x : {0.0f, -h, h}) {
            Vec3 p{x, 0.0f, 0.0f};
            Mat4TransformPoints(m, &p, 1);
            base = std::max(base, std::max(FenceBuilder::GetGroundHeight(p), BaseHeight));
        }
    }
    Mat4 raised = kIdentityMatrix;
    // Only the height stretches: a PostHeight of 36 gives a y scale of 0.5.
    Mat4Scale(raised, 1.0f, PostHeight / kGateModelHeight, 1.0f);
    Mat4Translate(raised, 0.0f, base, 0.0f);
    Mat4Multiply(raised, m);
    matrix = raised;
    return true;
}

float FindFencePoint(const Fence& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest)
{
    return FindFenceLinePoint(fence, point, link, engine, nearest);
}

// Treats the first curve as straight runs between its points and returns the 3D distance from the
// point to the line. Without a point to measure to it returns 9.999998e13 and leaves link and
// nearest, both optional, untouched.
float FindFenceLinePoint(const Object& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest)
{
    const Shape* shape = fence.GetShape();
    if (!shape || shape->curves.empty() || shape->curves[0]->points.empty())
        return 9.999998e13f;
    const std::vector<CurvePoint>& cps = shape->curves[0]->points;
    std::vector<Vec3> pts;
    for (const CurvePoint& p : cps)
        pts.push_back(shape->ToWorld(p.position));
    int s = 0;
    float t = 0.0f;
    float best = 9.999998e13f;
    Vec3 found = pts[0];
    if (pts.size() == 1)
        best = Length(point - pts[0]);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i], b = pts[i + 1];
        const Vec3 d = b - a;
        const float len2 = LengthSq(d);
        // Two coincident points make a run of no length; it is then measured from its start
        // instead of dividing by zero.
        const float g = len2 > 0.0f ? std::clamp(Dot(point - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec3 q = a + d * g;
        const float dist = Length(point - q);
        // A corner can be equally near to both its runs; the strict test keeps the earlier one,
        // with t = 1.
        if (dist < best) {
            best = dist;
            s = int(i);
            t = g;
            found = q;
        }
    }
    if (engine && pts.size() >= 2) {
        // The snapped point decides the segment in plan; the gate then hangs on the line there.
        const Vec3d snapped = engine->Snap({found.x, found.y, found.z}, {found.x, found.y, found.z}, 0, 0xFFFFFFFFu, true);
        const float qx = float(snapped.x), qz = float(snapped.z);
        float bestPlan = 9.999998e13f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 a = pts[i], b = pts[i + 1];
            const float dx = b.x - a.x, dz = b.z - a.z;
            const float len2 = dx * dx + dz * dz;
            const float g = len2 > 0.0f ? ((qx - a.x) * dx + (qz - a.z) * dz) / len2 : 0.0f;
            const float c = std::clamp(g, 0.0f, 1.0f);
            const float cx = a.x + c * dx, cz = a.z + c * dz;
            const float plan = (cx - qx) * (cx - qx) + (cz - qz) * (cz - qz);
            if (plan < bestPlan) {
                bestPlan = plan;
                s = int(i);
                // The unclamped g is kept here while c bounds the point; the clamp on writing Dist
                // brings the two back together.
                t = g;
                found = {cx, a.y + c * (b.y - a.y), cz};
            }
        }
        // Measured from the caller's point, not from the snapped one.
        best = Length(point - found);
    }
    if (link) {
        link->Index = fence.Handle().Index;
        link->Magic = fence.Handle().Magic;
        // A segment is named by the id of its start point. For a line of one point s and t are
        // still 0, so the link names that point.
        link->ID = cps[size_t(s)].id;
        link->Dist = std::clamp(t, 0.0f, 1.0f);
    }
    if (nearest)
        *nearest = found;
    return best;
}

// Works in plan only: height is ignored, so a point straight above the line is at distance 0. The
// link is overwritten as nearer segments turn up and stays as it was when the result is false,
// which also happens when no segment is nearer than 9999999.
bool FindFencePlanLink(const Object& fence, const Vec3& point, HostLink& link)
{
    const Shape* shape = fence.GetShape();
    if (!shape || shape->curves.empty() || shape->curves[0]->points.size() < 2)
        return false;
    const std::vector<CurvePoint>& cps = shape->curves[0]->points;
    float best = 9999999.0f;
    bool found = false;
    Vec3 a = shape->ToWorld(cps[0].position);
    for (size_t i = 0; i + 1 < cps.size(); ++i) {
        const Vec3 b = shape->ToWorld(cps[i + 1].position);
        const float dx = b.x - a.x, dz = b.z - a.z;
        const float len2 = dx * dx + dz * dz;
        const float t = len2 > 0.0f ? std::clamp(((point.x - a.x) * dx + (point.z - a.z) * dz) / len2, 0.0f, 1.0f) : 0.0f;
        const float ex = a.x + t * dx - point.x, ez = a.z + t * dz - point.z;
        const float d = std::sqrt(ex * ex + ez * ez);
        if (d < best) {
            best = d;
            found = true;
            link.Index = fence.Handle().Index;
            link.Magic = fence.Handle().Magic;
            link.ID = cps[i].id;
            link.Dist = t;
        }
        a = b;
    }
    return found;
}
