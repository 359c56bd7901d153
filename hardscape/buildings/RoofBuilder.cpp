/*
 * Turns a footprint into stacked outline levels by sliding its edges at rates set by their
 * pitches, then passes them to the face and mesh steps. Build checks the input, grows the overhang
 * outward and flips it below height 0, then grows upward with the lower and later the upper
 * pitches. PropagateTo carries the last level to the next event, where an edge collapses or a
 * vertex meets another edge; CleanLevel repairs the outline and sets its velocities before the
 * next move. Levels pair up: an even index is the bottom of a slab, the odd one after it the top,
 * with matching vertices.
 */
#include "hardscape/buildings/RoofBuilder.h"
#include "hardscape/buildings/RoofMath.h"

#include "hardscape/buildings/GutterBuilder.h"
#include "hardscape/buildings/RidgeCapBuilder.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>

namespace {

// Stands for no event within the trial step. Real events are fractions of the step, so callers
// test for less than this before scaling.
constexpr double kNoEvent = 9999999.0;
constexpr double kSmallestPitch = 0.03490658476948738;
// From this pitch upward RunOf returns 0: the edge stands still and its face becomes a gable.
constexpr double kNearlyVertical = 1.5707863705062866;
constexpr double kShedPitch = 0.5235987901687622;

// Horizontal travel of an edge per unit of height, the cotangent of its pitch: 45 degrees gives 1.
// Very flat pitches are raised to the floor value, which bounds the run and avoids a division by
// zero. Tiny runs become exactly 0, and other code recognises a vertical edge by run < 1e-5.
double RunOf(double pitch)
{
    const double run = 1.0 / std::tan(std::max(pitch, kSmallestPitch));
    return run < 1e-5 ? 0.0 : run;
}

double DistSq(double ax, double az, double bx, double bz)
{
    return (ax - bx) * (ax - bx) + (az - bz) * (az - bz);
}

// Projection parameter of p on a-b and the squared distance to the point there; a zero-length
// segment is measured at its start.
double ProjectOnSegment(double px, double pz, double ax, double az, double bx, double bz,
                        double& distSq)
{
    const double dx = bx - ax, dz = bz - az;
    const double len = dx * dx + dz * dz;
    if (len == 0.0) {
        distSq = DistSq(px, pz, ax, az);
        return 0.0;
    }
    // Not clamped: a value outside 0 to 1 means the foot of the perpendicular lies beyond an end,
    // and callers test for that themselves.
    const double t = ((px - ax) * dx + (pz - az) * dz) / len;
    distSq = DistSq(px, pz, ax + t * dx, az + t * dz);
    return t;
}

// Fraction of the trial step at which the edge a-b shrinks to nothing, or kNoEvent.
double CollapseFraction(const WavefrontVertex& a0, const WavefrontVertex& a1,
                        const WavefrontVertex& b0, const WavefrontVertex& b1)
{
    const bool aStatic = DistSq(a0.x, a0.z, a1.x, a1.z) < 1e-10;
    const bool bStatic = DistSq(b0.x, b0.z, b1.x, b1.z) < 1e-10;
    auto onPath = [](const WavefrontVertex& p, const WavefrontVertex& q0,
                     const WavefrontVertex& q1) {
        const double dx = q1.x - q0.x, dz = q1.z - q0.z;
        const double s = ((p.x - q0.x) * dx + (p.z - q0.z) * dz) / (dx * dx + dz * dz);
        // The distance is taken to the nearest point inside the path, so a standing vertex beyond
        // either end does not count as met.
        const double c = std::clamp(s, 0.0, 1.0);
        return DistSq(q0.x + c * dx, q0.z + c * dz, p.x, p.z) < 1e-10 ? s : kNoEvent;
    };
    if (aStatic && !bStatic)
        return onPath(a0, b0, b1);
    if (bStatic && !aStatic)
        return onPath(b0, a0, a1);
    // Both ends lie on the same edge line, which moves parallel to itself, so they reach the
    // crossing of their paths together and the fraction along a's path is enough.
    if (!aStatic && !bStatic) {
        Vec2D pa, pb;
        double ta = 0, tb = 0;
        if (IntersectLines2D({a0.x, a0.z}, {a1.x, a1.z}, {b0.x, b0.z}, {b1.x, b1.z}, true, pa, pb,
                             ta, tb) &&
            DistSq(pa.x, pa.y, pb.x, pb.y) < 1e-10)
            return ta;
    }
    return kNoEvent;
}

// Copies a level and shifts its vertices by d times their velocities. Loop and vertex order stay
// the same, so index i in both levels is the same corner. The height is copied unchanged and the
// caller must set it; the velocities must already be up to date.
void MoveLevel(const RoofLevel& from, RoofLevel& to, double d)
{
    to = from;
    for (RoofLoop& loop : to.loops)
        for (WavefrontVertex& v : loop.vertices) {
            v.x += d * v.vx;
            v.z += d * v.vz;
        }
}

// Removes vertex i; a vertical predecessor takes over the run of the sloped edge that went.
void RemoveVertex(RoofLoop& loop, size_t i)
{
    const size_t n = loop.vertices.size();
    WavefrontVertex& prev = loop.vertices[(i + n - 1) % n];
    if (prev.run < 1e-5)
        prev.run = loop.vertices[i].run;
    // The predecessor's edge now runs on to the vertex after i and keeps its own wall and normal.
    loop.vertices.erase(loop.vertices.begin() + std::ptrdiff_t(i));
}

// Each vertex moves to where its two edges' lines meet once both have moved by their runs;
// parallel edges leave it standing.
void SetVelocities(RoofLoop& loop)
{
    std::vector<WavefrontVertex>& v = loop.vertices;
    const size_t m = v.size();
    for (size_t i = 0; i < m; ++i) {
        const WavefrontVertex& p = v[(i + m - 1) % m];
        const WavefrontVertex& s = v[(i + 1) % m];
        WavefrontVertex& c = v[i];
        // Velocities are per unit of height. With run 1 on both edges, an incoming normal (1, 0)
        // and an outgoing normal (0, -1), the corner moves by (1, -1).
        const Vec2D a0 = {c.x + c.run * c.nx, c.z + c.run * c.nz};
        const Vec2D a1 = {s.x + c.run * c.nx, s.z + c.run * c.nz};
        const Vec2D b0 = {p.x + p.run * p.nx, p.z + p.run * p.nz};
        const Vec2D b1 = {c.x + p.run * p.nx, c.z + p.run * p.nz};
        Vec2D pa, pb;
        double ta = 0, tb = 0;
        if (IntersectLines2D(a0, a1, b0, b1, false, pa, pb, ta, tb)) {
            c.vx = pa.x - c.x;
            c.vz = pa.y - c.z;
        } else {
            c.vx = c.vz = 0.0;
        }
    }
}

bool Finite(float v)
{
    return std::isfinite(v);
}

} // namespace

// The failed flag and the plan extents are not reset here, so a second call on the same builder
// would start from the results of the first.
bool RoofBuilder::Build(const std::vector<Vec2>& footprint, const std::vector<float>& lower,
                        const std::vector<float>& upper, float offset, Mesh* roof, Mesh* ridge,
                        Mesh* underside, Mesh* gutter, Mesh* gableOutside, Mesh* gableInside,
                        float capWidth, const std::vector<uint8_t>& eaves, float overhangIn,
                        float thickness, bool addGutters, float wallHeightIn)
{
    roofMesh = roof;
    ridgeMesh = ridge;
    undersideMesh = underside;
    gutterMesh = gutter;
    gableOutsideMesh = gableOutside;
    gableInsideMesh = gableInside;
    ridgeCapWidth = capWidth;
    eaveFlags = eaves;
    overhang = overhangIn;
    roofThickness = thickness;
    wallHeight = wallHeightIn;
    upperOffset = offset;
    lowerPitches = lower;
    upperPitches = upper;

    const size_t n = footprint.size();
    bool usable = n >= 3 && lower.size() == n && upper.size() == n && Finite(offset) &&
                  Finite(capWidth) && Finite(overhangIn) && Finite(thickness) &&
                  Finite(wallHeightIn) && std::fabs(overhangIn) < kRoofTop;
    // The pitch lists are indexed only while usable holds, which means their sizes already matched
    // n.
    for (size_t i = 0; usable && i < n; ++i)
        usable = Finite(footprint[i].x) && Finite(footprint[i].y) && Finite(lower[i]) &&
                 Finite(upper[i]) && std::fabs(footprint[i].x) < 1e7f &&
                 std::fabs(footprint[i].y) < 1e7f;
    if (!usable) {
        failed = true;
        return false;
    }
    // Walls without a flag count as eaves, and surplus flags are dropped.
    eaveFlags.resize(n, 1);

    if (overhang > 0.0 && overhang < 0.1)
        overhang = 0.1;
    // The pitch change is out of reach, so the upper pitches must not influence the all-gable test
    // below.
    if (upperOffset >= kRoofTop)
        upperPitches = lowerPitches;

    pointX.resize(n);
    pointZ.resize(n);
    minLowerPitch = minUpperPitch = 1e30;
    for (size_t i = 0; i < n; ++i) {
        pointX[i] = footprint[i].x;
        pointZ[i] = footprint[i].y;
        minX = std::min(minX, footprint[i].x);
        minZ = std::min(minZ, footprint[i].y);
        maxX = std::max(maxX, footprint[i].x);
        maxZ = std::max(maxZ, footprint[i].y);
        minLowerPitch = std::min(minLowerPitch, double(lowerPitches[i]));
        minUpperPitch = std::min(minUpperPitch, double(upperPitches[i]));
    }
    // Gables all round leave nothing to close the roof: wall 0 becomes a shed slope.
    if (minLowerPitch >= kNearlyVertical || minUpperPitch >= kNearlyVertical) {
        minLowerPitch = minUpperPitch = kShedPitch;
        lowerPitches[0] = upperPitches[0] = float(kShedPitch);
    }
    eventSteps = 0;
    // Shared by the PropagateTo calls of one build: 4 walls allow 1024 steps in total.
    eventLimit = 64 * n * n;

    levels.clear();
    levels.emplace_back();
    levels[0].height = 0.0;
    RoofLoop base;
    base.vertices.resize(n);
    for (size_t i = 0; i < n; ++i) {
        WavefrontVertex& v = base.vertices[i];
        v.x = pointX[i];
        v.z = pointZ[i];
        v.wall = int32_t(i);
        v.run = RunOf(lowerPitches[i]);
        if (overhang > 0.0)
            v.run = -v.run;
        const size_t j = (i + 1) % n;
        const double dx = pointX[j] - pointX[i], dz = pointZ[j] - pointZ[i];
        const double len = std::sqrt(dx * dx + dz * dz);
        if (len > 0.0) {
            // The direction turned by a quarter: an edge from (0, 0) to (10, 0) gets (0, -1).
            // Positive runs move along this normal, so the footprint's winding must put the
            // interior on that side.
            v.nx = dz / len;
            v.nz = -dx / len;
        }
    }
    levels[0].loops.push_back(std::move(base));

    if (overhang > 0.0) {
        // The depth at which the shallowest slope has travelled the full overhang; steeper walls
        // travel less over the same height.
        PropagateTo(std::tan(minLowerPitch) * overhang);
        // The outward levels were grown with rising heights. Reversing them and negating the
        // heights puts the lowest first and the footprint last, and the slab pairs survive because
        // their number is even once anything has grown. The runs turn positive again for the
        // upward growth.
        std::reverse(levels.begin(), levels.end());
        for (RoofLevel& level : levels) {
            level.height = -level.height;
            for (RoofLoop& loop : level.loops)
                for (WavefrontVertex& v : loop.vertices)
                    v.run = RunOf(lowerPitches[size_t(v.wall)]);
        }
    }
    // Only now, after the eaves are grown, is the minimum applied: from here on the value serves
    // as the width of the strips past the gables.
    overhang = std::max(overhang, 0.5);
    PropagateTo(upperOffset);
    if (!failed && !levels.empty() && upperOffset < kRoofTop) {
        // The change of pitch repeats the outline at the same height with new runs, as the bottom
        // of the next slab. PropagateTo cleans it, which also refreshes the velocities.
        RoofLevel switched = levels.back();
        for (RoofLoop& loop : switched.loops)
            for (WavefrontVertex& v : loop.vertices)
                v.run = RunOf(upperPitches[size_t(v.wall)]);
        levels.push_back(std::move(switched));
        PropagateTo(kRoofTop);
    }
    // A closed roof ends because its outline vanished below kRoofTop; reaching that height means
    // it never closed.
    if (failed || levels.size() < 2 || levels.back().height >= kRoofTop) {
        failed = true;
        return false;
    }
    BuildFaces();
    if (failed)
        return false;
    // Meshes are first written here, after the last check that can return false.
    MeshTopSurfaces();
    if (ridgeCapWidth > 0.0f && ridgeMesh)
        RidgeCapBuilder(*this, *ridgeMesh, ridgeCapWidth).Build();
    if (addGutters && gutterMesh)
        GutterBuilder(*this, *gutterMesh).Build(levels.front().height);
    BuildUndersideAndEdges();
    return true;
}

// Works in steps: clean the last level, try the whole remaining distance, shorten it to the
// earliest event, then append the moved level. Returns without failing when the target is reached
// or the outline has vanished.
void RoofBuilder::PropagateTo(double target)
{
    if (failed || levels.empty()) {
        failed = true;
        return;
    }
    double h = levels.back().height;
    while (h < target - 1e-5) {
        // An even count means the last level is a slab's top. Its copy becomes the next bottom, so
        // cleaning changes the copy and leaves the top matching its own bottom.
        if (levels.size() % 2 == 0)
            levels.push_back(levels.back());
        if (!CleanLevel(levels.back())) {
            failed = true;
            return;
        }
        // The copy collapsed completely, so the roof is closed and the top below it stays as the
        // last level.
        if (levels.back().loops.empty()) {
            levels.pop_back();
            return;
        }
        if (++eventSteps > eventLimit) {
            failed = true;
            return;
        }
        const double d = std::min(kRoofTop, target - h);
        // Vertices move in straight lines at constant speed between events, so one trial at full
        // distance is enough to find the fractions.
        RoofLevel trial;
        MoveLevel(levels.back(), trial, d);
        trial.height = h + d;
        double step = d;
        const RoofLevel& now = levels.back();
        for (size_t l = 0; l < now.loops.size(); ++l) {
            const std::vector<WavefrontVertex>& a = now.loops[l].vertices;
            const std::vector<WavefrontVertex>& b = trial.loops[l].vertices;
            const size_t m = a.size();
            for (size_t i = 0; i < m; ++i) {
                const size_t j = (i + 1) % m;
                const double t = CollapseFraction(a[i], b[i], a[j], b[j]);
                // With 100 left to climb and an edge collapsing at fraction 0.3, the step becomes
                // 30.
                if (t < kNoEvent)
                    step = std::min(step, t * ((h + d) - h));
            }
            for (size_t c = 0; c < m; ++c) {
                // Starting at 1 and stopping before m - 1 leaves out the two edges that end at
                // vertex c, which touch it all the time.
                for (size_t s = 1; s + 1 < m; ++s) {
                    const size_t k = (c + s) % m, k1 = (k + 1) % m;
                    const double t = MovingPointHitsSegment(
                        {a[c].x, a[c].z}, {b[c].x, b[c].z}, {a[k].x, a[k].z}, {a[k1].x, a[k1].z},
                        {b[k].x, b[k].z}, {b[k1].x, b[k1].z});
                    if (t < kNoEvent)
                        step = std::min(step, t * d);
                }
            }
        }
        // Progress this small would repeat the same event; the negated test also rejects NaN.
        if (!(step >= 1e-5)) {
            failed = true;
            return;
        }
        RoofLevel moved;
        MoveLevel(levels.back(), moved, step);
        h += step;
        moved.height = h;
        levels.push_back(std::move(moved));
        if (h >= kRoofTop) {
            failed = true;
            return;
        }
    }
}

// Repairs one outline until a pass finds nothing to change: drops short edges, loops with under
// three vertices and straight corners, then splits loops that touch themselves. The level may end
// up empty, which is still success.
bool RoofBuilder::CleanLevel(RoofLevel& level)
{
    size_t vertexCount = 0;
    for (const RoofLoop& loop : level.loops)
        vertexCount += loop.vertices.size();
    // Every pass but the last removes a vertex or splits a loop, which cannot go on for long.
    const size_t passLimit = 8 * vertexCount + 64;
    for (size_t pass = 0; pass < passLimit; ++pass) {
        // Recomputed on every pass, so the velocities belong to the final outline when the
        // unchanged pass returns true.
        for (RoofLoop& loop : level.loops)
            SetVelocities(loop);

        bool changed = false;
        for (size_t l = 0; l < level.loops.size() && !changed; ++l) {
            RoofLoop& loop = level.loops[l];
            const size_t m = loop.vertices.size();
            for (size_t i = 0; i < m && m >= 3; ++i) {
                const WavefrontVertex& a = loop.vertices[i];
                const WavefrontVertex& b = loop.vertices[(i + 1) % m];
                if (std::fabs(a.x - b.x) < 1e-4 && std::fabs(a.z - b.z) < 1e-4) {
                    // Vertex i owns the short edge, so that edge goes and the next vertex keeps
                    // its own.
                    RemoveVertex(loop, i);
                    changed = true;
                    break;
                }
            }
            if (loop.vertices.size() < 3) {
                level.loops.erase(level.loops.begin() + std::ptrdiff_t(l));
                changed = true;
            }
        }
        if (changed)
            continue;

        for (RoofLoop& loop : level.loops) {
            std::vector<WavefrontVertex>& v = loop.vertices;
            const size_t m = v.size();
            for (size_t i = 0; i < m; ++i) {
                const WavefrontVertex& p = v[(i + m - 1) % m];
                const WavefrontVertex& s = v[(i + 1) % m];
                double distSq = 0;
                bool straight = false;
                // The neighbours coincide, so there is no segment to project on. A spike standing
                // out from them is left for the split below, which cuts it into a two-vertex loop
                // that the next pass drops.
                if (DistSq(p.x, p.z, s.x, s.z) == 0.0) {
                    straight = DistSq(v[i].x, v[i].z, p.x, p.z) < 1e-8;
                } else {
                    const double t = ProjectOnSegment(v[i].x, v[i].z, p.x, p.z, s.x, s.z, distSq);
                    straight = t >= 0.0 && t <= 1.0 && distSq < 1e-8;
                }
                if (straight) {
                    RemoveVertex(loop, i);
                    changed = true;
                    break;
                }
            }
            if (changed)
                break;
        }
        if (changed)
            continue;

        for (size_t l = 0; l < level.loops.size() && !changed; ++l) {
            std::vector<WavefrontVertex>& v = level.loops[l].vertices;
            const size_t m = v.size();
            for (size_t i = 0; i < m && !changed; ++i)
                for (size_t j = i + 1; j < m; ++j)
                    if (std::fabs(v[i].x - v[j].x) < 1e-4 && std::fabs(v[i].z - v[j].z) < 1e-4) {
                        RoofLoop split;
                        // With six vertices, i = 1 and j = 4, this loop keeps 1, 2, 3 and the new
                        // one gets 4, 5, 0, each with one copy of the shared point.
                        split.vertices.assign(v.begin() + std::ptrdiff_t(j), v.end());
                        split.vertices.insert(split.vertices.end(), v.begin(),
                                              v.begin() + std::ptrdiff_t(i));
                        v.erase(v.begin() + std::ptrdiff_t(j), v.end());
                        v.erase(v.begin(), v.begin() + std::ptrdiff_t(i));
                        // May reallocate the loops and leave v dangling, so the searches stop
                        // right after it.
                        level.loops.push_back(std::move(split));
                        changed = true;
                        break;
                    }
            if (changed)
                break;
            for (size_t i = 0; i < m && !changed; ++i) {
                for (size_t s = 1; s + 1 < m; ++s) {
                    const size_t k = (i + s) % m, k1 = (k + 1) % m;
                    if (k1 == i)
                        continue;
                    double distSq = 0;
                    const double t =
                        ProjectOnSegment(v[i].x, v[i].z, v[k].x, v[k].z, v[k1].x, v[k1].z, distSq);
                    if (!(t >= 0.0 && t <= 1.0 && distSq < 1e-8))
                        continue;
                    // Vertex i lies on edge k, so that edge is cut in two. Both halves keep its
                    // wall, run and normal: one still starts at k and ends at i, the other starts
                    // at this copy.
                    WavefrontVertex touch = v[k];
                    touch.x = v[k].x + t * (v[k1].x - v[k].x);
                    touch.z = v[k].z + t * (v[k1].z - v[k].z);
                    RoofLoop kept, split;
                    for (size_t q = i;; q = (q + 1) % m) {
                        kept.vertices.push_back(v[q]);
                        if (q == k)
                            break;
                    }
                    split.vertices.push_back(touch);
                    for (size_t q = k1; q != i; q = (q + 1) % m)
                        split.vertices.push_back(v[q]);
                    level.loops[l] = std::move(kept);
                    level.loops.push_back(std::move(split));
                    changed = true;
                    break;
                }
            }
        }
        if (!changed)
            return true;
    }
    // The outline did not settle within the limit; the caller marks the roof as failed.
    return false;
}
