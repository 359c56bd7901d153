// The panel fence's side of its gates: the list of gates, where a gate stands on a segment,
// stretched to its width and the fence's height, and the re-placing after the line changed.
#include "core/Mat4.h"
#include "hardscape/buildings/HostLink.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceBuilder.h"
#include "hardscape/walls/GatedFenceImpl.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>

namespace {

// Kept free between the gate's side and the end of its segment.
constexpr float kEndClearance = 2.0f;

} // namespace

template class GatedFence<PanelFence, PanelFenceGate>;

bool PanelFence::GetGateMatrix(Mat4& matrix, HostLink& link, float gateWidth, float naturalWidth) const
{
    // The caller gets the identity when the call fails.
    matrix = kIdentityMatrix;
    Mat4 orient;
    float L = 0.0f;
    int j = -1, count = 0;
    if (!std::isfinite(gateWidth) || !GateSegmentFrame(link, orient, L, j, count))
        return false;
    float F = L * (std::isfinite(link.Dist) ? link.Dist : 0.0f);
    const float h = gateWidth * 0.5f;
    const float c = h + kEndClearance;
    // The gate is kept within its segment and Dist follows. With L = 100 and a width of 60, c is
    // 32: a Dist of 0.1 becomes 0.32 and one of 0.9 becomes 0.68. When L is too short for both
    // limits the second one wins: L = 50 ends at 18.
    if (c > F) {
        F = std::min(L, c);
        link.Dist = F / L;
    }
    if (F > L - c) {
        F = std::max(0.0f, L - c);
        link.Dist = F / L;
    }
    const float natural = naturalWidth >= 1.0f ? naturalWidth : 1.0f;
    const float tall = NaturalHeight >= 1.0f ? NaturalHeight : 1.0f;
    Mat4 m = kIdentityMatrix;
    // Scaled about its own centre first, then moved along the segment, then turned into the
    // fence's direction.
    Mat4Scale(m, gateWidth / natural, Height / tall, 1.0f);
    Mat4Translate(m, F, 0.0f, 0.0f);
    Mat4Multiply(m, orient);
    // Unless the elevation is absolute, the gate stands on the highest of three ground probes, but
    // not below BaseHeight.
    float base = BaseHeight;
    if (!IsAbsoluteElevation()) {
        for (float x : {-h, 0.0f, h}) {
            Vec3 p{x, 0.0f, 0.0f};
            Mat4TransformPoints(m, &p, 1);
            base = std::max(base, std::max(FenceBuilder::GetGroundHeight(p), BaseHeight));
        }
    }
    Mat4Translate(m, 0.0f, base, 0.0f);
    matrix = m;
    return true;
}

float FindFencePoint(const PanelFence& fence, const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest)
{
    return FindFenceLinePoint(fence, point, link, DesignSettings().SnapEnabled ? engine : nullptr, nearest);
}
