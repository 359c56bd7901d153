#include "shape/BooleanShapes2D.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "shape/ClipNode.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kRingSamplesPerSpan = 80;
constexpr float kIntersectEpsilon = 1e-5f;
// Beyond this (and for NaN) a coordinate is no place in a plan: the edge products would lose
// all precision or overflow.
constexpr float kLargestCoordinate = 1e7f;
// Pieces of edge shorter than this beside a crossing are merged away...
constexpr float kShortPiece = 0.2f;
// ...when the point merged lies this near the line its neighbours then join: a crossing 0.15
// from a corner at the end of a long side would otherwise cut a sliver off the area...
constexpr float kMergeDeviation = 0.01f;
// ...and the sliver between that line and the point is this small: where outlines cross at a
// shallow angle, the neighbour on the far side of the merged point lies a long way off, and a
// point 0.009 off the line across a 28-inch stretch carries 0.13 square inches with it.
constexpr double kMergeArea = 1e-4;
// Edges whose directions differ by less than about 1e-5 radians are parallel.
constexpr double kParallelSinSq = 1e-10;
// Control points nearer than this in the plan are one vertex of a ring.
constexpr float kRepeatSq = 1e-10f;

// Rings of one polygon in order: the head ring, then its chain of child rings.
std::vector<ClipNode*> RingsOfPolygon(ClipNode* polygon)
{
    std::vector<ClipNode*> rings;
    for (ClipNode* r = polygon; r; r = r->child)
        rings.push_back(r);
    return rings;
}

// Nodes come from blocks the thread keeps: a boolean of long outlines makes and frees tens of
// thousands of them, and a heap that handed those pages back would fault them in again on the
// next call. A ring is freed on the thread that made it.
class NodePool
{
public:
    ClipNode* Get()
    {
        if (!m_free)
            Grow();
        ClipNode* n = m_free;
        m_free = n->next;
        *n = ClipNode{};
        return n;
    }

    void Put(ClipNode* n)
    {
        n->next = m_free;
        m_free = n;
    }

    // A whole ring at once: its nodes are chained by their next links already.
    void PutRing(ClipNode* head)
    {
        head->prev->next = m_free;
        m_free = head;
    }

    // Every node the pool holds, in rings or free: more than any walk along rings can pass.
    size_t Capacity() const { return m_blocks.size() * kBlock; }

private:
    static constexpr size_t kBlock = 4096;

    void Grow()
    {
        m_blocks.push_back(std::make_unique<ClipNode[]>(kBlock));
        ClipNode* block = m_blocks.back().get();
        for (size_t i = kBlock; i-- > 0;)
            Put(&block[i]);
    }

    std::vector<std::unique_ptr<ClipNode[]>> m_blocks;
    ClipNode* m_free = nullptr;
};

NodePool& Nodes()
{
    thread_local NodePool pool;
    return pool;
}

void LinkNodeAfter(ClipNode* at, ClipNode* node)
{
    node->prev = at;
    node->next = at->next;
    at->next->prev = node;
    at->next = node;
}

void UnlinkNode(ClipNode* node)
{
    node->prev->next = node->next;
    node->next->prev = node->prev;
    Nodes().Put(node);
}

// The next node that is not an intersection: the end of the original edge starting at node.
ClipNode* NextOriginal(ClipNode* node)
{
    ClipNode* n = node->next;
    while (n->isIntersection && n != node)
        n = n->next;
    return n;
}

// Links an intersection node onto the edge starting at start, after those with no greater alpha.
void LinkOnEdge(ClipNode* start, ClipNode* node)
{
    ClipNode* at = start;
    while (at->next->isIntersection && at->next->alpha <= node->alpha)
        at = at->next;
    LinkNodeAfter(at, node);
}

struct Box
{
    float x0, z0, x1, z1;
};

// The edge's box, grown by what the crossing test's tolerances allow beyond its ends, so that
// near meetings reach the test and are caught as degenerate.
Box EdgeBox(const ClipNode* s, const ClipNode* t)
{
    const float margin = 0.01f + 1e-4f * std::max(std::fabs(t->x - s->x), std::fabs(t->z - s->z));
    return {std::min(s->x, t->x) - margin, std::min(s->z, t->z) - margin, std::max(s->x, t->x) + margin,
            std::max(s->z, t->z) + margin};
}

bool BoxesMeet(const Box& a, const Box& b)
{
    return a.x0 <= b.x1 && a.x1 >= b.x0 && a.z0 <= b.z1 && a.z1 >= b.z0;
}

Box BoxUnion(const Box& a, const Box& b)
{
    return {std::min(a.x0, b.x0), std::min(a.z0, b.z0), std::max(a.x1, b.x1), std::max(a.z1, b.z1)};
}

// An original edge of a ring, from s to the next node that is not an intersection.
struct RingEdge
{
    ClipNode* s;
    ClipNode* t;
    Box box;
};

// Edges [first, last) of one ring, one after the other, in the box of theirs. Two outlines meet
// only where runs of their edges do: away from the crossings a whole run is passed over at once.
struct EdgeRun
{
    int first, last;
    Box box;
};

constexpr int kEdgesPerRun = 16;

// Appends the original edges of ring from its head, and their runs.
void AddRingEdges(ClipNode* ring, std::vector<RingEdge>& edges, std::vector<EdgeRun>& runs)
{
    const int first = int(edges.size());
    ClipNode* s = ring;
    do {
        ClipNode* t = NextOriginal(s);
        edges.push_back({s, t, EdgeBox(s, t)});
        s = t;
    } while (s != ring);
    for (int r = first; r < int(edges.size()); r += kEdgesPerRun) {
        EdgeRun run{r, std::min(r + kEdgesPerRun, int(edges.size())), edges[size_t(r)].box};
        for (int e = r + 1; e < run.last; ++e)
            run.box = BoxUnion(run.box, edges[size_t(e)].box);
        runs.push_back(run);
    }
}

// The runs of one polygon's edges, bucketed in a plan grid, so that a run of the other polygon
// meets only the runs near it. Kept for the thread with the room of its lists.
class RunGrid
{
public:
    void Build(const std::vector<EdgeRun>& runs)
    {
        m_runs = &runs;
        constexpr float kFar = std::numeric_limits<float>::max();
        Box all = {kFar, kFar, -kFar, -kFar};
        double extents = 0.0;
        for (const EdgeRun& r : runs) {
            all = BoxUnion(all, r.box);
            extents += double(std::max(r.box.x1 - r.box.x0, r.box.z1 - r.box.z0));
        }
        m_minX = all.x0;
        m_minZ = all.z0;
        const float w = std::max(all.x1 - all.x0, 1e-3f);
        const float h = std::max(all.z1 - all.z0, 1e-3f);
        // Cells about a run's size, but no more of them than a few per run: an outline is a thin
        // line through its box, and cleared cells cost as much as full ones.
        constexpr int kMaxCells = 1024;
        const double count = double(std::max<size_t>(runs.size(), 1));
        m_cell = std::max({float(extents / count),
                           float(std::sqrt(double(w) * h / (4.0 * count + 16.0))), w / kMaxCells,
                           h / kMaxCells, 1e-3f});
        for (;;) {
            m_nx = CellsAcross(w, kMaxCells);
            m_nz = CellsAcross(h, kMaxCells);
            // A few long runs among many short ones would cross too many cells: coarser then.
            size_t entries = 0;
            for (const EdgeRun& r : runs)
                entries += CellCount(r.box);
            if (entries <= size_t(16.0 * count) + 1024 || (m_nx == 1 && m_nz == 1))
                break;
            m_cell *= 2.0f;
        }
        // Counted first, then filled: one array of entries with each cell's start.
        m_start.assign(size_t(m_nx) * m_nz + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            for (int r = 0; r < int(runs.size()); ++r) {
                ForCells(runs[size_t(r)].box, [&](size_t cell) {
                    if (pass == 0)
                        ++m_start[cell + 1];
                    else
                        m_entries[size_t(m_fill[cell]++)] = r;
                });
            }
            if (pass == 0) {
                for (size_t c = 1; c < m_start.size(); ++c)
                    m_start[c] += m_start[c - 1];
                m_entries.resize(size_t(m_start.back()));
                m_fill.assign(m_start.begin(), m_start.end() - 1);
            }
        }
        m_stamps.assign(runs.size(), 0);
        m_stamp = 0;
    }

    // The runs whose boxes meet b, in order.
    const std::vector<int>& Find(const Box& b)
    {
        m_found.clear();
        const auto take = [&](int r) {
            if (BoxesMeet((*m_runs)[size_t(r)].box, b))
                m_found.push_back(r);
        };
        if (CellCount(b) == 1) {
            // One cell holds its runs in order already.
            ForCells(b, [&](size_t cell) {
                for (int k = m_start[cell]; k < m_start[cell + 1]; ++k)
                    take(m_entries[size_t(k)]);
            });
            return m_found;
        }
        ++m_stamp;
        ForCells(b, [&](size_t cell) {
            for (int k = m_start[cell]; k < m_start[cell + 1]; ++k) {
                const int r = m_entries[size_t(k)];
                if (m_stamps[size_t(r)] != m_stamp) {
                    m_stamps[size_t(r)] = m_stamp;
                    take(r);
                }
            }
        });
        std::sort(m_found.begin(), m_found.end());
        return m_found;
    }

private:
    // Both bounded while still floats: a box past what floats hold measures inf or not a number.
    int CellIndex(float v, float origin, int cells) const
    {
        const float at = (v - origin) / m_cell;
        return at > 0.0f ? int(std::min(at, float(cells - 1))) : 0;
    }
    int CellsAcross(float span, int most) const
    {
        const float across = span / m_cell;
        return across >= 0.0f ? (across < float(most - 1) ? int(across) + 1 : most) : 1;
    }

    size_t CellCount(const Box& b) const
    {
        const size_t nx = size_t(CellIndex(b.x1, m_minX, m_nx) - CellIndex(b.x0, m_minX, m_nx)) + 1;
        const size_t nz = size_t(CellIndex(b.z1, m_minZ, m_nz) - CellIndex(b.z0, m_minZ, m_nz)) + 1;
        return nx * nz;
    }

    template <class F>
    void ForCells(const Box& b, F&& f) const
    {
        const int i0 = CellIndex(b.x0, m_minX, m_nx), i1 = CellIndex(b.x1, m_minX, m_nx);
        const int k0 = CellIndex(b.z0, m_minZ, m_nz), k1 = CellIndex(b.z1, m_minZ, m_nz);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i)
                f(size_t(k) * size_t(m_nx) + size_t(i));
    }

    const std::vector<EdgeRun>* m_runs = nullptr;
    std::vector<int> m_start, m_fill, m_entries;
    std::vector<uint32_t> m_stamps;
    std::vector<int> m_found;
    uint32_t m_stamp = 0;
    float m_minX = 0, m_minZ = 0, m_cell = 1;
    int m_nx = 1, m_nz = 1;
};

ClipNode* NewIntersection(ClipNode* p, ClipNode* q, double alpha)
{
    ClipNode* n = Nodes().Get();
    n->x = float(p->x + alpha * (double(q->x) - p->x));
    n->z = float(p->z + alpha * (double(q->z) - p->z));
    n->curve = p->curve;
    n->span = p->span;
    const float tq = (q->curve == p->curve && q->span == p->span) ? q->t : 1.0f;
    n->t = float(p->t + alpha * (double(tq) - p->t));
    n->alpha = float(alpha);
    n->isIntersection = 1;
    return n;
}

// Edge P->Q against edge S->T of the other polygon; false when their intersection is degenerate.
bool CrossEdges(ClipNode* p, ClipNode* q, ClipNode* s, ClipNode* t, bool& found)
{
    const double dx = double(q->x) - p->x, dz = double(q->z) - p->z;
    const double ex = double(t->x) - s->x, ez = double(t->z) - s->z;
    const double wx = double(p->x) - s->x, wz = double(p->z) - s->z;
    const double f = ex * ex + ez * ez;
    const double g = dx * ex + dz * ez;
    const double dd = dx * dx + dz * dz;
    const double h = dd * f - g * g;
    // h is the product of the squared lengths and the squared sine of the angle between the
    // edges: measured against the lengths, so that short edges crossing at a small angle
    // still meet.
    if (std::fabs(h) <= kParallelSinSq * dd * f || f == 0.0)
        return true;  // parallel
    const double ew = ex * wx + ez * wz, dw = dx * wx + dz * wz;
    const double alpha = (g * ew - dw * f) / h;
    const double beta = (alpha * g + ew) / f;
    const double lo = -double(kIntersectEpsilon), hi = 1.0 + double(kIntersectEpsilon);
    if (!(alpha > lo && alpha < hi && beta > lo && beta < hi))
        return true;
    const double eps = double(kIntersectEpsilon);
    if (std::fabs(alpha) < eps || std::fabs(alpha - 1.0) < eps || std::fabs(beta) < eps ||
        std::fabs(beta - 1.0) < eps)
        return false;
    ClipNode* n1 = NewIntersection(p, q, alpha);
    ClipNode* n2 = NewIntersection(s, t, beta);
    n1->neighbour = n2;
    n2->neighbour = n1;
    LinkOnEdge(p, n1);
    LinkOnEdge(s, n2);
    found = true;
    return true;
}

// One edge of A against the edges of B whose boxes meet its box (near: B's runs of edges whose
// boxes meet the edge's run), in B's order; false on a degenerate intersection.
inline bool IntersectEdgeWithPolygon(const RingEdge& edge, const std::vector<int>& near,
                                     const std::vector<EdgeRun>& runsB, const std::vector<RingEdge>& edgesB,
                                     bool& found)
{
    for (int r : near) {
        const EdgeRun& other = runsB[size_t(r)];
        if (!BoxesMeet(other.box, edge.box))
            continue;
        for (int e = other.first; e < other.last; ++e) {
            const RingEdge& o = edgesB[size_t(e)];
            if (BoxesMeet(o.box, edge.box) && !CrossEdges(edge.s, edge.t, o.s, o.t, found))
                return false;
        }
    }
    return true;
}

// One pass over every edge of A's rings (child rings first), each against the edges of B whose
// boxes meet its box, in B's order; false on a degenerate intersection.
bool FindRingIntersections(ClipNode* polygonA, ClipNode* polygonB, bool& found)
{
    found = false;
    thread_local std::vector<RingEdge> edgesA, edgesB;
    thread_local std::vector<EdgeRun> runsA, runsB;
    thread_local RunGrid grid;
    edgesA.clear();
    edgesB.clear();
    runsA.clear();
    runsB.clear();
    for (ClipNode* ring : RingsOfPolygon(polygonB))
        AddRingEdges(ring, edgesB, runsB);
    std::vector<ClipNode*> rings = RingsOfPolygon(polygonA);
    std::rotate(rings.begin(), rings.begin() + 1, rings.end());
    // A's rings hold no intersections yet: their original edges are all of them.
    for (ClipNode* ring : rings)
        AddRingEdges(ring, edgesA, runsA);
    grid.Build(runsB);
    for (const EdgeRun& run : runsA) {
        const std::vector<int>& near = grid.Find(run.box);
        if (near.empty())
            continue;
        for (int a = run.first; a < run.last; ++a)
            if (!IntersectEdgeWithPolygon(edgesA[size_t(a)], near, runsB, edgesB, found))
                return false;
    }
    return true;
}

// Splits the last span of piece at t. A straight span's nodes carry the fraction of its length
// (its ring has no samples inside it), so its point goes there, with the handles on the points
// as a straight span keeps them; a curved one is split as the curve splits it.
void SplitLastSpan(Curve& piece, float t, bool straight)
{
    const int s = int(piece.points.size()) - 2;
    if (!straight) {
        piece.InsertPointInSpan(s, t, -1, false, kIdentityMatrix, nullptr);
        return;
    }
    CurvePoint& start = piece.points[s];
    const CurvePoint& end = piece.points[s + 1];
    CurvePoint point = start;
    point.position = start.position + (end.position - start.position) * t;
    point.inHandle = point.outHandle = point.position;
    point.id = piece.nextId++;
    point.type = CurvePoint::TypeBetween(start, end);
    for (CurvePoint& p : piece.points)
        if (p.type == CurvePoint::Bezier)
            p.type = CurvePoint::BezierCorner;
    piece.points.insert(piece.points.begin() + s + 1, point);
}

void InsertRingIntersections(ClipNode* ring)
{
    // The splits of one span are made on a two-point copy of it; the new points go after the
    // curve's own, in the order the walk meets them, and their nodes name them there. The
    // points' list then serves only to look the points of the nodes up (the tracing copies the
    // contours out by their nodes), and a long outline is neither shifted for each split nor
    // copied whole.
    Curve* curve = ring->curve;
    std::vector<CurvePoint>& points = curve->points;
    const int count = int(points.size());
    thread_local std::vector<CurvePoint> splits;  // in the order of the walk
    splits.clear();
    Curve piece;
    int pieceSpan = -1;
    bool pieceStraight = false;
    auto flush = [&]() {
        if (pieceSpan < 0)
            return;
        points[pieceSpan] = piece.points.front();
        points[(pieceSpan + 1) % count] = piece.points.back();
        splits.insert(splits.end(), piece.points.begin() + 1, piece.points.end() - 1);
        curve->nextId = piece.nextId;
        pieceSpan = -1;
    };
    int added = 0;
    ClipNode* n = ring;
    do {
        // One node per span start remains besides the intersections: the samples after a node
        // in its span go as the walk reaches it (those beyond the next intersection go later).
        while (n->next != ring && !n->next->isIntersection && n->next->curve == n->curve &&
               n->next->span == n->span)
            UnlinkNode(n->next);
        const int original = n->span;
        if (n->isIntersection && original >= 0 && original < count) {
            if (original != pieceSpan) {
                flush();
                piece.points = {points[original], points[(original + 1) % count]};
                piece.closed = false;
                piece.nextId = curve->nextId;
                pieceSpan = original;
                pieceStraight = curve->IsStraightSpan(original);
            }
            const float at = n->t;
            SplitLastSpan(piece, at, pieceStraight);
            const float divisor = 1.0f - at < 1e-5f ? 1.0f : 1.0f - at;
            for (ClipNode* f = n->next; f != ring && f->span == original; f = f->next)
                f->t = std::clamp((f->t - at) / divisor, 1e-5f, 0.99999f);
            n->span = count + added;
            ++added;
        }
        n = n->next;
    } while (n != ring);
    flush();
    points.insert(points.end(), splits.begin(), splits.end());
}

void InsertIntersectionPoints(ClipNode* polygon)
{
    std::vector<ClipNode*> rings = RingsOfPolygon(polygon);
    std::rotate(rings.begin(), rings.begin() + 1, rings.end());
    for (ClipNode* ring : rings)
        InsertRingIntersections(ring);
}

void MarkRingEntries(ClipNode* ring, const ClipNode* other, bool startInside, bool negate)
{
    bool e = startInside != negate;
    ClipNode* n = ring;
    do {
        if (n->isIntersection) {
            n->entry = e ? 1 : 0;
            e = !e;
        }
        n = n->next;
    } while (n != ring);
    (void)other;
}

CurvePoint MakeIntersectionPoint(const ClipNode* p)
{
    const ClipNode* q = p->neighbour;
    const CurvePoint& own = p->curve->points[p->span];
    const CurvePoint& twin = q->curve->points[q->span];
    CurvePoint out;
    out.position = own.position;
    out.type = CurvePoint::BezierCorner;
    out.id = 0;
    // The twin's handle as it leaves the twin's point: the two points differ by rounding, and a
    // handle lying on its point stays on it.
    const Vec3 twinHandle = own.position + ((q->entry ? twin.outHandle : twin.inHandle) - twin.position);
    if (p->entry) {
        out.outHandle = own.outHandle;
        out.inHandle = twinHandle;
    } else {
        out.inHandle = own.inHandle;
        out.outHandle = twinHandle;
    }
    return out;
}

// The intersections of a polygon's rings not traced yet, in ring order. Each search goes on from
// the one found last: the trace from it marked it, and those before it were marked before.
class UntracedIntersections
{
public:
    explicit UntracedIntersections(ClipNode* polygon) : m_rings(RingsOfPolygon(polygon)) {}

    ClipNode* FindUnvisitedIntersection()
    {
        for (; m_ring < m_rings.size(); ++m_ring, m_at = nullptr) {
            ClipNode* head = m_rings[m_ring];
            ClipNode* n = m_at ? m_at : head;
            do {
                if (n->isIntersection && n->t != -1.0f)
                    return m_at = n;
                n = n->next;
            } while (n != head);
        }
        return nullptr;
    }

private:
    std::vector<ClipNode*> m_rings;
    size_t m_ring = 0;
    ClipNode* m_at = nullptr;
};

bool RingHasIntersection(ClipNode* ring)
{
    ClipNode* n = ring;
    do {
        if (n->isIntersection)
            return true;
        n = n->next;
    } while (n != ring);
    return false;
}

// The samples that orienting a result curve took of its points as they now stand: the grouping
// and the final orientation would otherwise sample every long curve twice more.
using SampleCache = std::unordered_map<const Curve*, std::vector<Vec3>>;

// outline, when given, holds the positions of c's points, and every span of c is straight:
// sampling keeps just the points of such a curve (each side simplifies to its ends), so those are
// its samples, without measuring every side's samples against its chord.
void FinishCurve(Curve* c, SampleCache& cache, const std::vector<Vec3>* outline)
{
    c->closed = true;
    // The grouping samples every result anyway: taken first, the samples decide the orientation
    // without the test of straight sides, which could only agree with them.
    std::vector<Vec3>& samples = cache[c];
    if (outline)
        samples = *outline;
    else
        c->Sample(samples, false, nullptr);
    // The ids (and with them the next id) are numbered afresh once all results are known.
    c->SetOrientation(1, &samples);
}

Curve* RingToCurve(ClipNode* ring, SampleCache& cache)
{
    Curve* c = new Curve;
    ClipNode* n = ring;
    do {
        c->points.push_back(n->curve->points[n->span]);
        n = n->next;
    } while (n != ring);
    if (c->points.size() < 2) {
        delete c;
        return nullptr;
    }
    bool straight = true;
    for (int s = 0; s < int(c->points.size()) && straight; ++s)
        straight = c->IsStraightSpan(s);
    thread_local std::vector<Vec3> outline;
    outline.clear();
    if (straight)
        for (const CurvePoint& p : c->points)
            outline.push_back(p.position);
    FinishCurve(c, cache, straight ? &outline : nullptr);
    return c;
}

void KeepContoursByContainment(const BooleanContext& context, std::vector<Curve*>& result,
                               ClipNode* polygon, const ClipNode* other, bool ofA, SampleCache& cache)
{
    for (ClipNode* ring : RingsOfPolygon(polygon)) {
        if (RingHasIntersection(ring))
            continue;
        Curve* c = RingToCurve(ring, cache);
        if (!c)
            continue;
        const Vec3& first = c->points[0].position;
        const bool inside = PointInRings(first.x, first.z, other);
        bool keep;
        if (ofA)
            keep = context.operation == 2 ? inside : !inside;
        else
            keep = context.operation == 0 ? !inside : inside;
        if (keep) {
            result.push_back(c);
        } else {
            cache.erase(c);
            delete c;
        }
    }
}

// Plan distance of p from the line through a and b (from a when they coincide).
float PlanDistanceToLine(const Vec3& p, const Vec3& a, const Vec3& b)
{
    const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
    const double px = double(p.x) - a.x, pz = double(p.z) - a.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (length < 1e-12)
        return float(std::sqrt(px * px + pz * pz));
    return float(std::fabs(dx * pz - dz * px) / length);
}

// Area of the triangle a, p, b in the plan: what the outline loses or gains when p goes.
double SliverArea(const Vec3& a, const Vec3& p, const Vec3& b)
{
    const double ux = double(p.x) - a.x, uz = double(p.z) - a.z;
    const double vx = double(b.x) - a.x, vz = double(b.z) - a.z;
    return 0.5 * std::fabs(ux * vz - uz * vx);
}

// Crossings near control points split off short pieces of edge. Those pieces are merged into
// their neighbours as the outlines' clean-up merges short segments, but only where a crossing
// ends them: the other points are the outlines' own, however dense, and a contour never drops
// below three points here. The points that stay are moved down over the merged ones as the walk
// passes them: erased one by one, each would move the whole rest of a long contour. A piece
// is merged only where the outline stays where it was.
void MergeShortPiecesAtCrossings(std::vector<CurvePoint>& points, std::vector<uint8_t>& crossing)
{
    const size_t total = points.size();
    size_t live = total;  // points not merged away
    size_t kept = 0;      // points [0, kept) stay where they are now
    size_t r = 0;         // the point at hand; after it come the points not yet walked
    for (; r < total && live > 3; ++r) {
        // Past the last point comes the first that stays.
        const size_t next = r + 1 == total ? 0 : r + 1;
        const Vec3& before = points[kept > 0 ? kept - 1 : total - 1].position;
        if ((crossing[r] || crossing[next]) &&
            Length(points[next].position - points[r].position) < kShortPiece &&
            PlanDistanceToLine(points[r].position, before, points[next].position) < kMergeDeviation &&
            SliverArea(before, points[r].position, points[next].position) < kMergeArea) {
            points[next].inHandle =
                points[next].position + (points[r].inHandle - points[r].position);
            points[next].type = CurvePoint::BezierCorner;
            --live;
            continue;
        }
        if (kept != r) {
            points[kept] = points[r];
            crossing[kept] = crossing[r];
        }
        ++kept;
    }
    if (kept == r)
        return;  // nothing merged
    for (; r < total; ++r, ++kept) {
        points[kept] = points[r];
        crossing[kept] = crossing[r];
    }
    points.resize(kept);
    crossing.resize(kept);
}

// Takes out the points where a contour of straight spans runs back on itself, and answers
// whether anything with area is left; allStraight tells whether every span left is straight, and
// then outline holds the positions of the points left.
bool RemoveFoldBacks(Curve& c, bool& allStraight, std::vector<Vec3>& outline)
{
    // Span b at one point is span a at the next: the last answer is kept until a point goes.
    size_t known = SIZE_MAX;
    bool knownStraight = false;
    auto straight = [&](size_t span) {
        if (span != known) {
            known = span;
            knownStraight = c.IsStraightSpan(int(span));
        }
        return knownStraight;
    };
    // A pass that removes nothing has asked of every span (as span a) on the final points.
    bool removed = true;
    allStraight = true;
    // The positions are gathered as the pass goes: a pass that removes nothing leaves them all.
    outline.clear();
    while (removed && c.points.size() >= 3) {
        removed = false;
        allStraight = true;
        outline.clear();
        for (size_t b = 0; b < c.points.size() && c.points.size() >= 3; ++b) {
            const size_t count = c.points.size();
            // Neighbours by comparison: a division for each point was a good part of the walk.
            const size_t a = b == 0 ? count - 1 : b - 1, next = b + 1 == count ? 0 : b + 1;
            outline.push_back(c.points[b].position);
            const bool straightA = straight(a);
            allStraight = allStraight && straightA;
            if (!straightA || !straight(b))
                continue;
            const Vec3& pa = c.points[a].position;
            const Vec3& pb = c.points[b].position;
            const Vec3& pc = c.points[next].position;
            const double ux = double(pb.x) - pa.x, uz = double(pb.z) - pa.z;
            const double vx = double(pc.x) - pb.x, vz = double(pc.z) - pb.z;
            const double cross = ux * vz - uz * vx, dot = ux * vx + uz * vz;
            const double lengths = (ux * ux + uz * uz) * (vx * vx + vz * vz);
            const bool repeat = ux * ux + uz * uz <= double(kRepeatSq);
            if (repeat || (cross * cross <= kParallelSinSq * lengths && dot < 0.0)) {
                outline.pop_back();
                c.points.erase(c.points.begin() + b);
                removed = true;
                known = SIZE_MAX;
                --b;
            }
        }
    }
    if (removed) {
        // Stopped below three points, or never looked: ask again.
        if (c.points.size() < 2)
            return false;
        allStraight = true;
        for (size_t s = 0; s < c.points.size() && allStraight; ++s)
            allStraight = c.IsStraightSpan(int(s));
    }
    if (!allStraight)
        return true;
    if (c.points.size() < 3)
        return false;
    if (removed) {
        outline.clear();
        for (const CurvePoint& p : c.points)
            outline.push_back(p.position);
    }
    return std::fabs(PolygonAreaXZ(outline)) > 0.0f;
}

// How many points the trace from r pushes (the last repeats the first); 0 when the walk does not
// come back to r within limit steps (the trace then fails on a node it has passed).
size_t TracedLength(const ClipNode* r, size_t limit)
{
    size_t count = 1;
    const ClipNode* p = r;
    do {
        const bool forward = p->entry != 0;
        const ClipNode* n = forward ? p->next : p->prev;
        for (; !n->isIntersection; n = forward ? n->next : n->prev)
            if (++count > limit)
                return 0;
        if (++count > limit)
            return 0;
        p = n->neighbour;
    } while (p != r);
    return count;
}

bool TraceBooleanResult(const BooleanContext& context, std::vector<Curve*>& result,
                        ClipNode* polygonA, ClipNode* polygonB, SampleCache& cache)
{
    const size_t before = result.size();
    thread_local std::vector<uint8_t> crossing;
    thread_local std::vector<Vec3> outline;
    UntracedIntersections untraced(polygonA);
    while (ClipNode* r = untraced.FindUnvisitedIntersection()) {
        // Traced into the result's own list, given its length first: grown as it went, every
        // doubling of a long contour's list faulted in new pages, and a list kept for the thread
        // had to be copied out.
        auto c = std::make_unique<Curve>();
        std::vector<CurvePoint>& points = c->points;
        points.reserve(TracedLength(r, Nodes().Capacity()));
        crossing.clear();
        points.push_back(MakeIntersectionPoint(r));
        crossing.push_back(1);
        if (!r->entry)
            std::swap(points.back().inHandle, points.back().outHandle);
        ClipNode* p = r;
        do {
            if (p->t == -1.0f)
                return false;
            p->t = -1.0f;
            const bool forward = p->entry != 0;
            ClipNode* n = forward ? p->next : p->prev;
            while (!n->isIntersection) {
                points.push_back(n->curve->points[n->span]);
                crossing.push_back(0);
                if (!forward)
                    std::swap(points.back().inHandle, points.back().outHandle);
                n = forward ? n->next : n->prev;
            }
            points.push_back(MakeIntersectionPoint(n));
            crossing.push_back(1);
            if (!forward)
                std::swap(points.back().inHandle, points.back().outHandle);
            n->t = -1.0f;
            p = n->neighbour;
        } while (p != r);
        points.pop_back();
        crossing.pop_back();
        MergeShortPiecesAtCrossings(points, crossing);
        bool straight = false;
        if (!RemoveFoldBacks(*c, straight, outline))
            continue;
        FinishCurve(c.get(), cache, straight ? &outline : nullptr);
        result.push_back(c.release());
    }
    KeepContoursByContainment(context, result, polygonA, polygonB, true, cache);
    KeepContoursByContainment(context, result, polygonB, polygonA, false, cache);
    return result.size() > before;
}

// An outline without area (all on one line, or one place) bounds nothing to combine.
bool EnclosesArea(const ClipNode* ring)
{
    double twice = 0.0, extent = 0.0;
    const ClipNode* a = ring;
    do {
        const ClipNode* b = a->next;
        twice += (double(a->x) - ring->x) * (double(b->z) - ring->z) - (double(b->x) - ring->x) * (double(a->z) - ring->z);
        extent = std::max({extent, std::fabs(double(a->x) - ring->x), std::fabs(double(a->z) - ring->z)});
        a = b;
    } while (a != ring);
    return std::fabs(twice) > 1e-9 * extent * extent;
}

// Rings of every curve, chained from the first; null when a curve gives none.
ClipNode* BuildPolygon(const std::vector<Curve*>& curves)
{
    ClipNode* head = nullptr;
    ClipNode* last = nullptr;
    for (Curve* c : curves) {
        ClipNode* ring = MakeClipRing(c);
        if (ring && !EnclosesArea(ring)) {
            DeleteClipRing(ring);
            ring = nullptr;
        }
        if (!ring) {
            DeleteClipRing(head);
            return nullptr;
        }
        if (!head)
            head = ring;
        else
            last->child = ring;
        last = ring;
    }
    return head;
}

// The working copies of the inputs live on for the thread with the room of their point lists:
// copying long outlines into fresh lists faulted their pages in again on every call.
void CopyWorkCurves(std::vector<Curve*>& out, const std::vector<Curve*>& source,
                    std::vector<std::unique_ptr<Curve>>& store)
{
    while (store.size() < source.size())
        store.push_back(std::make_unique<Curve>());
    for (size_t i = 0; i < source.size(); ++i) {
        *store[i] = *source[i];
        out.push_back(store[i].get());
    }
}

void DeleteWorkCurves(std::vector<Curve*>& curves)
{
    curves.clear();
}

void CopyCurvesInto(std::vector<Curve*>& result, const std::vector<Curve*>& curves)
{
    CopyCurves(result, curves);
}

// The first outline's working copies back where the shape has them.
void MoveCurvesBack(const std::vector<Curve*>& curves, float shift)
{
    for (Curve* c : curves)
        for (CurvePoint& p : c->points)
            for (Vec3* v : {&p.position, &p.inHandle, &p.outHandle}) {
                v->x -= shift;
                v->z -= shift;
            }
}

// The original nodes on either side of an intersection node: its edge's ends.
void EdgeEnds(const ClipNode* n, const ClipNode*& start, const ClipNode*& end)
{
    start = n->prev;
    while (start->isIntersection && start != n)
        start = start->prev;
    end = n->next;
    while (end->isIntersection && end != n)
        end = end->next;
}

// Puts an intersection node at the fraction alpha of its edge, its curve parameter with it.
void PlaceOnEdge(ClipNode* n, const ClipNode* p, const ClipNode* q, double alpha)
{
    n->x = float(p->x + alpha * (double(q->x) - p->x));
    n->z = float(p->z + alpha * (double(q->z) - p->z));
    const float tq = (q->curve == p->curve && q->span == p->span) ? q->t : 1.0f;
    n->t = float(p->t + alpha * (double(tq) - p->t));
    n->alpha = float(alpha);
}

// After a shifted pass: the first outline's rings back where its outlines are, and each crossing
// found moved to where the two edges it joins meet there. The crossings keep the order the
// shifted pass gave them, which tells the meetings at vertices apart; a meeting at a vertex
// lands on the vertex itself, and the piece of no length it leaves is merged away as any short
// piece at a crossing is.
void MoveRingsBack(ClipNode* polygonA, float shift)
{
    for (ClipNode* ring : RingsOfPolygon(polygonA)) {
        ClipNode* n = ring;
        do {
            if (!n->isIntersection) {
                n->x -= shift;
                n->z -= shift;
            }
            n = n->next;
        } while (n != ring);
    }
    for (ClipNode* ring : RingsOfPolygon(polygonA)) {
        ClipNode* n = ring;
        do {
            if (n->isIntersection && n->neighbour) {
                const ClipNode *p, *q, *s, *t;
                EdgeEnds(n, p, q);
                EdgeEnds(n->neighbour, s, t);
                const double dx = double(q->x) - p->x, dz = double(q->z) - p->z;
                const double ex = double(t->x) - s->x, ez = double(t->z) - s->z;
                const double wx = double(s->x) - p->x, wz = double(s->z) - p->z;
                const double denominator = dx * ez - dz * ex;
                if (denominator != 0.0 && std::isfinite(denominator)) {
                    const double alpha = std::clamp((wx * ez - wz * ex) / denominator, 0.0, 1.0);
                    const double beta = std::clamp((wx * dz - wz * dx) / denominator, 0.0, 1.0);
                    PlaceOnEdge(n, p, q, alpha);
                    PlaceOnEdge(n->neighbour, s, t, beta);
                } else {
                    n->x -= shift;
                    n->z -= shift;
                }
            }
            n = n->next;
        } while (n != ring);
    }
}

} // namespace

namespace {

// A ring as its nodes are made, one after the other.
struct RingMaker
{
    NodePool& pool = Nodes();  // looked up once, not for every node
    ClipNode* head = nullptr;
    ClipNode* last = nullptr;
    size_t count = 0;

    ClipNode* Append(Curve* curve, const Vec3& at, int span, float t)
    {
        ClipNode* n = pool.Get();
        if (!head) {
            head = n;
            n->next = n->prev = n;
        } else {
            LinkNodeAfter(last, n);
        }
        last = n;
        ++count;
        Place(n, curve, at, span, t);
        return n;
    }

    static void Place(ClipNode* n, Curve* curve, const Vec3& at, int span, float t)
    {
        n->x = at.x;
        n->z = at.z;
        n->curve = curve;
        n->span = span;
        n->t = t;
    }

    // The ring, or null (and no nodes kept) when it has fewer than two.
    ClipNode* Finish(bool dropLast)
    {
        if (dropLast) {
            UnlinkNode(last);
            --count;
        }
        if (count < 2) {
            DeleteClipRing(head);
            return nullptr;
        }
        return head;
    }
};

bool RepeatsInPlan(const Vec3& a, const Vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz <= kRepeatSq;
}

} // namespace

ClipNode* MakeClipRing(Curve* curve)
{
    const int count = int(curve->points.size());
    if (count < 2)
        return nullptr;
    // Samples closer than 0.1 add nothing but near-parallel edges. A control point is never the
    // one dropped unless it repeats the last kept one: cutting corners would hide the meetings
    // at vertices that the degenerate passes exist to catch, and lose the detail of dense
    // outlines.
    RingMaker ring;
    {
        // Samples inside a straight span lie on its chord and add nothing but vertices that the
        // other outline may meet exactly: a ring of straight spans is its control points, of
        // which only repeats go. Made so while the spans are straight, in the same walk that
        // asks them; a curved span starts the ring again from its samples.
        const Vec3* back = nullptr;
        bool straight = true;
        for (int i = 0; i < count && straight; ++i) {
            const Vec3& at = curve->points[size_t(i)].position;
            straight = curve->IsStraightSpan(i);
            if (!straight)
                continue;
            if (back && ring.count + size_t(count - i) > 2 && RepeatsInPlan(at, *back)) {
                // The span that ended here has no length: the node stands for the span that
                // starts here, so that meetings along it split a span that reaches them.
                RingMaker::Place(ring.last, curve, *back, i, 0.0f);
                continue;
            }
            ring.Append(curve, at, i, 0.0f);
            back = &at;
        }
        if (straight)
            return ring.Finish(ring.count > 2 && RepeatsInPlan(*back, curve->points[0].position));
        DeleteClipRing(ring.head);
        ring.head = ring.last = nullptr;
        ring.count = 0;
    }
    // Scratch kept between calls: the dense samples of long curved outlines run to millions.
    thread_local std::vector<Vec3> samples;
    thread_local std::vector<PolyVertexInfo> records;
    samples.clear();
    records.clear();
    for (int i = 0; i < count; ++i) {
        const CurvePoint& start = curve->points[i];
        const CurvePoint& end = curve->points[(i + 1) % count];
        if (curve->IsStraightSpan(i)) {
            samples.push_back(start.position);
            records.push_back({i, 0.0f, int32_t(start.type)});
            continue;
        }
        Vec3 c1, c2;
        curve->SpanControls(i, c1, c2);
        Curve::SampleSpan(start.position, c1, c2, end.position, samples, kRingSamplesPerSpan + 1, i,
                          &records, kNone, 0, kNone, kNone, start.type, 0);
        samples.pop_back();
        records.pop_back();
    }
    auto isPoint = [](const PolyVertexInfo& r) { return r.t == 0.0f; };
    auto near = [&](size_t i, size_t j) { return LengthSq(samples[i] - samples[j]) < 0.010000001f; };
    auto dropped = [&](size_t i, size_t j) {
        return isPoint(records[i]) ? RepeatsInPlan(samples[i], samples[j]) : near(i, j);
    };
    // The nodes are made as the samples are kept: the last one made stands for the last kept.
    size_t first = 0, back = 0;  // the first and last kept samples
    for (size_t i = 0; i < samples.size(); ++i) {
        const size_t remaining = ring.count + (samples.size() - i);
        if (ring.count == 0) {
            first = i;
        } else if (remaining > 2 && dropped(i, back)) {
            // A control point repeating the one before spans nothing from it: the node goes on
            // as the span that starts here.
            if (isPoint(records[i]) && isPoint(records[back])) {
                RingMaker::Place(ring.last, curve, samples[back], records[i].source, records[i].t);
                back = i;
            }
            continue;
        } else if (isPoint(records[i]) && !isPoint(records[back]) && near(i, back) &&
                   remaining > 2) {
            // The control point takes the place of the sample before it.
            if (ring.count == 1)
                first = i;
            RingMaker::Place(ring.last, curve, samples[i], records[i].source, records[i].t);
            back = i;
            continue;
        }
        ring.Append(curve, samples[i], records[i].source, records[i].t);
        back = i;
    }
    return ring.Finish(ring.count > 2 && dropped(back, first));
}

void DeleteClipRing(ClipNode* head)
{
    while (head) {
        ClipNode* child = head->child;
        Nodes().PutRing(head);
        head = child;
    }
}

bool PointInRings(float x, float z, const ClipNode* polygon)
{
    bool inside = false;
    for (const ClipNode* ring = polygon; ring; ring = ring->child) {
        const ClipNode* a = ring;
        do {
            const ClipNode* b = a->next;
            if ((a->z >= z) != (b->z >= z)) {
                bool right;
                if ((a->x >= x) == (b->x >= x))
                    right = a->x >= x;
                else
                    right = x <= a->x + (z - a->z) * (b->x - a->x) / (b->z - a->z);
                if (right)
                    inside = !inside;
            }
            a = b;
        } while (a != ring);
    }
    return inside;
}

// With a cache, the samples of a curve are taken from it when they stand for the curve's
// points, and handed back to it for the orientation that follows.
static void GroupCurves(std::vector<Curve*>& curves, OwnedPtrList<CurveGroup>& groups, SampleCache* cache)
{
    struct Item
    {
        Curve* curve;
        Poly poly;
        float length = 0.0f;
    };
    std::vector<std::unique_ptr<Item>> items;
    for (Curve* c : curves) {
        auto item = std::make_unique<Item>();
        item->curve = c;
        std::vector<Vec3>* known = nullptr;
        if (cache) {
            auto it = cache->find(c);
            if (it != cache->end())
                known = &it->second;
        }
        if (known && !known->empty()) {
            // Sampling keeps the same points whether it records their sources or not.
            item->poly.closed = c->closed;
            item->poly.points = std::move(*known);
            known->clear();
        } else {
            item->poly.SampleCurve(*c, 0, false);
        }
        if (item->poly.points.size() < 3) {
            if (cache)
                cache->erase(c);
            delete c;
            continue;
        }
        items.push_back(std::move(item));
    }
    curves.clear();
    // The lengths only order several curves.
    if (items.size() > 1)
        for (auto& item : items)
            item->length = item->poly.GetLength();
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->length > b->length; });
    auto firstPoint = [](const Item& item) {
        return Vec2{item.poly.points[0].x, item.poly.points[0].z};
    };
    auto emit = [&](std::vector<size_t> members) {
        auto* group = new CurveGroup;
        for (size_t k : members) {
            group->Add(items[k]->curve);
            if (cache)
                (*cache)[items[k]->curve] = std::move(items[k]->poly.points);
        }
        groups.Add(group);
        std::sort(members.rbegin(), members.rend());
        for (size_t k : members)
            items.erase(items.begin() + k);
    };
    for (size_t i = 0; i < items.size();) {
        const Item& c = *items[i];
        std::vector<size_t> members = {i};
        if (c.curve->closed) {
            for (size_t h = 0; h < items.size(); ++h) {
                if (h == i || !PointInPolygonXZ(c.poly.points, firstPoint(*items[h])))
                    continue;
                bool nested = false;
                for (size_t k = 0; k < items.size() && !nested; ++k)
                    nested = k != i && k != h && items[k]->curve->closed &&
                             PointInPolygonXZ(items[k]->poly.points, firstPoint(*items[h]));
                if (!nested)
                    members.push_back(h);
            }
        }
        if (members.size() > 1) {
            emit(members);
            i = 0;
        } else {
            ++i;
        }
    }
    while (!items.empty())
        emit({0});
}

void GroupCurvesIntoShapes(std::vector<Curve*>& curves, OwnedPtrList<CurveGroup>& groups)
{
    GroupCurves(curves, groups, nullptr);
}

bool BooleanShapes2D(OwnedPtrList<CurveGroup>& result, const Shape& a, const Shape& b,
                     int operation, bool clearSecondData, const Mat4* transformA,
                     const Mat4* transformB)
{
    BooleanContext context;
    context.operation = operation;
    std::vector<Curve*> copiesA, copiesB;
    thread_local std::vector<std::unique_ptr<Curve>> storeA, storeB;

    // Each shape's outlines are copied and then walked once each, while their points are at hand:
    // the walk makes the points Bezier Corners, counts A's data flags (result points carry the
    // data that most of A's points agree on), clears B's data when asked, checks the coordinates
    // and finds the largest point id. Long outlines are not walked once for each.
    int counts[16] = {};
    int total = 0;
    int largest = 1000;
    auto prepare = [&](std::vector<Curve*>& copies, const std::vector<Curve*>& sources,
                       std::vector<std::unique_ptr<Curve>>& store, const Mat4* transform,
                       bool ofA) {
        CopyWorkCurves(copies, sources, store);
        const bool clearData = !ofA && clearSecondData;
        bool usable = !copies.empty();
        for (Curve* c : copies) {
            if (transform)
                c->Transform(*transform);
            c->ConvertToBezierCorners();
            usable = usable && c->closed && c->points.size() >= 2;
            for (CurvePoint& p : c->points) {
                largest = std::max(largest, int(p.id));
                if (ofA) {
                    ++total;
                    // Counted without branches, so that the channels are compared side by side.
                    for (int k = 0; k < 16; ++k)
                        counts[k] += std::fabs(p.data[k] - 1.0f) <= 1e-5f ? 1 : 0;
                } else if (clearData) {
                    std::fill(std::begin(p.data), std::end(p.data), 0.0f);
                }
                // Tested side by side too: a point out of range is the rare case.
                bool inRange = true;
                for (const Vec3* v : {&p.position, &p.inHandle, &p.outHandle})
                    inRange &= (std::fabs(v->x) <= kLargestCoordinate) &
                               (std::fabs(v->y) <= kLargestCoordinate) &
                               (std::fabs(v->z) <= kLargestCoordinate);
                usable = usable && inRange;
            }
        }
        return usable;
    };
    const bool usableA = prepare(copiesA, a.curves, storeA, transformA, true);
    const bool usableB = prepare(copiesB, b.curves, storeB, transformB, false);
    float flags[16] = {};
    for (int k = 0; k < 16; ++k)
        flags[k] = counts[k] > total / 2 ? 1.0f : 0.0f;

    ClipNode* polygonA = nullptr;
    ClipNode* polygonB = nullptr;
    std::vector<Curve*> curves;
    SampleCache cache;
    bool ok = false;
    bool found = false;
    auto cleanUp = [&]() {
        DeleteClipRing(polygonA);
        DeleteClipRing(polygonB);
        DeleteWorkCurves(copiesA);
        DeleteWorkCurves(copiesB);
    };
    if (operation < 0 || operation > 2 || !usableA || !usableB) {
        cleanUp();
        return false;
    }
    polygonA = BuildPolygon(copiesA);
    polygonB = BuildPolygon(copiesB);
    if (!polygonA || !polygonB) {
        cleanUp();
        return false;
    }
    // A pass that meets a vertex or an edge end exactly cannot tell inside from outside there;
    // moving the first outline a little makes the meeting proper. The move only decides how the
    // outlines meet: the result is made of the outlines where they are (MoveBackAfterShift).
    float shift = 0.0f;
    for (int pass = 1;; ++pass) {
        if (FindRingIntersections(polygonA, polygonB, found))
            break;
        if (pass == 3) {
            cleanUp();
            return false;
        }
        for (Curve* c : copiesA)
            for (CurvePoint& p : c->points)
                for (Vec3* v : {&p.position, &p.inHandle, &p.outHandle}) {
                    v->x += 0.1f;
                    v->z += 0.1f;
                }
        shift += 0.1f;
        DeleteClipRing(polygonA);
        DeleteClipRing(polygonB);
        polygonA = BuildPolygon(copiesA);
        polygonB = BuildPolygon(copiesB);
        if (!polygonA || !polygonB) {
            cleanUp();
            return false;
        }
    }

    if (!found) {
        // Without crossings, containment decides: a point of each outline inside the other.
        const bool aInB = PointInRings(polygonA->x, polygonA->z, polygonB);
        const bool bInA = PointInRings(polygonB->x, polygonB->z, polygonA);
        if (shift != 0.0f)
            MoveCurvesBack(copiesA, shift);
        ok = true;
        if (operation == 0) {
            if (aInB)
                CopyCurvesInto(curves, copiesB);
            else if (bInA)
                CopyCurvesInto(curves, copiesA);
            else {
                CopyCurvesInto(curves, copiesA);
                CopyCurvesInto(curves, copiesB);
            }
        } else if (operation == 1) {
            if (aInB) {
            } else if (bInA) {
                CopyCurvesInto(curves, copiesA);
                CopyCurvesInto(curves, copiesB);
            } else {
                CopyCurvesInto(curves, copiesA);
            }
        } else {
            if (aInB)
                CopyCurvesInto(curves, copiesA);
            else if (bInA)
                CopyCurvesInto(curves, copiesB);
        }
    } else {
        // Inside and outside are told where the crossings were found; after a shifted pass, that
        // is before the first outline moves back.
        std::vector<bool> startsInsideA, startsInsideB;
        const auto noteStarts = [&]() {
            for (ClipNode* ring : RingsOfPolygon(polygonA))
                startsInsideA.push_back(PointInRings(ring->x, ring->z, polygonB));
            for (ClipNode* ring : RingsOfPolygon(polygonB))
                startsInsideB.push_back(PointInRings(ring->x, ring->z, polygonA));
        };
        if (shift != 0.0f) {
            noteStarts();
            MoveCurvesBack(copiesA, shift);
            MoveRingsBack(polygonA, shift);
        }
        InsertIntersectionPoints(polygonA);
        InsertIntersectionPoints(polygonB);
        if (shift == 0.0f)
            noteStarts();
        size_t k = 0;
        for (ClipNode* ring : RingsOfPolygon(polygonA))
            MarkRingEntries(ring, polygonB, startsInsideA[k++], operation == 2);
        k = 0;
        for (ClipNode* ring : RingsOfPolygon(polygonB))
            MarkRingEntries(ring, polygonA, startsInsideB[k++], operation != 0);
        ok = TraceBooleanResult(context, curves, polygonA, polygonB, cache);
    }

    int nextFirst = largest + 1;
    for (auto it = curves.begin(); it != curves.end();) {
        if ((*it)->points.size() < 2) {
            cache.erase(*it);
            delete *it;
            it = curves.erase(it);
            continue;
        }
        (*it)->RenumberIds(nextFirst);
        nextFirst = (*it)->nextId + 1;
        ++it;
    }

    const int firstGroup = result.Count();
    GroupCurves(curves, result, &cache);
    for (int g = firstGroup; g < result.Count(); ++g) {
        CurveGroup& group = *result[g];
        for (int k = 0; k < group.Count(); ++k) {
            Curve* c = group[k];
            c->SetOrientation(k == 0 ? 1 : 0, &cache[c]);
            // One walk of the points for their types and data.
            for (CurvePoint& p : c->points) {
                p.NormalizeType();
                std::copy(std::begin(flags), std::end(flags), std::begin(p.data));
            }
        }
    }
    cleanUp();
    return ok;
}
