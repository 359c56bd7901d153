/*
 * Offsets an open or closed polyline in plan by moving its vertices along the bisectors of their
 * edges, with time counted as the distance the edges have moved so far. Compute plays this motion
 * forward from one edge collapse to the next, dropping vertices from a linked ring or chain as
 * edges vanish, and stores one result point per input point. GetResult and GetResultWithMap only
 * read that state, so Compute has to run first. The second also thins merged points, rounds outer
 * turns and reports the index changes. A negative distance is handled by working on the reversed
 * points and turning the output back.
 */
#include "shape/kernels/PolyOffset.h"

#include "core/CurvePoints.h"
#include "core/GeometryHelpers.h"
#include "core/MathConst.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>

namespace {
// Serves as a length, as a time and as a bound on cosines and rates, so changing it shifts the
// duplicate test, the collapse test and the batching of events together.
constexpr double kOffsetEpsilon = 1e-5;

double LengthOf(Vec3d a) { return std::sqrt(Dot(a, a)); }

Vec3d NormalisedD(Vec3d v)
{
    double a[3] = {v.x, v.y, v.z};
    NormalizeD(a);
    return {a[0], a[1], a[2]};
}

Vec3 UnitOrUnchanged(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

float OffsetPlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

template <class T>
void EraseIndex(std::vector<T>& list, int index)
{
    list.erase(list.begin() + index);
}
} // namespace

// The limit is a ratio, not a length: at 2, a vertex it is applied to travels 6 for a distance of
// 3.
PolyOffset::PolyOffset(double speedLimit) : m_speedLimit(speedLimit) {}

PolyOffset::~PolyOffset() = default;

// Gives -1 at the end of an open line and also when i is the only vertex left, so callers need
// just one test for "no neighbour". It works for a removed i too, which Compute relies on to find
// the survivors around a gap.
int PolyOffset::NextLive(int i) const
{
    // A removed vertex keeps the links it had when it went; following them leads, through
    // vertices removed later, to the first live vertex after it.
    int j = m_nextLink[i];
    while (j >= 0 && m_removed[j] && j != i)
        j = m_nextLink[j];
    return j == i ? -1 : j;
}

int PolyOffset::PrevLive(int i) const
{
    int j = m_prevLink[i];
    while (j >= 0 && m_removed[j] && j != i)
        j = m_prevLink[j];
    return j == i ? -1 : j;
}

void PolyOffset::LinkLiveVertices()
{
    m_nextLink.assign(m_count, -1);
    m_prevLink.assign(m_count, -1);
    int first = -1, last = -1;
    for (int i = 0; i < m_count; ++i) {
        if (m_removed[i])
            continue;
        if (last >= 0) {
            m_nextLink[last] = i;
            m_prevLink[i] = last;
        } else {
            first = i;
        }
        last = i;
    }
    // A single live vertex keeps -1 on both sides instead of being linked to itself.
    if (m_closed && first >= 0 && first != last) {
        m_nextLink[last] = first;
        m_prevLink[first] = last;
    }
    // Removed vertices point at the live ones around them.
    for (int i = 0; i < m_count; ++i) {
        if (!m_removed[i])
            continue;
        int n = -1, p = -1;
        for (int j = i + 1; j < m_count && n < 0; ++j)
            if (!m_removed[j])
                n = j;
        for (int j = i - 1; j >= 0 && p < 0; --j)
            if (!m_removed[j])
                p = j;
        if (m_closed && n < 0)
            n = first;
        if (m_closed && p < 0)
            p = last;
        m_nextLink[i] = n;
        m_prevLink[i] = p;
    }
}

// Expects a live vertex. Patching both neighbours keeps the rule that a live vertex's links name
// live vertices, while v's own links stay as they are for later walks through it.
void PolyOffset::Unlink(int v)
{
    const int n = m_nextLink[v], p = m_prevLink[v];
    // In a ring of two, n and p are the same vertex; it gets -1 on both sides, as a link to itself
    // would make it its own neighbour.
    if (p >= 0)
        m_nextLink[p] = n == p ? -1 : n;
    if (n >= 0)
        m_prevLink[n] = p == n ? -1 : p;
    m_removed[v] = 1;
}

Vec3d PolyOffset::PositionAt(int i, double time) const
{
    return m_work[i] + m_velocities[i] * (time - m_baseTime[i]);
}

// Folds the motion so far into the stored position. It has to run before a velocity changes, or
// the new velocity would be applied to time already spent and the vertex would jump.
void PolyOffset::Rebase(int i, double time)
{
    m_work[i] = PositionAt(i, time);
    m_baseTime[i] = time;
}

// Entry i belongs to the edge from i to its next live vertex. Edges move parallel to themselves,
// so these normals hold for the whole run, and a removal needs no new ones.
void PolyOffset::ComputeEdgeNormals()
{
    m_normals.assign(m_count, Vec3d{0, 0, 0});
    for (int i = 0; i < m_count; ++i) {
        if (m_removed[i])
            continue;
        const int j = NextLive(i);
        const Vec3d e = j >= 0 ? m_work[j] - m_work[i] : Vec3d{0, 0, 0};
        // An edge along +x gets the normal +z, so the square (0,0), (10,0), (10,10), (0,10) in x
        // and z shrinks for a positive distance.
        m_normals[i] = NormalisedD({-e.z, e.y, e.x});
    }
}

// Needs current links and the normals of both adjoining edges. The first vertex of an open line
// has no previous one, so its own normal is used twice and it moves straight out at speed 1.
void PolyOffset::ComputeVelocity(int i)
{
    if (m_removed[i]) {
        m_velocities[i] = {0, 0, 0};
        return;
    }
    const int prev = PrevLive(i);
    const int next = NextLive(i);
    // A vertex left alone (all that remains of a collapsed outline) stands in for both its
    // neighbours, so it runs on along its own edge's normal for the rest of the distance.
    const int p = prev >= 0 ? prev : i;
    const int n = next >= 0 ? next : i;
    const Vec3d b = NormalisedD(m_normals[p] + m_normals[i]);
    const double c = Dot(m_normals[p], b);
    // A vertex must run faster than its edges to stay on both: at a right angle c is 0.7071 and
    // the speed 1.414, so the square's corner (0,0) moves by (1,1) per unit. The floor keeps the
    // division finite when the two normals nearly oppose.
    double speed = 1.0 / std::max(kOffsetEpsilon, c);
    const double cross = m_normals[p].x * m_normals[n].z - m_normals[p].z * m_normals[n].x;
    if (speed > m_speedLimit && cross <= kOffsetEpsilon)
        speed = m_speedLimit;
    m_velocities[i] = b * speed;
}

// Tests the edge from i to its next live vertex, assuming both ends keep their present velocities
// for the rest of the distance. On true, at is an absolute time, not one counted from the time
// passed in.
bool PolyOffset::FindCollapseEvent(int i, double time, double& at) const
{
    const int j = NextLive(i);
    if (m_removed[i] || j < 0)
        return false;
    const double remaining = m_distance - time;
    const Vec3d pi = PositionAt(i, time), pj = PositionAt(j, time);
    // Only an edge whose ends close in on each other can collapse. (The flanking edges'
    // normals alone miss the edges between parallel neighbours, as in a square.)
    const Vec3d edge = pj - pi;
    // An edge whose ends meet, or have already passed each other, has collapsed: this happens
    // where many edges collapse together (a regular outline shrinking to its centre) and the
    // rounding of their times lets some ends run through each other. Going now keeps the
    // survivors from running on past the collapse as a ring.
    const Vec3d along{m_normals[i].z, 0.0, -m_normals[i].x};
    if (Dot(edge, along) <= kOffsetEpsilon) {
        at = time;
        return true;
    }
    const Vec3d closing = m_velocities[j] - m_velocities[i];
    // Divided by the edge's length, this compares the rate at which the length changes with
    // -0.00001; edges that grow or keep their length leave here.
    if (Dot(closing, edge) >= -kOffsetEpsilon * std::max(LengthOf(edge), kOffsetEpsilon))
        return false;
    const Vec3d pathI = m_velocities[i] * remaining;
    const Vec3d pathJ = m_velocities[j] * remaining;
    Vec3d pa{}, pb{};
    if (!ClosestPointsLines3D(pi, pi + pathI, pj, pj + pathJ, true, pa, pb))
        return false;
    if (LengthOf(pa - pb) > kOffsetEpsilon)
        return false;
    // The share of the path covered before the meeting, scaled to time. For the 10 by 10 square
    // and distance 8, the ends of edge 0 run from (0,0) to (8,8) and from (10,0) to (2,8), meet at
    // (5,5), and give 7.07 / 11.31 * 8 = 5.
    const double ti = LengthOf(pa - pi) / std::max(LengthOf(pathI), kOffsetEpsilon) * remaining;
    const double tj = LengthOf(pb - pj) / std::max(LengthOf(pathJ), kOffsetEpsilon) * remaining;
    const double t = std::min(ti, tj);
    if (t > remaining + kOffsetEpsilon)
        return false;
    at = time + t;
    return true;
}

void PolyOffset::FindCollapseEvents(const std::vector<int>& edges, double time,
                                    std::vector<Event>& heap)
{
    // The standard heap puts the largest element in front, so the comparison is turned round to
    // bring up the earliest time. Compute pops with its own copy of this ordering; the two must
    // agree or the heap breaks.
    auto later = [](const Event& a, const Event& b) {
        return a.time != b.time ? a.time > b.time : a.vertex > b.vertex;
    };
    for (int i : edges) {
        if (i < 0 || m_removed[i])
            continue;
        // Raised even when no collapse is found, which makes each older event of this edge in the
        // heap stale without searching for it.
        const uint32_t stamp = ++m_eventStamps[i];
        double at = 0.0;
        if (FindCollapseEvent(i, time, at)) {
            heap.push_back({i, at, stamp});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    }
}

void PolyOffset::Compute(const std::vector<Vec3>& points, float distance, bool closed)
{
    m_source = points;
    m_count = static_cast<int>(points.size());
    m_closed = closed;
    m_reversed = distance < 0.0f;
    m_distance = std::fabs(static_cast<double>(distance));
    // Written as a negated test so that a NaN distance takes the minimum as well as zero and tiny
    // ones.
    if (!(m_distance > 0.0001))
        m_distance = 0.0001;
    m_work.resize(m_count);
    // Heights are left at 0 here so that lengths and normals are measured in plan only.
    for (int i = 0; i < m_count; ++i)
        m_work[i] = {points[i].x, 0.0, points[i].z};
    m_removed.assign(m_count, 0);
    m_velocities.assign(m_count, Vec3d{0, 0, 0});
    if (m_count < 2) {
        m_result = m_work;
        return;
    }
    if (m_reversed) {
        std::reverse(m_work.begin(), m_work.end());
        std::reverse(m_source.begin(), m_source.end());
    }

    // Keeps the first point of each run of coinciding points, since an edge without length has no
    // direction to take a normal from. Removed points stay in the arrays, so indices still match
    // the input.
    for (int i = 0; i < m_count;) {
        int j = i + 1;
        while (j < m_count && LengthOf(m_work[j] - m_work[i]) < kOffsetEpsilon)
            m_removed[j++] = 1;
        i = j;
    }
    if (m_closed) {
        int last = m_count - 1;
        while (last > 0 && m_removed[last])
            --last;
        // The closing edge of a ring needs the same care when the last live point repeats the
        // first.
        if (last > 0 && LengthOf(m_work[last] - m_work[0]) < kOffsetEpsilon)
            m_removed[0] = 1;
    }
    // The order matters from here: links need the final removal flags, normals need the links, and
    // a velocity needs the normals of two edges, hence the separate loops.
    LinkLiveVertices();

    ComputeEdgeNormals();
    for (int i = 0; i < m_count; ++i)
        ComputeVelocity(i);

    // Every step moves to the earliest collapse and removes the collapsing edges' start
    // vertices. An edge's collapse time changes only when the velocity at one of its ends does,
    // so the events live in a heap and only the edges around a removal are looked at again.
    m_baseTime.assign(m_count, 0.0);
    m_eventStamps.assign(m_count, 0);
    std::vector<Event> heap;
    std::vector<int> edges(m_count);
    for (int i = 0; i < m_count; ++i)
        edges[i] = i;
    FindCollapseEvents(edges, 0.0, heap);
    auto later = [](const Event& a, const Event& b) {
        return a.time != b.time ? a.time > b.time : a.vertex > b.vertex;
    };
    auto valid = [&](const Event& e) { return !m_removed[e.vertex] && e.stamp == m_eventStamps[e.vertex]; };
    std::vector<Event> batch;
    std::vector<int> gone;
    double time = 0.0;
    // Each round pops at least one event, and new ones are added only after a vertex has gone, so
    // the loop ends.
    while (time < m_distance) {
        while (!heap.empty() && !valid(heap.front())) {
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.pop_back();
        }
        if (heap.empty())
            break;
        const double step = std::max(heap.front().time, time);
        batch.clear();
        // Collapses within the tolerance of the earliest one are taken as simultaneous and handled
        // in one batch, so velocities are not worked out for a state that exists only through
        // rounding.
        while (!heap.empty() && heap.front().time <= step + kOffsetEpsilon) {
            if (valid(heap.front()))
                batch.push_back(heap.front());
            std::pop_heap(heap.begin(), heap.end(), later);
            heap.pop_back();
        }
        std::sort(batch.begin(), batch.end(), [](const Event& a, const Event& b) {
            return a.time != b.time ? a.time < b.time : a.vertex < b.vertex;
        });
        gone.clear();
        for (const Event& e : batch) {
            if (m_removed[e.vertex])
                continue;
            const int next = NextLive(e.vertex);
            // Spares the last vertex. When the square's four edges collapse together at time 5,
            // vertices 0, 1 and 2 go, and vertex 3 then has no next one and stays.
            if (next < 0)
                continue;
            Rebase(e.vertex, step);
            m_velocities[e.vertex] = {0, 0, 0};
            Unlink(e.vertex);
            gone.push_back(e.vertex);
        }
        edges.clear();
        // Runs after the whole batch is unlinked, because a neighbour may itself have gone in the
        // same batch. A survivor reached twice is unharmed: its second rebase covers no time.
        for (int v : gone) {
            for (int u : {NextLive(v), PrevLive(v)}) {
                if (u < 0)
                    continue;
                Rebase(u, step);
                ComputeVelocity(u);
                edges.push_back(u);
                // The edge ending at u depends on u's velocity as much as the one starting there.
                // This may add -1, which FindCollapseEvents skips.
                edges.push_back(PrevLive(u));
            }
        }
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        FindCollapseEvents(edges, step, heap);
        time = step;
    }
    // The last step can lie past the distance by the tolerance; taking the larger value keeps
    // vertices from being moved backwards.
    const double end = std::max(time, m_distance);
    for (int i = 0; i < m_count; ++i)
        if (!m_removed[i])
            Rebase(i, end);

    m_result.resize(m_count);
    for (int i = 0; i < m_count; ++i) {
        int k = i;
        if (m_removed[i]) {
            // A removed vertex takes the position of the next survivor, or of the previous one
            // past an open end, so the result keeps one point for each input point.
            k = NextLive(i);
            if (k < 0)
                k = PrevLive(i);
            if (k < 0)
                k = i;
        }
        m_result[i] = m_work[k];
    }
    for (int i = 0; i < m_count; ++i) {
        // Heights go back by index, so vertices merged in plan can still differ in height.
        m_result[i].y = m_source[i].y;
        m_work[i].y = m_source[i].y;
    }
}

void PolyOffset::GetResult(std::vector<Vec3>& out) const
{
    out.resize(m_result.size());
    for (size_t i = 0; i < m_result.size(); ++i)
        out[i] = {static_cast<float>(m_result[i].x), static_cast<float>(m_result[i].y),
                  static_cast<float>(m_result[i].z)};
    if (m_reversed)
        std::reverse(out.begin(), out.end());
}

// The three lists are parallel and shrink together. Each entry of removed is an index into the
// lists as they stood at that moment, so a caller has to replay the removals in order.
void PolyOffset::RemoveCollapsedNeighbours(std::vector<Vec3>& source, std::vector<Vec3>& result,
                                           std::vector<uint8_t>& corners,
                                           std::vector<int>& removed) const
{
    auto removeAt = [&](int index) {
        EraseIndex(source, index);
        EraseIndex(result, index);
        EraseIndex(corners, index);
        removed.push_back(index);
    };
    auto near = [&](int a, int b) { return Length(result[a] - result[b]) < 0.1f; };
    // The neighbour one step away from i in the direction (-1 or +1), or -1 past an open end.
    auto step = [&](int i, int direction) {
        const int size = static_cast<int>(result.size());
        const int k = i + direction;
        if (k >= 0 && k < size)
            return k;
        return m_closed ? (k + size) % size : -1;
    };

    // A corner whose offset swallowed its smooth neighbours keeps them only as clutter.
    for (int direction : {-1, 1}) {
        for (int i = 0; i < static_cast<int>(result.size()); ++i) {
            if (result.size() < 3 || !corners[i])
                continue;
            const int q = step(i, direction);
            if (q < 0 || q == i || corners[q])
                continue;
            const int beyond = step(q, direction);
            if (beyond < 0 || !near(q, i) || !near(beyond, i))
                continue;
            removeAt(q);
            // Erasing a point before i shifts the corner down by one; without the step back the
            // loop would skip the point after it.
            if (q < i)
                --i;
        }
    }

    int i = 0;
    while (result.size() >= 3) {
        const int size = static_cast<int>(result.size());
        const int pairs = m_closed ? size : size - 1;
        if (i >= pairs)
            break;
        const int j = (i + 1) % size;
        const bool oneCorner = (corners[i] != 0) != (corners[j] != 0);
        const float gap = std::min(OffsetPlanDistance(source[i], source[j]), OffsetPlanDistance(result[i], result[j]));
        if (!oneCorner || gap >= 0.1f) {
            ++i;
            continue;
        }
        if (corners[i]) {
            removeAt(j);
            // In a closed ring j can be 0, which shifts everything before the next pair, so the
            // scan starts afresh. In the other branch the following point moves into place i and
            // is tested next.
            i = 0;
        } else {
            removeAt(i);
        }
    }
}

// The corners list is both input and output: flags come in the caller's point order, missing ones
// count as 0, and it leaves matching the two output lists.
void PolyOffset::GetResultWithMap(std::vector<Vec3>& sourceOut, std::vector<Vec3>& resultOut,
                                  std::vector<uint8_t>& corners, std::vector<int>& removed,
                                  std::vector<int>& inserted) const
{
    removed.clear();
    inserted.clear();
    corners.resize(m_count, 0);
    if (m_reversed)
        std::reverse(corners.begin(), corners.end());
    sourceOut = m_source;
    resultOut.resize(m_result.size());
    for (size_t i = 0; i < m_result.size(); ++i)
        resultOut[i] = {static_cast<float>(m_result[i].x), static_cast<float>(m_result[i].y),
                        static_cast<float>(m_result[i].z)};
    if (m_count >= 2)
        RemoveCollapsedNeighbours(sourceOut, resultOut, corners, removed);

    const float d = static_cast<float>(m_distance);
    for (int v = 0; v < static_cast<int>(resultOut.size()); ++v) {
        const int size = static_cast<int>(resultOut.size());
        if (size < 3)
            break;
        if (!m_closed && (v == 0 || v == size - 1))
            continue;
        const int u = (v + size - 1) % size, w = (v + 1) % size;
        const Vec3 in = UnitOrUnchanged(sourceOut[v] - sourceOut[u]);
        const Vec3 out = UnitOrUnchanged(sourceOut[w] - sourceOut[v]);
        const float c = Dot(in, out);
        // c is the cosine of the turn. Turns below about 11 degrees stay as they are, and flagged
        // corners stay sharp unless they turn by more than about 160 degrees.
        if (c >= 0.98f || (corners[v] && c > -0.9397f))
            continue;
        const Vec3 m = UnitOrUnchanged(resultOut[v] - sourceOut[v]);
        // This is the plan dot product of the vertex's movement with the incoming edge's normal; a
        // negative value means it went to the other side.
        if (m.z * in.x - m.x * in.z < 0.0f)
            continue;
        const Vec3 a = sourceOut[v] + Vec3{-in.z, in.y, in.x} * d;
        const Vec3 b = sourceOut[v] + Vec3{-out.z, out.y, out.x} * d;
        auto along = [](const Vec3& p, const Vec3& s0, const Vec3& s1) {
            const Vec3 e = s1 - s0;
            const float len = LengthSq(e);
            return len > 0.0f ? Dot(p - s0, e) / len : -1.0f;
        };
        // Only an outer turn has both arc ends within the offset edges. With d = 1 and a line from
        // (-10,0) to (0,0) turning to -z, the offset corner is (1,1) and ta is 10/11; turning to
        // +z, it is (-1,1) and ta is 10/9, so no arc is made.
        const float ta = along(a, resultOut[u], resultOut[v]);
        const float tb = along(b, resultOut[v], resultOut[w]);
        if (ta < 1e-5f || ta > 0.99999f || tb < 1e-5f || tb > 0.99999f)
            continue;
        float start = HeadingAngle(a - sourceOut[v]) + kHalfPi;
        const float end = HeadingAngle(b - sourceOut[v]) + kHalfPi;
        if (start > end)
            start -= kTwoPi;
        std::vector<Vec3> arc;
        MakeArcPoints(sourceOut[v], arc, start, end, d, -1);
        if (arc.empty())
            continue;
        const float y = resultOut[v].y;
        for (Vec3& p : arc)
            p.y = y;
        resultOut[v] = arc[0];
        const Vec3 centre = sourceOut[v];
        for (size_t k = 1; k < arc.size(); ++k) {
            const int at = v + static_cast<int>(k);
            resultOut.insert(resultOut.begin() + at, arc[k]);
            // Every arc point is paired with the same source corner. The next corner therefore
            // still finds its true incoming direction when it looks back at the last arc point.
            sourceOut.insert(sourceOut.begin() + at, centre);
            corners.insert(corners.begin() + at, 0);
            inserted.push_back(at);
        }
        v += static_cast<int>(arc.size()) - 1;
    }

    if (m_reversed) {
        std::reverse(sourceOut.begin(), sourceOut.end());
        std::reverse(resultOut.begin(), resultOut.end());
        std::reverse(corners.begin(), corners.end());
        const int n = m_count;
        const int r = static_cast<int>(removed.size());
        // Each index is mirrored in the list length of its own moment: with 6 points, a first
        // removal at 1 becomes 6 - 1 - 1 = 4.
        for (int k = 0; k < r; ++k)
            removed[k] = (n - k) - removed[k] - 1;
        for (int k = 0; k < static_cast<int>(inserted.size()); ++k)
            inserted[k] = (n - r) + k - inserted[k];
    }
}
