/*
 * Lays out the cross-section of a strip as a chain of points with normals, over the top and down
 * the front. BuildEdgeProfile chooses the shape by kind, records the point indices where its
 * stretches begin and end, and has FlatFront or BullnoseFront append the front where the kind has
 * one. Heights are first built up from an underside at 0; FinishEdgeProfile then applies the drop
 * and measures length and v.
 */
#include "hardscape/decks/EdgeProfile.h"

#include "core/MathConst.h"

#include <algorithm>
#include <cmath>

namespace {


// The normal may come in at any length and is stored as a unit vector; a zero normal is stored as
// it is. Adding one position twice with different normals makes a sharp edge there.
void Add(EdgeProfile& p, float x, float y, float nx, float ny)
{
    const float len = std::sqrt(nx * nx + ny * ny);
    if (len > 0) {
        nx /= len;
        ny /= len;
    }
    p.points.push_back({{x, y, 0}, {nx, ny, 0}, 0, 0});
}

int Last(const EdgeProfile& p) { return int(p.points.size()) - 1; }

// The rounded top-front corner of the flat kinds and the front down to the underside.
void FlatFront(EdgeProfile& p, float W, float H, float O, float r)
{
    // The arc's 90 degree point is the next Add after the loop. With W = 12, H = 4, O = 1 and r =
    // 0.35 it runs from (12.65, 4) to (13, 3.65).
    for (int deg : {0, 30, 60}) {
        const float t = float(deg) * kPi / 180.0f;
        Add(p, W + O - r + r * std::sin(t), H - r + r * std::cos(t), std::sin(t), std::cos(t));
    }
    Add(p, W + O, H - r, 1, 0);
    Add(p, W + O, 0, 1, 0);
    Add(p, W + O, 0, 0, -1);
    Add(p, W + O - r, 0, 0, -1);
    // Taken before the last point, so the underside back to W is not part of the front.
    p.frontEnd = Last(p);
    Add(p, W, 0, 0, -1);
}

// The half-round (or flattened) front of the bullnose kinds.
void BullnoseFront(EdgeProfile& p, float W, float h, float a, float off, bool flattened)
{
    for (int k = 0; k <= 10; ++k) {
        const float t = float(k) * kPi / 11.0f;
        // The loop stops one step short of the bottom, which the next Add supplies with a downward
        // normal. The factor 4 is h / a for the flattened kinds (H/2 over H/8), which keeps the
        // normals square to the ellipse.
        Add(p, W + off + a * std::sin(t), h + h * std::cos(t), (flattened ? 4.0f : 1.0f) * std::sin(t), std::cos(t));
    }
    Add(p, W + off, 0, 0, -1);
    p.frontEnd = Last(p);
    Add(p, W, 0, 0, -1);
}

} // namespace

// Needs all points in place. A second call with a drop other than 0 would lower them again.
void FinishEdgeProfile(EdgeProfile& profile, float drop)
{
    for (MeshVertex& v : profile.points)
        v.position.y -= drop;
    float length = 0.0f;
    std::vector<float> along(profile.points.size(), 0.0f);
    for (size_t i = 1; i < profile.points.size(); ++i) {
        // Doubled points at a sharp edge add no length, so both get the same v.
        const Vec3 d = profile.points[i].position - profile.points[i - 1].position;
        length += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        along[i] = length;
    }
    profile.length = length;
    // A section without length keeps v at 0 rather than dividing by it.
    for (size_t i = 0; i < profile.points.size(); ++i) {
        profile.points[i].u = 0.0f;
        profile.points[i].v = length > 0 ? along[i] / length : 0.0f;
    }
}

// The stored indices are partly fixed numbers, so they only fit a profile that arrives without
// points.
void BuildEdgeProfile(int kind, EdgeProfile& p, float W, float H, float O)
{
    const float r = std::min(0.1f * H, 0.35f);
    const float h = H / 2.0f;
    const float a = (kind == 7 || kind == 8) ? H / 8.0f : h;
    // The front reaches W + max(O, a). With a = 2, an overhang of 3 gives off = 1, while an
    // overhang of 1 gives off = 0 and the round still stands out by 2.
    const float off = std::max(std::max(O, a) - a, 0.0f);
    switch (kind) {
    case 1:
        p.frontRadius = 0;
        p.cornerRadius = r;
        Add(p, 0, H - 0.1f, -1, 0);
        Add(p, 0, H, -1, 0);
        Add(p, 0, H, 0, 1);
        p.topStart = 1;
        p.frontStart = 3;
        FlatFront(p, W, H, O, r);
        break;
    case 2:
        p.frontRadius = 0;
        p.cornerRadius = r;
        Add(p, 0, 0, 0, -1);
        Add(p, -O, 0, 0, -1);
        Add(p, -O, 0, -1, 0);
        for (int deg : {0, 30, 60}) {
            const float t = float(deg) * kPi / 180.0f;
            Add(p, r - O - r * std::cos(t), H - r + r * std::sin(t), -std::cos(t), std::sin(t));
        }
        Add(p, r - O, H, 0, 1);
        p.backStart = 0;
        p.backEnd = Last(p);
        Add(p, r, H, 0, 1);
        p.topStart = Last(p);
        p.frontStart = Last(p) + 1;
        FlatFront(p, W, H, O, r);
        // Carries the underside from W back to the inner edge.
        Add(p, 0, 0, 0, -1);
        break;
    case 3:
    case 7:
        p.frontRadius = a;
        Add(p, 0, H - 0.1f, -1, 0);
        Add(p, 0, H, -1, 0);
        Add(p, 0, H, 0, 1);
        Add(p, W, H, 0, 1);
        p.topStart = 2;
        p.frontStart = 4;
        BullnoseFront(p, W, h, a, off, kind == 7);
        break;
    case 4:
    case 8: {
        p.frontRadius = a;
        const float s = kind == 8 ? 4.0f : 1.0f;
        Add(p, 0, 0, 0, -1);
        p.backStart = 1;
        // Mirrors the front's curve at the back, from the underside up to the top.
        for (int k = 0; k <= 10; ++k) {
            const float t = float(k) * kPi / 11.0f;
            Add(p, -off - a * std::sin(t), h - h * std::cos(t), -s * std::sin(t), -std::cos(t));
        }
        Add(p, -off, H, 0, 1);
        p.backEnd = Last(p);
        p.topStart = Last(p) + 1;
        Add(p, 0, H, 0, 1);
        Add(p, W, H, 0, 1);
        p.frontStart = Last(p) + 1;
        BullnoseFront(p, W, h, a, off, kind == 8);
        Add(p, 0, 0, 0, -1);
        break;
    }
    case 5: {
        const float R = std::min(H, W + 1.0f);
        p.topStart = 0;
        // -1 marks a section that has no front stretch.
        p.frontStart = p.frontEnd = -1;
        Add(p, 0, H, 0, 1);
        for (int k = 0; k <= 4; ++k) {
            const float t = float(k) * kPi / 10.0f;
            Add(p, W - R + R * std::sin(t), R * std::cos(t), std::sin(t), std::cos(t));
        }
        Add(p, W, 0, 1, 0);
        break;
    }
    case 6:
        Add(p, 0, 0, 0, 1);
        Add(p, W, 0, 0, 1);
        p.frontStart = p.frontEnd = -1;
        // These points already lie at 0, so they are measured without a drop, and the return skips
        // the lowering by H below.
        FinishEdgeProfile(p, 0.0f);
        return;
    default:
        return;
    }
    FinishEdgeProfile(p, H);
}
