/*
 * Grows bands inward from the lower edges of a roof and returns them as quads lying on the edges'
 * planes. Edges are chained into plan polylines whose vertices each carry a velocity, a remaining
 * limit and the normal and plane of the edge leaving them. Run then alternates two phases: repair
 * the current level, then move a copy of it to the next event, which bisection finds. Levels
 * therefore pile up in pairs, before and after a move, and quads are built from the two halves of
 * each pair. Movement happens in x and z alone; heights are read back from the planes when the
 * quads are made.
 */
#include "shape/kernels/RoofOffset.h"

#include "core/Log.h"
#include "core/PolylineEdit.h"
#include "core/Vec3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any roof (inches); larger values only come from damaged input, and the offset
// loses the precision its 1e-5 steps need long before.
constexpr double kLargestRoofValue = 1e8;

bool Usable(double v)
{
    return std::isfinite(v) && std::fabs(v) <= kLargestRoofValue;
}

// Checks just what the offset computes with: the vertices, and the plane of each edge. An infinite
// limit is refused too, so "no limit" has to be passed as a large finite number.
bool UsableOutline(const std::vector<OffsetPolyline>& polylines, const std::vector<RoofEdge>& edges)
{
    for (const OffsetPolyline& p : polylines) {
        for (const OffsetVertex& v : p.vertices) {
            if (!Usable(v.x) || !Usable(v.z) || !Usable(v.vx) || !Usable(v.vz) || !Usable(v.nx) ||
                !Usable(v.nz) || !Usable(v.limit))
                return false;
        }
    }
    for (const RoofEdge& e : edges) {
        if (!Usable(e.nx) || !Usable(e.ny) || !Usable(e.nz) || !Usable(e.d))
            return false;
    }
    return true;
}

// A vector of length 1e-5 or less is left as it is, so a zero vector stays zero instead of
// becoming NaN.
void NormalizePlan(double& x, double& z)
{
    const double len = std::sqrt(x * x + z * z);
    if (len > 1e-5) {
        x /= len;
        z /= len;
    }
}

bool Within(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// Compares axis by axis, so with a tolerance of 0.1 two points may be up to about 0.17 apart and
// still match.
bool PointsNear(double ax, double ay, double az, double bx, double by, double bz, double tolerance)
{
    return Within(ax, bx, tolerance) && Within(ay, by, tolerance) && Within(az, bz, tolerance);
}

// The normal is the edge direction turned to (-dz, dx): an edge running along +x gets (0, 1) and
// moves toward +z. The winding of the input edges thus decides which side is inward.
OffsetVertex MakeOffsetVertex(const RoofEdge& e, double x, double z, double vx, double vz)
{
    OffsetVertex v{x, z, vx, vz, -(e.endZ - e.startZ), e.endX - e.startX, e.planeIndex, e.limit};
    NormalizePlan(v.vx, v.vz);
    NormalizePlan(v.nx, v.nz);
    return v;
}

// Turns n chained edges into n + 1 vertices; the chain must not be empty. The last vertex has no
// edge leaving it and repeats the normal, plane and limit of the last edge. Directions set here
// matter for the two ends, since UpdateVelocities recomputes the inner vertices.
OffsetPolyline PolylineOfChain(const std::vector<RoofEdge>& chain)
{
    OffsetPolyline p;
    for (const RoofEdge& e : chain)
        p.vertices.push_back(MakeOffsetVertex(e, e.startX, e.startZ, e.startDirX, e.startDirZ));
    const RoofEdge& last = chain.back();
    p.vertices.push_back(MakeOffsetVertex(last, last.endX, last.endZ, last.endDirX, last.endDirZ));
    OffsetVertex& first = p.vertices.front();
    OffsetVertex& end = p.vertices.back();
    // With a limit under 1 the ends run straight along their edge normals and the given directions
    // are ignored.
    if (first.limit < 1.0) {
        first.vx = first.nx;
        first.vz = first.nz;
        end.vx = end.nx;
        end.vz = end.nz;
    } else {
        for (OffsetVertex* v : {&first, &end}) {
            // Scales the end's direction so that its part along the normal is 1 and the edge
            // advances at unit speed. A direction at 45 degrees has a dot product of 0.707 and
            // gets speed 1.414; the floor of 0.5 caps the speed at 2.
            const double s = std::max(v->vx * v->nx + v->vz * v->nz, 0.5);
            v->vx /= s;
            v->vz /= s;
        }
    }
    return p;
}

double PolylineEdgeLength(double ax, double az, double bx, double bz)
{
    return std::sqrt((bx - ax) * (bx - ax) + (bz - az) * (bz - az));
}

// Narrower than this (inches), what is left of an outline has no area.
constexpr double kFlatWidth = 0.01;

// An outline that has closed up to its ridges (a closed chain whose area is gone, or a chain
// lying on one line with edges running both ways along it) bounds nothing further: moving its
// edges on would sweep them back over the bands already made.
bool ClosedUp(const OffsetPolyline& polyline)
{
    const std::vector<OffsetVertex>& v = polyline.vertices;
    if (v.size() < 3)
        return false;
    double twiceArea = 0.0, length = 0.0;
    for (size_t k = 0; k + 1 < v.size(); ++k) {
        twiceArea +=
            (v[k].x - v[0].x) * (v[k + 1].z - v[0].z) - (v[k + 1].x - v[0].x) * (v[k].z - v[0].z);
        length += PolylineEdgeLength(v[k].x, v[k].z, v[k + 1].x, v[k + 1].z);
    }
    const bool closes =
        Within(v.front().x, v.back().x, 0.1) && Within(v.front().z, v.back().z, 0.1);
    // For a thin strip of width w and length L, twice the area is 2wL and the outline about 2L
    // long, so the test amounts to w <= 0.01. A strip 100 by 0.005 gives 1 against a bound of
    // about 2 and counts as closed up.
    if (closes && std::fabs(twiceArea) <= kFlatWidth * length)
        return true;
    // The line through the first vertex and the one farthest from it.
    double dx = 0.0, dz = 0.0, far = 0.0;
    for (const OffsetVertex& p : v) {
        const double ex = p.x - v[0].x, ez = p.z - v[0].z, d = ex * ex + ez * ez;
        if (d > far) {
            far = d;
            dx = ex;
            dz = ez;
        }
    }
    const double span = std::sqrt(far);
    // All vertices lie practically on the first one, and there is no direction to divide by span
    // for.
    if (span <= kFlatWidth)
        return true;
    dx /= span;
    dz /= span;
    bool forward = false, backward = false;
    for (size_t k = 0; k < v.size(); ++k) {
        // Distance of the vertex from the line; a single vertex off it means the chain still
        // bounds something.
        if (std::fabs((v[k].x - v[0].x) * dz - (v[k].z - v[0].z) * dx) > kFlatWidth)
            return false;
        if (k + 1 < v.size()) {
            const double along = (v[k + 1].x - v[k].x) * dx + (v[k + 1].z - v[k].z) * dz;
            forward |= along > kFlatWidth;
            backward |= along < -kFlatWidth;
        }
    }
    // A straight chain running one way is still a valid eave and goes on. Vertices at 0, 10 and 4
    // along the line double back (+10, then -6) and count as closed up.
    return forward && backward;
}

} // namespace

int AddRoofEdge(std::vector<RoofEdge>& edges, const RoofEdge& edge)
{
    edges.push_back(edge);
    return int(edges.size()) - 1;
}

// Edge a keeps its start, limit and plane index and takes over the end point and end direction of
// b. Planes and meeting directions must agree as well, because the merged edge has a single plane
// and no vertex left at the joint.
void MergeCollinearRoofEdges(std::vector<RoofEdge>& chain)
{
    size_t i = 0;
    while (i + 1 < chain.size()) {
        RoofEdge& a = chain[i];
        const RoofEdge& b = chain[i + 1];
        const bool merge =
            a.faceId == b.faceId && Within(a.nx, b.nx, 0.001) && Within(a.ny, b.ny, 0.001) &&
            Within(a.nz, b.nz, 0.001) && Within(a.d, b.d, 0.001) &&
            PointsNear(a.endDirX, a.endDirY, a.endDirZ, b.startDirX, b.startDirY, b.startDirZ,
                       1e-5) &&
            PointNearSegment({a.startX, a.startY, a.startZ}, {b.startX, b.startY, b.startZ},
                             {b.endX, b.endY, b.endZ}, 0.001);
        if (!merge) {
            ++i;
            continue;
        }
        // i stays put after a merge, so the lengthened edge is compared with its new neighbour and
        // a whole run folds into one edge. b refers into the chain and must be read before the
        // erase.
        a.endX = b.endX;
        a.endY = b.endY;
        a.endZ = b.endZ;
        a.endDirX = b.endDirX;
        a.endDirY = b.endDirY;
        a.endDirZ = b.endDirZ;
        chain.erase(chain.begin() + std::ptrdiff_t(i) + 1);
    }
}

// Grows one chain at a time from the first edge left, at either end, and appends to out. A closed
// loop keeps both ends: four edges around a rectangle give five vertices, the last on top of the
// first.
void BuildOffsetPolylines(const std::vector<RoofEdge>& edges, std::vector<OffsetPolyline>& out)
{
    std::vector<RoofEdge> remaining = edges;
    while (!remaining.empty()) {
        std::vector<RoofEdge> chain{remaining.front()};
        remaining.erase(remaining.begin());
        const double limit = chain.front().limit;
        bool taken = true;
        while (taken) {
            taken = false;
            for (size_t k = 0; k < remaining.size(); ++k) {
                const RoofEdge& e = remaining[k];
                // Compared with the limit of the chain's first edge rather than its neighbour's,
                // so small differences cannot add up along the chain.
                if (!Within(e.limit, limit, 1e-5))
                    continue;
                const RoofEdge& head = chain.front();
                const RoofEdge& tail = chain.back();
                if (PointsNear(e.startX, e.startY, e.startZ, tail.endX, tail.endY, tail.endZ,
                               0.1)) {
                    chain.push_back(e);
                } else if (PointsNear(e.endX, e.endY, e.endZ, head.startX, head.startY, head.startZ,
                                      0.1)) {
                    chain.insert(chain.begin(), e);
                } else {
                    continue;
                }
                // The scan starts over after each edge taken: an edge passed over earlier may fit
                // the new end, and head and tail may no longer be valid references.
                remaining.erase(remaining.begin() + std::ptrdiff_t(k));
                taken = true;
                break;
            }
        }
        // Merging has to come before the conversion, which would otherwise give each joint its own
        // vertex.
        MergeCollinearRoofEdges(chain);
        out.push_back(PolylineOfChain(chain));
    }
}

// Returns false and leaves height untouched for an index out of range or a nearly vertical plane.
bool RoofOffset::PlaneHeight(int planeIndex, double x, double z, double& height) const
{
    if (planeIndex < 0 || size_t(planeIndex) >= m_edges.size())
        return false;
    const RoofEdge& e = m_edges[size_t(planeIndex)];
    if (std::fabs(e.ny) < 1e-9)
        return false;
    // Meets the plane with a vertical line from y = 3600 to y = -3600. t is not clamped, so
    // heights beyond that range come out right as well: the result equals -(d + nx * x + nz * z) /
    // ny.
    const double t = (-e.d - (e.nx * x + e.ny * 3600.0 + e.nz * z)) / (-7200.0 * e.ny);
    height = 3600.0 - 7200.0 * t;
    return true;
}

double RoofOffset::CornerHeight(const OffsetPolyline& polyline, int j, int planeIndex, double x,
                                double z) const
{
    double h = 0.0;
    if (PlaneHeight(planeIndex, x, z, h))
        return h;
    // The edges next to the vertex first, then further along the polyline either way.
    const int count = int(polyline.vertices.size());
    // For j = 2 the order is 1, 2, 0, 3 and so on: the edge arriving at the vertex, the one
    // leaving it, then outward. Going up to count reaches both ends from any j.
    for (int d = 0; d < count; ++d)
        for (int k : {j - 1 - d, j + d})
            if (k >= 0 && k < count &&
                PlaneHeight(polyline.vertices[size_t(k)].planeIndex, x, z, h))
                return h;
    return 0.0;
}

// Heights of vertex k + 1 on the planes of its two edges, at the position given.
bool RoofOffset::HeightsDisagree(const OffsetPolyline& polyline, int k, double x, double z) const
{
    double h1 = 0.0, h2 = 0.0;
    // A vertical plane has no height to compare: the vertex counts as agreeing.
    if (!PlaneHeight(polyline.vertices[size_t(k)].planeIndex, x, z, h1) ||
        !PlaneHeight(polyline.vertices[size_t(k) + 1].planeIndex, x, z, h2))
        return false;
    return std::fabs(h1 - h2) >= 0.1;
}

// Sets the velocity of the inner vertices from the edges on either side. The two ends are left
// alone: they keep the velocity they were given at the start or inherited when an end edge was
// removed.
void RoofOffset::UpdateVelocities(OffsetPolyline& polyline) const
{
    std::vector<OffsetVertex>& v = polyline.vertices;
    for (size_t k = 1; k + 1 < v.size(); ++k) {
        const double ax = v[k - 1].nx, az = v[k - 1].nz, bx = v[k].nx, bz = v[k].nz;
        double vx, vz;
        // Parallel edges: on one plane, or with an unknown plane, the vertex goes straight along
        // the normal.
        if (Within(ax, bx, 1e-5) && Within(az, bz, 1e-5)) {
            const int i1 = v[k - 1].planeIndex, i2 = v[k].planeIndex;
            const bool valid =
                i1 >= 0 && size_t(i1) < m_edges.size() && i2 >= 0 && size_t(i2) < m_edges.size();
            const RoofEdge* p1 = valid ? &m_edges[size_t(i1)] : nullptr;
            const RoofEdge* p2 = valid ? &m_edges[size_t(i2)] : nullptr;
            if (!valid || (Within(p1->nx, p2->nx, 1e-5) && Within(p1->ny, p2->ny, 1e-5) &&
                           Within(p1->nz, p2->nz, 1e-5))) {
                vx = bx;
                vz = bz;
            } else {
                // Collinear edges on different planes: the plan direction of the line where the
                // planes meet.
                vx = p2->ny * p1->nz - p1->ny * p2->nz;
                vz = p2->nx * p1->ny - p1->nx * p2->ny;
                NormalizePlan(vx, vz);
                // The direction along the meeting line can come out with either sign; it is turned
                // to the side the edge moves to.
                if (vx * bx + vz * bz < 0.0) {
                    vx = -vx;
                    vz = -vz;
                }
            }
        } else {
            // The bisector of the two normals. Exactly opposite normals add up to zero, which
            // leaves the vertex standing still.
            vx = ax + bx;
            vz = az + bz;
            NormalizePlan(vx, vz);
        }
        // The edge moves at unit speed; a sharp corner at most twice as fast.
        const double s = std::max(vx * bx + vz * bz, 0.5);
        v[k].vx = vx / s;
        v[k].vz = vz / s;
    }
}

// Tells whether moving the level by x would reach or pass an event: an edge vanishing or turning
// over, a limit used up, or two neighbouring planes parting in height at their shared vertex. The
// level itself is not changed, so Run can probe many distances.
bool RoofOffset::StepHitsEvent(const OffsetLevel& level, double x) const
{
    for (const OffsetPolyline& p : level.polylines) {
        const std::vector<OffsetVertex>& v = p.vertices;
        const size_t count = v.size();
        for (size_t k = 0; k + 1 < count; ++k) {
            const double t = std::min(x, v[k].limit);
            const double ax = v[k].x + v[k].vx * t, az = v[k].z + v[k].vz * t;
            const double bx = v[k + 1].x + v[k + 1].vx * t, bz = v[k + 1].z + v[k + 1].vz * t;
            if (PolylineEdgeLength(v[k].x, v[k].z, v[k + 1].x, v[k + 1].z) < 1e-5 ||
                PolylineEdgeLength(ax, az, bx, bz) < 1e-5)
                return true;
            double nx = -(bz - az), nz = bx - ax;
            NormalizePlan(nx, nz);
            // A long step can carry an edge past zero length and out the other side, where the
            // length test sees nothing; its reversed normal gives it away.
            if (nx * v[k].nx + nz * v[k].nz < 0.0)
                return true;
        }
        for (size_t k = 0; k + 1 < count; ++k)
            if (x >= v[k].limit)
                return true;
        for (size_t k = 0; k + 2 < count; ++k) {
            const double t = std::min(x, v[k].limit);
            if (HeightsDisagree(p, int(k), v[k + 1].x + v[k + 1].vx * t,
                                v[k + 1].z + v[k + 1].vz * t))
                return true;
        }
    }
    return false;
}

// Drops the whole polyline as soon as one inner vertex has planes 0.1 or more apart, since its
// bands would no longer meet there.
bool RoofOffset::RemoveMismatchedPolylines(OffsetLevel& level) const
{
    const size_t before = level.polylines.size();
    std::erase_if(level.polylines, [this](const OffsetPolyline& p) {
        for (size_t k = 0; k + 2 < p.vertices.size(); ++k)
            if (HeightsDisagree(p, int(k), p.vertices[k + 1].x, p.vertices[k + 1].z))
                return true;
        return false;
    });
    return level.polylines.size() != before;
}

// Edge k runs from vertex k to k + 1 and owns the data stored in vertex k, so removing an inner
// edge means erasing vertex k; the edge before it then ends at the old k + 1. May leave a single
// vertex, which RepairLevel clears away.
bool RemoveCollapsedEdges(OffsetPolyline& polyline)
{
    std::vector<OffsetVertex>& v = polyline.vertices;
    bool removed = false;
    for (size_t k = 0; k + 1 < v.size();) {
        const double dx = v[k + 1].x - v[k].x, dz = v[k + 1].z - v[k].z;
        const bool turned = -dz * v[k].nx + dx * v[k].nz < 0.0;
        const bool shrunk = std::fabs(dx) <= 0.1 && std::fabs(dz) <= 0.1;
        if (!turned && !shrunk) {
            ++k;
            continue;
        }
        removed = true;
        // The vertex that becomes the new end takes the velocity of the old one, because
        // UpdateVelocities does not compute ends.
        if (k == 0) {
            v[1].vx = v[0].vx;
            v[1].vz = v[0].vz;
            v.erase(v.begin());
        } else if (k + 2 == v.size()) {
            v[k].vx = v[k + 1].vx;
            v[k].vz = v[k + 1].vz;
            v.pop_back();
        } else {
            v.erase(v.begin() + std::ptrdiff_t(k));
        }
        k = 0; // the polyline is checked again from its start
    }
    return removed;
}

// Takes out the edge whose starting vertex has no limit left. An end edge is cut off as in
// RemoveCollapsedEdges; an inner one splits the polyline.
bool SplitAtExhaustedVertices(OffsetLevel& level)
{
    for (size_t i = 0; i < level.polylines.size(); ++i) {
        std::vector<OffsetVertex>& v = level.polylines[i].vertices;
        for (size_t j = 0; j + 1 < v.size(); ++j) {
            if (v[j].limit > 1e-5)
                continue;
            if (j == 0) {
                v[1].vx = v[0].vx;
                v[1].vz = v[0].vz;
                v.erase(v.begin());
            } else if (j + 2 == v.size()) {
                v[j].vx = v[j + 1].vx;
                v[j].vz = v[j + 1].vz;
                v.pop_back();
            } else {
                // With five vertices and j = 2 the head keeps 0 to 2 and the tail gets 3 and 4, so
                // the edge from 2 to 3 is gone. Vertex j is now the head's last vertex, which the
                // loop does not test, so it is not found again.
                OffsetPolyline tail;
                tail.vertices.assign(v.begin() + std::ptrdiff_t(j) + 1, v.end());
                v.resize(j + 1);
                level.polylines.push_back(std::move(tail));
            }
            // Stops after one change, as push_back may have moved the polylines that v refers
            // into; RepairLevel calls again until nothing is found.
            return true;
        }
    }
    return false;
}

void AdvanceLevel(OffsetLevel& level, double step)
{
    for (OffsetPolyline& p : level.polylines)
        for (OffsetVertex& v : p.vertices) {
            // Each vertex stops at its own limit, so one with a smaller limit stays behind while
            // the others go on.
            const double h = std::min(step, v.limit);
            v.x += v.vx * h;
            v.z += v.vz * h;
            v.limit -= h;
        }
}

// Repeats all repairs until a full pass changes nothing, because each removal gives its neighbours
// new velocities and may expose another collapse. The closing pass has just recomputed the
// velocities, so they fit the final shape. It ends because each change takes away at least an edge
// or a polyline.
bool RoofOffset::RepairLevel(OffsetLevel& level) const
{
    bool any = false;
    for (bool changed = true; changed;) {
        changed = false;
        for (OffsetPolyline& p : level.polylines)
            UpdateVelocities(p);
        for (OffsetPolyline& p : level.polylines)
            changed |= RemoveCollapsedEdges(p);
        const size_t before = level.polylines.size();
        std::erase_if(level.polylines,
                      [](const OffsetPolyline& p) { return p.vertices.size() < 2; });
        changed |= level.polylines.size() != before;
        changed |= SplitAtExhaustedVertices(level);
        changed |= RemoveMismatchedPolylines(level);
        changed |= std::erase_if(level.polylines, ClosedUp) > 0;
        any |= changed;
    }
    return any;
}

// On return out holds the bands made so far, even when the offset stalled or ran out of polylines
// early. stalled is not reset here: an object that has stalled before adds no quads on a further
// call.
void RoofOffset::Run(std::vector<OffsetPolyline>& polylines, std::vector<RoofQuad>& out)
{
    std::vector<OffsetLevel> levels(1);
    levels[0].polylines.swap(polylines);
    polylines.clear();
    if (!UsableOutline(levels[0].polylines, m_edges)) {
        Log("Roof offset refused: a position, direction or limit is not a number or lies beyond "
            "%g inches",
            kLargestRoofValue);
        return;
    }
    size_t vertexCount = 0;
    for (const OffsetPolyline& p : levels[0].polylines)
        vertexCount += p.vertices.size();
    // Every step ends at an event that removes or cuts at least one edge, so the steps stay
    // a small multiple of the vertices; past that the level is stuck and counts as stalled.
    const size_t maxSteps = 16 * vertexCount + 64;
    size_t steps = 0;
    double largest = 0.0;
    for (const OffsetPolyline& p : levels[0].polylines)
        for (size_t k = 0; k + 1 < p.vertices.size(); ++k)
            largest = std::max(largest, p.vertices[k].limit);
    if (largest < 1e-5)
        return;
    // reached is a sum of rounded steps and may end a hair short of largest.
    const double finish = largest - 1e-5;
    double reached = 0.0;
    for (;;) {
        // Repairs work on a copy of the moved level, since the pair just finished must keep
        // matching vertex for vertex. Even indices hold repaired levels, odd ones moved levels.
        if (levels.size() >= 2) {
            levels.push_back(levels.back());
            levels.back().offset = reached;
        }
        OffsetLevel& level = levels.back();
        RepairLevel(level);
        if (stalled || level.polylines.empty())
            break;
        // Tries the whole remaining distance first and searches for an event if something happens
        // on the way.
        double step = largest - reached;
        if (StepHitsEvent(level, step)) {
            // hi is known to hit an event, while lo is 0 or a distance that hit none. With 12 left
            // and an edge vanishing at 5, the midpoints 6, 3, 4.5 and 5.25 close in on 5.
            double lo = 0.0, hi = step;
            // Far from 0 the doubles are coarser than 1e-5: stop when the midpoint no longer
            // lies strictly between the bounds.
            while (hi - lo > 1e-5) {
                const double mid = (lo + hi) * 0.5;
                if (!(mid > lo && mid < hi))
                    break;
                (StepHitsEvent(level, mid) ? hi : lo) = mid;
            }
            // Takes the upper bound, so that the event has happened by the time the next repair
            // looks for it.
            step = hi;
        }
        if (++steps > maxSteps) {
            Log("Roof offset stopped after %zu steps without reaching its limit", maxSteps);
            stalled = true;
            break;
        }
        // An event still sits at distance zero after the repair, and going on would make no
        // progress.
        if (step < 1e-5) {
            stalled = true;
            break;
        }
        reached += step;
        // A copy with the same polylines and vertices, which lets EmitQuads pair the two levels by
        // index.
        OffsetLevel moved = level;
        moved.offset = reached;
        AdvanceLevel(moved, step);
        levels.push_back(std::move(moved));
        if (reached >= finish) {
            EmitQuads(levels, out);
            return;
        }
    }
    // The last level was repaired but never moved.
    levels.pop_back();
    // If the very first level could not move, the list is now empty and no quads are added.
    EmitQuads(levels, out);
}

// Steps by two: 0 with 1, 2 with 3. The change from 1 to 2 is a repair, which sweeps no area.
void RoofOffset::EmitQuads(const std::vector<OffsetLevel>& levels, std::vector<RoofQuad>& out) const
{
    for (size_t l = 0; l + 1 < levels.size(); l += 2) {
        const OffsetLevel& before = levels[l];
        const OffsetLevel& after = levels[l + 1];
        for (size_t i = 0; i < before.polylines.size() && i < after.polylines.size(); ++i) {
            const OffsetPolyline& p0 = before.polylines[i];
            const OffsetPolyline& p1 = after.polylines[i];
            for (size_t k = 0; k + 1 < p0.vertices.size() && k + 1 < p1.vertices.size(); ++k) {
                const int plane = p0.vertices[k].planeIndex;
                // The corners go around the band: along the moved edge from start to end, then
                // back along the edge before the move.
                const OffsetVertex* corners[4] = {&p1.vertices[k], &p1.vertices[k + 1],
                                                  &p0.vertices[k + 1], &p0.vertices[k]};
                const int cornerVertex[4] = {int(k), int(k) + 1, int(k) + 1, int(k)};
                RoofQuad q;
                for (int c = 0; c < 4; ++c) {
                    // The polyline a corner came from supplies the substitute planes when the
                    // band's own plane is vertical.
                    const OffsetPolyline& owner = c < 2 ? p1 : p0;
                    q.corners[c][0] = corners[c]->x;
                    q.corners[c][1] =
                        CornerHeight(owner, cornerVertex[c], plane, corners[c]->x, corners[c]->z);
                    q.corners[c][2] = corners[c]->z;
                }
                q.faceId = plane >= 0 && size_t(plane) < m_edges.size()
                               ? m_edges[size_t(plane)].faceId
                               : 0;
                out.push_back(q);
            }
        }
    }
}

// The same list serves as the source of the chains and as the plane table, so each planeIndex must
// be an index into edges. RoofOffset holds a reference to it, and the stalled flag ends with the
// local object.
void RoofEdgeStrips(const std::vector<RoofEdge>& edges, std::vector<RoofQuad>& out)
{
    std::vector<OffsetPolyline> polylines;
    BuildOffsetPolylines(edges, polylines);
    RoofOffset strips(edges);
    strips.Run(polylines, out);
}
