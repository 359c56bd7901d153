// The water of a fountain's nozzles: rings of streams from spouts, films from bells and
// trumpets, and a splash under bubblers.
#include "water/features/Fountain.h"

#include "core/Angles.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Random.h"
#include "render/RenderHost.h"
#include "water/features/SplashPointList.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSheetBuilder.h"

#include <algorithm>
#include <cmath>

namespace {
// Working state of one BuildNozzleWater call. The column builders fill one path per column and
// raise rows to the longest path, while splashPoints gathers the landings of all columns so that
// the splashes are made together at the end.
struct NozzleBuild
{
    int kind = 0;
    Fountain* owner = nullptr;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<FallingWaterPoint>> paths;
    SplashPointList splashPoints;
};

// The first and last columns face the same way, (0, 0, 1) up to rounding, which closes the ring.
// The division needs n to be at least 2; SizeNozzle's floor of 16 columns ensures that.
Vec3 NozzleOutward(int i, int n)
{
    const float t = float(i) / float(n - 1);
    return {-std::sin(2 * kPi * t), 0, std::cos(2 * kPi * t)};
}

void NozzleSetAlpha(FallingWaterPoint& p, uint32_t alpha) { p.colour = (p.colour & 0x00FFFFFFu) | (alpha << 24); }

// Returns one point more than the number of steps, held between 16 and 256: 36 steps give 37 rows,
// 5 give 16 and 1000 give 256.
int NozzleRowCount(float value)
{
    const int rows = std::min(WaterfallNearest(value), 255) + 1;
    return rows <= 16 ? 16 : rows;
}

bool NozzlePick(const Vec3& from, const Vec3& to, PickQuery& query, Object* skip)
{
    PickQuery::Init(query, from, to, 0x9000au, nullptr, nullptr, skip, 5);
    return TheRenderHost().PickRay(query) && query.Hit;
}
} // namespace

int NozzleBellRows(const NozzleSizing& sizing) { return NozzleRowCount(3 * sizing.radius / sizing.spacing); }

int NozzleSpoutRowLimit(const NozzleSizing& sizing, float boxHeight)
{
    // A radius of 12 has a spacing of 1, so a box 60 high gives 60 + 24 = 84 steps, or 85 points.
    return NozzleRowCount((boxHeight + 2 * sizing.radius) / sizing.spacing);
}

NozzleSizing SizeNozzle(const Box3& box)
{
    NozzleSizing z{};
    z.radius = std::max(box.maxX - box.minX, box.maxZ - box.minZ) / 2;
    // The negated test also catches NaN, so a broken, flat or inverted box falls back to a radius
    // of 1 and the divisions below stay finite.
    if (!(z.radius > 1) || !std::isfinite(z.radius))
        z.radius = 1;
    // Spacing is 1 up to radius 12, 2 at 24 and 3 from 36 upwards.
    z.spacing = std::clamp((z.radius - 12) / 12 + 1, 1.0f, 3.0f);
    z.circumference = 2 * kPi * z.radius;
    // Columns run from 16 to 64, the repeated closing one included. Radius 24 has a circumference
    // of about 151, or 75 steps of 2, so the cap applies and gives 64.
    z.columns = std::min(WaterfallNearest(z.circumference / z.spacing), 63) + 1;
    if (z.columns <= 16)
        z.columns = 16;
    return z;
}

// Follows one stream from the nozzle. Gravity bends the heading, which is normalised again, so it
// changes the direction and not the length of a step. The first six steps are laid even when
// blocked; later a hit ends the stream, but only once it has flown clear. The path never exceeds
// limit points, or one when limit is 1 or less.
void TraceSpoutColumn(std::vector<FallingWaterPoint>& path, const Vec3& position, const Vec3& direction,
                      float gravity, float spacing, float u, float vStart, int limit, Fountain& owner,
                      SplashPointList& splashPoints)
{
    path.clear();
    const float bend = std::atan(0.5f / spacing);
    Mat4 frame = kIdentityMatrix;
    Mat4RotateY(frame, HeadingAngle(direction) + kPi / 2);
    path.push_back({position, 0x000000FFu, u, 0});
    float lowest = position.y;
    Vec3 d = direction;
    PickQuery lastHit;
    // The result is cleared here because it is read after the loop, which may not run at all.
    PickQuery::Init(lastHit, position, position, 0);
    lastHit.Hit = false;
    lastHit.HitObject = nullptr;
    lastHit.HitWater = nullptr;
    bool flown = false;
    for (int j = 1; limit > 1; ++j) {
        const Vec3 q0 = path.back().position;
        const Vec3 before = d;
        d.y += gravity;
        if (Length(d) > 1e-5f)
            Vec3Normalize(d);
        const bool clear = AimFallingWater(frame, q0, d, spacing + 0.5f, bend, j < 7, lastHit, &owner);
        Vec3 q;
        if (clear && j > 6) {
            // Water may not climb more than 3 above its lowest point so far; a heading that leads
            // there ends the stream.
            if (q0.y + d.y * spacing - lowest > 3)
                break;
            flown = true;
            q = q0 + d * spacing;
        } else if (clear) {
            q = q0 + d * spacing;
        } else if (j > 6 && flown) {
            path.push_back({lastHit.HitPoint, 0xFF0000FFu, u, 0});
            break;
        } else {
            // Still in the launch, or never yet clear: the step goes on along the previous
            // heading, so that parts around the nozzle do not cut the stream off at once.
            d = before;
            q = q0 + before * spacing;
            if (j > 6 && q.y - lowest > 3)
                break;
        }
        // The last points fade out. With a limit of 85, j = 76 is still at 255, j = 80 is about
        // half and j = 84 is 0.
        const uint32_t alpha =
            uint32_t(std::clamp(WaterfallNearest(float(limit - j - 1) * 0.125f * 255.0f), 0, 255));
        path.push_back({q, (alpha << 24) | 255u, u, 0});
        if (j + 1 >= limit)
            break;
        lowest = std::min(lowest, q.y);
    }
    if (lastHit.Hit && lastHit.HitWater && lastHit.HitObject != &owner)
        splashPoints.Add(path.back().position, lastHit.HitObject, static_cast<Water*>(lastHit.HitWater));
    NozzleSetAlpha(path.back(), 0);
    SetPathDistances(vStart, path, 1.0f / 36.0f);
    FadeSharpBends(path);
}

void BuildSpoutColumns(NozzleBuild& state, const Vec3& position, float circumference, float radius, const Box3& box,
                       float spacing)
{
    NozzleSizing sizing{radius, spacing, circumference, state.columns};
    const int limit = NozzleSpoutRowLimit(sizing, box.maxY - box.minY);
    // The random texture start is drawn once for the whole ring; a draw per column would break the
    // pattern between neighbours.
    const float uStart = RandomUnit();
    const float vStart = RandomUnit();
    const int n = state.columns;
    const float uStep = circumference / 36.0f / float(n - 1);
    const float gravity = NozzleSpoutGravity(sizing);
    for (int i = 0; i < n; ++i) {
        TraceSpoutColumn(state.paths[size_t(i)], position, NozzleOutward(i, n), gravity, spacing,
                         uStart + float(i) * uStep, vStart, limit, *state.owner, state.splashPoints);
        state.rows = std::max(state.rows, int(state.paths[size_t(i)].size()));
    }
}

void BuildBellColumn(std::vector<FallingWaterPoint>& path, int kind, const Vec3& position, const Vec3& rim,
                     float bottom, float u, float vStart, int rows, Fountain& owner, SplashPointList& splashPoints)
{
    path.clear();
    if (kind != 1 && kind != 2)
        return;
    const Vec3& p = position;
    const Vec3 e{rim.x, bottom, rim.z};
    // With the nozzle at the origin, the rim at x = 24 and the bottom at -36, the middle point is
    // (15, -4.5). A trump lifts it by 18 to 13.5, so its film rises above the nozzle before it
    // falls.
    Vec3 m{(p.x + (rim.x - p.x) * 0.25f + rim.x) / 2, 0, (p.z + (rim.z - p.z) * 0.25f + rim.z) / 2};
    m.y = (p.y + (bottom - p.y) * 0.25f + rim.y) / 2;
    if (kind == 2)
        m.y += (p.y - bottom) / 2;
    std::vector<Vec3> curve;
    // The doubled ends give the film a flat start and end.
    SplinePoints({p, p, m, e, e}, nullptr, curve, false, nullptr, 0, 32, true);
    if (curve.empty())
        curve.push_back(p);
    const float total = PolylineLength(curve.data(), int(curve.size()), false);
    // Finds the point at a given length along the curve, which spaces the rows evenly. Segments of
    // no length are passed over to avoid dividing by zero, and a distance that rounding pushes
    // past the end gives the last point.
    auto at = [&curve](float distance) {
        for (size_t i = 1; i < curve.size(); ++i) {
            const float seg = Length(curve[i] - curve[i - 1]);
            if (distance <= seg && seg > 0)
                return curve[i - 1] + (curve[i] - curve[i - 1]) * (distance / seg);
            distance -= seg;
        }
        return curve.back();
    };
    bool hit = false;
    for (int j = 0; j < rows; ++j) {
        const float f = rows > 1 ? float(j) / float(rows - 1) : 0.0f;
        const Vec3 q = j == 0 ? curve.front() : at(f * total);
        // Only the first hit on another object counts. The points after it are still added, with
        // alpha 0, because the path must keep exactly rows points.
        if (!hit && j >= 1) {
            const Vec3 from = path.back().position;
            Vec3 dir = q - from;
            const float len = Length(dir);
            if (len > 1e-5f)
                dir = dir * (1.0f / len);
            PickQuery query;
            if (NozzlePick(from, from + dir * (len + 0.5f), query, nullptr) && query.HitObject != &owner) {
                hit = true;
                if (query.HitWater)
                    splashPoints.Add(query.HitPoint, query.HitObject, static_cast<Water*>(query.HitWater));
            }
        }
        // Foam grows over the second half and opacity drops over the last quarter: at f = 0.875
        // foam is 191 and alpha 127.
        const uint32_t foam = f <= 0.5f ? 0u : uint32_t(std::min(255.0f, std::floor((f - 0.5f) * 2 * 255)));
        uint32_t alpha = 255;
        if (hit)
            alpha = 0;
        else if (f > 0.75f)
            alpha = uint32_t(std::min(255.0f, std::floor((1 - f) * 4 * 255)));
        path.push_back({q, (alpha << 24) | (foam << 8) | foam, u, 0});
    }
    if (path.empty())
        return;
    if (!hit) {
        // A film that met nothing on its way looks up to 60 further down for water to splash into.
        PickQuery query;
        const Vec3 last = path.back().position;
        if (PickScene(last, last - Vec3{0, 60, 0}, query, nullptr) && query.HitObject != &owner && query.HitWater)
            splashPoints.Add(query.HitPoint, query.HitObject, static_cast<Water*>(query.HitWater));
    }
    NozzleSetAlpha(path.back(), 0);
    SetPathDistances(vStart, path, 1.0f / 36.0f);
}

void BuildBellColumns(NozzleBuild& state, const Vec3& position, float circumference, float radius, float spacing)
{
    const int rows = NozzleBellRows({radius, spacing, circumference, state.columns});
    const float uStart = RandomUnit();
    const float vStart = RandomUnit();
    const int n = state.columns;
    const float uStep = circumference / 36.0f / float(n - 1);
    const float bottom = position.y - 1.5f * radius;
    for (int i = 0; i < n; ++i) {
        const Vec3 rim = position + NozzleOutward(i, n) * radius;
        BuildBellColumn(state.paths[size_t(i)], state.kind, position, rim, bottom, uStart + float(i) * uStep, vStart,
                        rows, *state.owner, state.splashPoints);
        state.rows = std::max(state.rows, int(state.paths[size_t(i)].size()));
    }
}

std::unique_ptr<WaterSheet> BuildNozzleWater(Fountain& owner, SplashList& splashes, const Vec3& position,
                                             const Box3& box, int kind)
{
    if (kind < 0 || kind > 3)
        return nullptr;
    const NozzleSizing z = SizeNozzle(box);
    NozzleBuild state;
    state.kind = kind;
    state.owner = &owner;
    state.columns = z.columns;
    state.paths.resize(size_t(z.columns));
    if (kind == 0) {
        BuildSpoutColumns(state, position, z.circumference, z.radius, box, z.spacing);
    } else if (kind != 3) {
        BuildBellColumns(state, position, z.circumference, z.radius, z.spacing);
    } else {
        PickQuery query;
        // A bubbler has no film, only a splash where this vertical ray hits. The owner is skipped
        // so that its own model does not stop the ray.
        if (NozzlePick(position + Vec3{0, 120, 0}, position - Vec3{0, 120, 0}, query, &owner))
            state.splashPoints.Add(query.HitPoint, query.HitObject, static_cast<Water*>(query.HitWater));
    }
    // Splashes come before the return below, since a bubbler leaves there without a sheet.
    if (!owner.IsEditing())
        state.splashPoints.CreateSplashes(splashes, &owner, true);
    if (kind == 3 || state.rows < 2)
        return nullptr;
    // Spout paths can differ in length, so the grid takes the row count of the longest.
    std::vector<WaterVertex> grid = WaterfallGrid(state.paths, state.rows, true);
    return BuildWaterSheet(grid, {state.columns, state.rows}, 2, 0xFFFFFFFFu, false, {}, true);
}
