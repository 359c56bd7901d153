/*
 * Casts segments through the scene to aim falling water and find its landing, and finishes the
 * columns of its sheets. AimFallingWater does the main work, turning pitches into directions with
 * PitchDirection and testing each with Probe. The last two functions work on a finished column,
 * filling in its path coordinate and thinning its alpha at sharp bends.
 */
#include "water/features/FallingWater.h"

#include "core/Angles.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "render/RenderHost.h"
#include "water/features/Water.h"

#include <algorithm>
#include <cmath>

namespace {
// Pitch grows downwards: these are 45 degrees up and straight down, so the smaller number is the
// higher aim.
constexpr float kHighest = -0.7853982f, kLowest = 1.5707964f;

bool Probe(const Vec3& from, const Vec3& to, PickQuery& query, Object* skip)
{
    PickQuery::Init(query, from, to, 0x9000au, nullptr, nullptr, skip, 5);
    return TheRenderHost().PickRay(query) && query.Hit;
}

void ClearHit(PickQuery& hit)
{
    hit.Hit = false;
    hit.HitDist = 9999999.0f;
    hit.HitObject = nullptr;
    hit.HitWater = nullptr;
}
} // namespace

unsigned DropRipple(const Vec3& point, float onTime, float offTime)
{
    PickQuery query;
    PickQuery::Init(query, {point.x, point.y + 4, point.z}, {point.x, point.y - 4, point.z}, 0x7fff0008u, nullptr,
                    nullptr, nullptr, 0);
    if (!TheRenderHost().PickRay(query) || !query.Hit || !query.HitWater)
        return 0;
    return static_cast<Water*>(query.HitWater)
        ->AddDisturbance(query.HitObject, query.HitPoint, 1, 0.0f, onTime, offTime, false);
}

bool PickScene(const Vec3& from, const Vec3& to, PickQuery& result, Object* skip)
{
    PickQuery query;
    if (!Probe(from, to, query, skip))
        return false;
    result = query;
    return true;
}

// Both ends are transformed and then subtracted, so the frame's translation cancels out. Pitch 0
// gives the frame's forward z axis.
Vec3 PitchDirection(const Mat4& frame, float pitch)
{
    Vec3 points[2] = {{0, 0, 0}, {0, -std::sin(pitch), std::cos(pitch)}};
    Mat4TransformPoints(frame, points, 2);
    Vec3 d = points[1] - points[0];
    Vec3Normalize(d);
    return d;
}

// True means the way is clear, with the direction raised if it had to be; false leaves the
// direction unchanged.
bool AimFallingWater(const Mat4& frame, const Vec3& start, Vec3& direction, float length, float pitchOffset,
                     bool forceClear, PickQuery& hit, Object* self)
{
    ClearHit(hit);
    const float pitch = std::clamp(PitchAngle(direction) + pitchOffset, kHighest, kLowest);
    PickQuery probe;
    if (!Probe(start, start + PitchDirection(frame, pitch) * length, probe, nullptr))
        return true;
    hit = probe;
    const bool hitItem = hit.HitWater || hit.HitItem >= 0;
    if ((self && hit.HitObject != self) || (!forceClear && hitItem)) {
        PickQuery again;
        if (Probe(start, start + direction * (2 * length), again, nullptr)) {
            // Only the landing point is replaced; the object and water recorded in hit stay those
            // of the first probe.
            hit.HitPoint = again.HitPoint;
            hit.Hit = true;
        }
        return false;
    }
    // Bisection keeps hi on a pitch that hits and moves lo to pitches that clear. Ten halvings
    // narrow even the full range to about 0.0023 radians.
    float lo = kHighest, hi = pitch;
    for (int i = 0; i < 10; ++i) {
        const float mid = (lo - hi) * 0.5f + hi;
        if (Probe(start, start + PitchDirection(frame, mid) * length, probe, nullptr)) {
            hit = probe;
            hi = mid;
        } else {
            lo = mid;
        }
    }
    // An unmoved lo means each probe hit something, so no clear pitch was found.
    if (lo == kHighest)
        return false;
    const float d = Length(hit.HitPoint - start);
    if (d > 0.1f) {
        // Raises the aim by about half a unit at the obstacle's distance: 5 away gives atan(0.1),
        // roughly 0.1 radians.
        lo = std::min(lo - std::atan(0.5f / d), kLowest);
        if (!(lo > kHighest))
            lo = kHighest;
    }
    direction = PitchDirection(frame, lo);
    return true;
}

void SetPathDistances(float start, std::vector<FallingWaterPoint>& points, float scale)
{
    if (points.empty())
        return;
    float running = start;
    Vec3 previous = points.front().position;
    for (FallingWaterPoint& p : points) {
        // The first point adds nothing and gets start itself: start 2, scale 0.5 and points 4
        // apart give 2, 4, 6.
        running += scale * Length(p.position - previous);
        p.v = running;
        previous = p.position;
    }
}

void FadeSharpBends(std::vector<FallingWaterPoint>& points)
{
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        Vec3 d1 = points[i].position - points[i - 1].position;
        Vec3 d2 = points[i + 1].position - points[i].position;
        Vec3Normalize(d1);
        Vec3Normalize(d2);
        const float c = Dot(d1, d2);
        if (!(c < 0.87f))
            continue;
        // Full alpha at a cosine of 0.87 falls to none at 0.5: a cosine of 0.7 turns alpha 200
        // into 108. The end points have no bend and keep theirs.
        const float v = std::clamp((c - 0.5f) / 0.37f, 0.0f, 1.0f);
        const uint32_t alpha = points[i].colour >> 24;
        const uint32_t faded = std::min(uint32_t(std::lround(float(alpha) * v)), 255u);
        points[i].colour = (points[i].colour & 0x00FFFFFFu) | (faded << 24);
    }
}
