/*
 * Turns polylines into a textured triangle strip of the line style's width and hands it to the
 * draw queue. Build walks each polyline's corners and emits vertices in pairs, minus edge then
 * plus edge, with extra pairs where a turn needs a join. Draw compares the given style and the
 * width the view needs with what the strip was built from, has it rebuilt when they differ, and
 * copies it into a queue item. The two share effectiveWidth, which must be set before Build runs,
 * and geometry, where null means there is nothing to draw.
 */
#include "plan/dimensions/WideLine.h"

#include "core/Box3.h"
#include "core/PolylineEdit.h"
#include "plan/dimensions/CollectDistinctPoints.h"
#include "render/DrawQueue.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCornerThreshold = 0.17453292f; // 10 degrees
// At this turn tan(theta / 2) is 8, so a pointed join reaches 8 half widths, the same 4 * W that
// sharper turns use. The two cases meet without a jump, so change them together.
constexpr float kSpikeAngle = 2.8928833f;       // 165.75 degrees

float PlanDistanceSq(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// Horizontal direction from a to b, normalised when longer than 1e-5; length is its plan length.
Vec3 Direction(const Vec3& a, const Vec3& b, float& length)
{
    Vec3 d{b.x - a.x, 0.0f, b.z - a.z};
    length = std::sqrt(d.x * d.x + d.z * d.z);
    if (length > kEpsilon)
        d = d * (1.0f / length);
    return d;
}

Vec3 Normal(const Vec3& d)
{
    // A quarter turn in plan: (1, 0, 0) gives (0, 0, 1). The ribbon's plus edge lies on this side.
    return {-d.z, 0.0f, d.x};
}

Vec3 RotateAboutY(const Vec3& v, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}

// Target angle in radians for one slice of a round corner: 10 degrees above width 4, then 20, 25
// and 30 as the line gets thinner.
float RoundStep(float width)
{
    if (width > 4.0f)
        return 0.17453292f;
    if (width > 2.0f)
        return 0.34906584f;
    if (width > 1.0f)
        return 0.43633232f;
    return 0.5235988f;
}

struct Strip
{
    std::vector<WideLineVertex>& out;
    void Emit(const Vec3& p, float u, float v) { out.push_back({p.x, p.y, p.z, u, v}); }
};

} // namespace

// Depth testing is off only for an overlay without a fixed elevation. The strip is built here at
// the style's own width; the one-pixel minimum comes in with Draw.
WideLine::WideLine(const LineStyle& lineStyle, const std::vector<std::vector<Vec3>>& lines,
                   bool isClosed, float lineElevation, float offset, bool overlay, bool terrain)
    : style(lineStyle), effectiveWidth(lineStyle.width), polylines(lines), closed(isClosed),
      elevation(lineElevation), yOffset(offset),
      depthTest(overlay && lineElevation == kNone ? 0 : 1), onTerrain(terrain)
{
    Build();
}

WideLine::WideLine(const LineStyle& lineStyle, const std::vector<Vec3>& points, bool isClosed,
                   float lineElevation, float offset, bool overlay)
    : WideLine(lineStyle, std::vector<std::vector<Vec3>>{points}, isClosed, lineElevation, offset,
               overlay, false)
{
}

const char* WideLine::PatternTexture(int type)
{
    static const char* const kTextures[] = {
        "data\\ui\\linetype_solid.dds",   "data\\ui\\linetype_solid.dds",
        "data\\ui\\linetype_dot.dds",     "data\\ui\\linetype_dash.dds",
        "data\\ui\\linetype_dotdash.dds", "data\\ui\\linetype_dotdotdash.dds"};
    return kTextures[type >= 0 && type <= 5 ? type : 1];
}

float WideLine::PatternRepeat(int type)
{
    // Pattern repeats per line width of length: 0.5 gives one every 2 widths, 0.1 one every 10.
    // Unknown types fall back to entry 1, as in PatternTexture, so picture and repeat still match.
    static const float kRepeat[] = {1.0f, 1.0f, 0.5f, 0.1f, 0.1f, 0.1f};
    return kRepeat[type >= 0 && type <= 5 ? type : 1];
}

void WideLine::Build()
{
    geometry.reset();
    // The width test also guards the divisions by W below. Geometry is already reset, so returning
    // here leaves no stale strip.
    if (style.type == 0 || polylines.empty() || effectiveWidth < kEpsilon)
        return;
    const float W = effectiveWidth, b = W / 2.0f, r = PatternRepeat(style.type);
    const float sigma = RoundStep(W);
    std::vector<WideLineVertex> out;
    Strip strip{out};

    for (size_t e = 0; e < polylines.size(); ++e) {
        const std::vector<Vec3>& line = polylines[e];
        // The limit is squared because PlanDistanceSq returns squared distances: 0.1 in plan, with
        // height ignored.
        std::vector<Vec3> p = CollectDistinctPoints(line.data(), int(line.size()), closed,
                                                    0.1f * 0.1f, PlanDistanceSq);
        if (p.size() < 2)
            continue;
        for (Vec3& q : p)
            q.y = (elevation != kNone ? elevation : q.y) + yOffset;
        SimplifyPolyline(p, closed, nullptr, 0.05f);
        const int n = int(p.size());
        if (n < 2)
            continue;

        float D = 0.0f;
        // A ring starts at its last point and runs the closing edge first, so the loop can treat
        // all its points as corners. An open line starts at p[0] and keeps both ends out of the
        // loop.
        const Vec3 g = closed ? p[size_t(n - 1)] : p[0];
        Vec3 d0 = closed ? Direction(p[size_t(n - 1)], p[0], D) : Direction(p[0], p[1], D);
        Vec3 N0 = Normal(d0);
        const Vec3 A = g - N0 * b, B = g + N0 * b;
        strip.Emit(A, 0.0f, 0.5f);
        // Together with the repeated last vertex of the polyline before, this makes zero-area
        // triangles that join two pieces invisibly. Two extra vertices also keep minus edges on
        // even positions.
        if (e > 0)
            strip.Emit(A, 0.0f, 0.5f);
        strip.Emit(B, 1.0f, 0.5f);

        const int first = closed ? 0 : 1, last = closed ? n - 1 : n - 2;
        for (int i = first; i <= last; ++i) {
            const Vec3& at = p[size_t(i)];
            const Vec3& next = i + 1 < n ? p[size_t(i + 1)] : p[0];
            float L = 0.0f;
            const Vec3 d1 = Direction(at, next, L);
            const Vec3 N1 = Normal(d1);
            // Rounding can push the dot product just past 1, where acos gives NaN. Zero means
            // straight on.
            const float theta = std::acos(std::clamp(Dot(d0, d1), -1.0f, 1.0f));
            // With width 2, repeat 0.1 and 40 units covered, v is 40 * 0.1 / 2 + 0.5 = 2.5. The
            // whole join keeps this value.
            const float vi = D * r / W + 0.5f;
            strip.Emit(at - N0 * b, 0.0f, vi);
            strip.Emit(at + N0 * b, 1.0f, vi);
            D += L;
            if (theta > kCornerThreshold) {
                // True when the line turns away from N0, which puts the plus edge outside. From
                // (1, 0, 0) to (0, 0, -1) the value is 1, so plus is outer.
                const bool outerPlus = d1.x * d0.z - d1.z * d0.x > 0.0f;
                if (style.corner == 0) {
                    // Width 3 has a 20 degree target, so a 90 degree turn gives int(4.5) = 4
                    // slices of 22.5 degrees.
                    const int k = std::clamp(int(theta / sigma), 2, 10);
                    const float step = theta / float(k);
                    // Turn towards the outgoing side, whichever way that is.
                    const float sign = Length(RotateAboutY(N0, theta) - N1) <=
                                               Length(RotateAboutY(N0, -theta) - N1)
                                           ? 1.0f
                                           : -1.0f;
                    if (outerPlus) {
                        strip.Emit(at - N1 * b, 0.0f, vi);
                        strip.Emit(at + N0 * b, 1.0f, vi);
                        for (int j = 1; j < k; ++j) {
                            // The inner vertex repeats as the pivot while the outer one sweeps
                            // round. The last slice, j == k, is left to the closing pair after the
                            // join.
                            strip.Emit(at - N1 * b, 0.0f, vi);
                            strip.Emit(at + RotateAboutY(N0, sign * step * float(j)) * b, 1.0f, vi);
                        }
                    } else {
                        strip.Emit(at - N0 * b, 0.0f, vi);
                        strip.Emit(at + N1 * b, 1.0f, vi);
                        for (int j = 1; j < k; ++j) {
                            strip.Emit(at - RotateAboutY(N0, sign * step * float(j)) * b, 0.0f, vi);
                            strip.Emit(at + N1 * b, 1.0f, vi);
                        }
                    }
                } else if (style.corner == 1) {
                    // For width 2 and a right angle, b and t are both 1: the outer edge runs on by
                    // 1 to where the two outer edges meet. Near a full reversal t grows without
                    // bound, so spikes don't use it.
                    const float t = b * std::tan(theta / 2.0f);
                    const bool spike = theta > kSpikeAngle;
                    if (outerPlus && !spike) {
                        strip.Emit(at - N0 * b, 0.0f, vi);
                        strip.Emit(at + N0 * b + d0 * t, 1.0f, vi);
                    } else if (outerPlus) {
                        strip.Emit(at - N0 * b, 0.0f, vi);
                        strip.Emit(at + N0 * b + d0 * (4.0f * W), 1.0f, vi);
                        strip.Emit(at - N0 * b, 0.0f, vi);
                        strip.Emit(at + N1 * b - d1 * (4.0f * W), 1.0f, vi);
                    } else if (!spike) {
                        strip.Emit(at - N0 * b + d0 * t, 0.0f, vi);
                        strip.Emit(at + N0 * b, 1.0f, vi);
                    } else {
                        strip.Emit(at - N0 * b + d0 * (4.0f * W), 0.0f, vi);
                        strip.Emit(at + N0 * b, 1.0f, vi);
                        strip.Emit(at - N1 * b - d1 * (4.0f * W), 0.0f, vi);
                        strip.Emit(at + N0 * b, 1.0f, vi);
                    }
                }
                // Squares the strip to the outgoing segment. For a corner style other than 0 or 1
                // this pair directly follows the incoming one and cuts the corner flat.
                strip.Emit(at - N1 * b, 0.0f, vi);
                strip.Emit(at + N1 * b, 1.0f, vi);
            }
            d0 = d1;
            N0 = N1;
        }

        if (closed) {
            // The ring ends exactly where it began.
            WideLineVertex& a = out[out.size() - 2];
            WideLineVertex& c = out[out.size() - 1];
            // Only positions are replaced; v keeps the running length. After a slight last turn
            // the pair still follows the incoming normal, and this closes the gap.
            a.x = A.x, a.y = A.y, a.z = A.z;
            c.x = B.x, c.y = B.y, c.z = B.z;
        } else {
            float L = 0.0f;
            const Vec3& q = p[size_t(n - 1)];
            const Vec3 N = Normal(Direction(p[size_t(n - 2)], q, L));
            const float vend = D * r / W + 0.5f;
            strip.Emit(q - N * b, 0.0f, vend);
            strip.Emit(q + N * b, 1.0f, vend);
        }
        if (e + 1 < polylines.size())
            out.push_back(out.back());
    }
    if (out.size() > 3)
        geometry = std::make_unique<std::vector<WideLineVertex>>(std::move(out));
}

void WideLine::Draw(const LineStyle& given, float planSortValue)
{
    if (given.type != style.type || given.corner != style.corner || given.color != style.color ||
        given.width != style.width) {
        style = given;
        geometry.reset();
    }
    if (style.type == 0)
        return;
    const ShapeViewState& view = ShapeViewState::Current();
    float w = style.width;
    if (view.viewKind == 0)
        w = std::max(w, ShapeViewState::PixelWorldSize({0.0f, 0.0f, 0.0f}));
    // In the plan, zooming can change w and so force a rebuild: width 0.5 at 2 units a pixel is
    // built as 2. The negated test also rebuilds when the difference is NaN.
    if (!geometry || !(std::fabs(w - effectiveWidth) < kEpsilon)) {
        effectiveWidth = w;
        Build();
    }
    if (!geometry)
        return;
    DrawQueue::Item item;
    item.kind = DrawQueue::Kind::WideLine;
    for (const WideLineVertex& v : *geometry) {
        item.points.push_back({v.x, v.y, v.z});
        item.uv.push_back(v.u);
        item.uv.push_back(v.v);
    }
    item.colour = style.color;
    item.size = effectiveWidth;
    item.texture = PatternTexture(style.type);
    if (view.viewKind == 0) {
        item.mode = 0;
        item.value = planSortValue;
        item.depthTest = depthTest != 0;
    } else if (onTerrain) {
        // Terrain ribbons leave the item's value and depthTest at their defaults.
        item.mode = 1;
    } else {
        item.mode = 2;
        item.value = kNone;
        item.depthTest = depthTest != 0;
    }
    DrawQueue::Add(std::move(item));
}

// Takes the points as given, without the fixed elevation, yOffset or half the line width.
void WideLine::ExtendBounds(Box3& box) const
{
    for (const std::vector<Vec3>& line : polylines) {
        for (const Vec3& p : line)
            Box3Extend(box, p);
    }
}
