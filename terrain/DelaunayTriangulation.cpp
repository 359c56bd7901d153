/*
 * Builds a Delaunay triangulation in plan by inserting points one at a time into a quad-edge
 * structure. The constructor encloses the box in one large triangle, whose corners are vertices 0
 * to 2, so input point i is vertex i + 3. It then inserts the sites in Hilbert order, and for each
 * one InsertSite locates the face, splits it and swaps edges until the circle test holds. At the
 * end EmitFace reads triangles and hull edges from the finished mesh, and FillBridgeTriangles can
 * append samples where a triangle spans a gap within one line.
 */
#include "terrain/DelaunayTriangulation.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/Vec3.h"
#include "terrain/PlanBox.h"
#include "terrain/Terrain.h"
#include "water/features/PointTreeXZ.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

namespace {

// Sites closer than this on both axes count as one, and a site this near an edge counts as lying
// on it.
constexpr double kSame = 1e-6;
// Ends a walk that rounding has sent round in circles.
constexpr int kMaxWalk = 999999;
constexpr QuadEdgeList::Edge kNoEdge = ~QuadEdgeList::Edge(0);

// Twice the signed area of a, b, c; positive when they turn counter-clockwise.
double Orient(double ax, double az, double bx, double bz, double cx, double cz)
{
    return (bx - ax) * (cz - az) - (bz - az) * (cx - ax);
}

// Positive when d lies inside the circle through the counter-clockwise a, b, c.
double InCircle(double ax, double az, double bx, double bz, double cx, double cz, double dx, double dz)
{
    const double adx = ax - dx, adz = az - dz;
    const double bdx = bx - dx, bdz = bz - dz;
    const double cdx = cx - dx, cdz = cz - dz;
    const double ad = adx * adx + adz * adz;
    const double bd = bdx * bdx + bdz * bdz;
    const double cd = cdx * cdx + cdz * cdz;
    return adx * (bdz * cd - bd * cdz) - adz * (bdx * cd - bd * cdx) + ad * (bdx * cdz - bdz * cdx);
}

// The smaller number goes into the high half, so (7, 3) and (3, 7) give the same key.
uint64_t PairKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}


// Position along a Hilbert curve over the unit square, at 2^16 steps a side; outside the
// square is its edge.
uint64_t HilbertKey(double u, double v)
{
    constexpr uint32_t kSide = 1u << 16;
    auto step = [](double t) {
        return static_cast<uint32_t>(std::clamp(t, 0.0, 1.0) * double(kSide - 1));
    };
    uint32_t x = step(u), y = step(v);
    uint64_t key = 0;
    // Each round reads one bit of x and y, from the highest down, and adds the cells of the
    // quadrants passed before this one. The quadrants (0,0), (0,1), (1,1), (1,0) count as 0 to 3.
    for (uint32_t s = kSide / 2; s > 0; s /= 2) {
        const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        key += static_cast<uint64_t>(s) * s * ((3 * rx) ^ ry);
        // Turns or mirrors the quadrant so that the curve's pieces join end to end. The flip also
        // changes bits already read, which does no harm as they are not read again.
        if (ry == 0) {
            if (rx == 1) {
                x = kSide - 1 - x;
                y = kSide - 1 - y;
            }
            std::swap(x, y);
        }
    }
    return key;
}

}  // namespace

// One edge takes four slots in a row, so the number returned is a multiple of 4 and e >> 2 is its
// record. The ends start as rings of their own, while the two slots between them point at each
// other because a lone edge has the same face on both sides. The origins are placeholders until
// SetEnds.
QuadEdgeList::Edge QuadEdgeList::MakeEdge()
{
    const Edge e = static_cast<Edge>(m_next.size());
    m_next.insert(m_next.end(), {e, e + 3, e + 2, e + 1});
    m_origin.insert(m_origin.end(), {0, 0, 0, 0});
    m_deleted.push_back(0);
    return e;
}

// Joins the rings at two origins when they are separate and splits the ring when they are one, so
// a second call with the same edges undoes the first. alpha and beta have to be read before the
// first swap changes what Onext returns.
void QuadEdgeList::Splice(Edge a, Edge b)
{
    const Edge alpha = Rot(Onext(a));
    const Edge beta = Rot(Onext(b));
    std::swap(m_next[a], m_next[b]);
    std::swap(m_next[alpha], m_next[beta]);
}

void QuadEdgeList::Remove(Edge e)
{
    Splice(e, Oprev(e));
    Splice(Sym(e), Oprev(Sym(e)));
    // The record is marked and never reused, so the numbers of other edges hold and a remembered
    // edge can still be checked for deletion.
    m_deleted[e >> 2] = 1;
}

void QuadEdgeList::Reserve(size_t records)
{
    m_next.reserve(records * 4);
    m_origin.reserve(records * 4);
    m_deleted.reserve(records);
}

DelaunayTriangulation::DelaunayTriangulation(const Box3& box, std::vector<Vec3>& points,
                                             const std::vector<int>* groups, std::vector<int>& triangles,
                                             std::vector<int>* hullEdges)
{
    triangles.clear();
    if (hullEdges)
        hullEdges->clear();

    Box3 b = box;
    if (Box3IsEmpty(b)) {
        // Nothing to enclose by: take the points' own extent so the corners still surround them.
        for (const Vec3& p : points)
            if (std::isfinite(p.x) && std::isfinite(p.z))
                Box3Extend(b, {p.x, 0.0f, p.z});
        b.minY = b.maxY = 0.0f;
    }
    if (!Box3IsEmpty(b)) {
        b.Grow({20.0f, 0.0f, 20.0f});
        if (b.maxX - b.minX < 1.0f) {
            b.minX -= 1.0f;
            b.maxX += 1.0f;
        }
        if (b.maxZ - b.minZ < 1.0f) {
            b.minZ -= 1.0f;
            b.maxZ += 1.0f;
        }
    } else {
        // No box and no finite point: a small box around the origin keeps the sizes below above
        // zero.
        b = {-1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f};
    }
    const double x0 = b.minX, z0 = b.minZ, x1 = b.maxX, z1 = b.maxZ;
    const double w = x1 - x0, d = z1 - z0;

    // Plan depth is stored negated: the enclosing corners below run clockwise in (x, z), and
    // the quad-edge tests expect counter-clockwise faces.
    const size_t n = points.size();
    m_x.reserve(n + 3);
    m_z.reserve(n + 3);
    // The triangle's slanted sides run at 45 degrees and pass through the far corners of the box,
    // and its base lies along z0. For a box 10 wide and 4 deep at the origin the corners are (-4,
    // 0), (5, 9) and (14, 0), and the left side meets x = 0 at z = 4.
    m_x.insert(m_x.end(), {x0 - d, x0 + w / 2, x1 + d});
    m_z.insert(m_z.end(), {-z0, -(z1 + w / 2), -z0});
    m_heights.reserve(n);
    // Room to start with, not a limit: a site inside a face adds three records and one on an edge
    // adds four, since deleted records remain.
    m_edges.Reserve(3 * n + 8);

    const Edge ea = m_edges.MakeEdge();
    m_edges.SetEnds(ea, 0, 1);
    const Edge eb = m_edges.MakeEdge();
    m_edges.SetEnds(eb, 1, 2);
    m_edges.Splice(QuadEdgeList::Sym(ea), eb);
    // Closes the triangle with the edge from corner 2 back to corner 0.
    Connect(eb, ea);
    m_start = ea;

    // About four points per hint cell, so 10,000 points give a 50 by 50 grid.
    m_hintSide = static_cast<int>(std::clamp(std::sqrt(static_cast<double>(n) / 4.0), 1.0, 1024.0));
    m_hints.assign(static_cast<size_t>(m_hintSide) * m_hintSide, kNoEdge);
    m_hintX0 = x0;
    // The smallest stored depth, since z1 is the largest before the sign changes.
    m_hintZ0 = -z1;
    m_hintScale = m_hintSide / std::max(w, d);

    int walkDrops = 0, outside = 0;
    // Every entry first, so that a site's number is its input position whatever the order of
    // insertion.
    std::vector<std::pair<uint64_t, uint32_t>> order;
    order.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = points[i];
        m_heights.push_back(p.y);
        const double px = p.x, pz = -static_cast<double>(p.z);
        m_x.push_back(px);
        m_z.push_back(pz);
        // NaN and infinite coordinates are refused first. The rest is measured against the large
        // triangle, so a point slightly outside the box can still be used.
        const bool inside = std::isfinite(px) && std::isfinite(pz) &&
                            Orient(m_x[0], m_z[0], m_x[1], m_z[1], px, pz) > 0.0 &&
                            Orient(m_x[1], m_z[1], m_x[2], m_z[2], px, pz) > 0.0 &&
                            Orient(m_x[2], m_z[2], m_x[0], m_z[0], px, pz) > 0.0;
        if (!inside) {
            ++outside;
            ++m_skipped;
            continue;
        }
        order.push_back({HilbertKey((px - m_hintX0) / std::max(w, d), (pz - m_hintZ0) / std::max(w, d)),
                         static_cast<uint32_t>(i)});
    }
    // Inserted along a space-filling curve: each site lands next to the one before, so the walk
    // that locates it is a few steps and the edges it touches are still in the cache. In input
    // order a million random points took twenty times as long per point as ten thousand.
    // Sites of one key keep their input order, so of two equal points the first stays.
    std::sort(order.begin(), order.end());
    for (const auto& [key, i] : order) {
        // InsertSite returns false both for a repeated point and for a failed walk. The change in
        // m_walkDrops tells them apart, so only failed walks reach the log while both count as
        // skipped.
        const int drops = m_walkDrops;
        m_site = static_cast<int>(i) + 3;
        if (!InsertSite(m_x[m_site], m_z[m_site])) {
            ++m_skipped;
            walkDrops += m_walkDrops - drops;
        }
    }
    if (walkDrops || outside)
        Log("Triangulation left out %d points (%d outside its box, %d not located)", walkDrops + outside, outside,
            walkDrops);

    std::unordered_set<uint64_t> hullKeys;
    const uint32_t records = m_edges.RecordCount();
    for (uint32_t r = 0; r < records; ++r) {
        if (m_edges.IsDeleted(r))
            continue;
        for (uint32_t k = 0; k < 4; ++k)
            EmitFace(r * 4 + k, triangles, hullEdges, hullKeys);
    }

    // Runs after the faces are read, so the samples it adds to points are in none of these
    // triangles. They take effect only when the caller triangulates again.
    if (groups && groups->size() == points.size())
        FillBridgeTriangles(points, *groups, triangles, std::min(Terrain::CellWidth, Terrain::CellDepth));
}

// The comparison is strict: a point exactly on the line is neither right nor left of the edge.
// Locate relies on this to stop at an edge the site lies on.
bool DelaunayTriangulation::RightOf(double x, double z, Edge e) const
{
    const int o = m_edges.Org(e), t = m_edges.Dest(e);
    return Orient(x, z, m_x[t], m_z[t], m_x[o], m_z[o]) > 0.0;
}

bool DelaunayTriangulation::LeftOf(double x, double z, Edge e) const
{
    const int o = m_edges.Org(e), t = m_edges.Dest(e);
    return Orient(x, z, m_x[o], m_z[o], m_x[t], m_z[t]) > 0.0;
}

// Adds the edge from the end of a to the start of b. Both must have the same face on their left,
// which the new edge divides in two.
DelaunayTriangulation::Edge DelaunayTriangulation::Connect(Edge a, Edge b)
{
    const Edge e = m_edges.MakeEdge();
    m_edges.SetEnds(e, m_edges.Dest(a), m_edges.Org(b));
    m_edges.Splice(e, m_edges.Lnext(a));
    m_edges.Splice(QuadEdgeList::Sym(e), b);
    return e;
}

DelaunayTriangulation::Edge DelaunayTriangulation::StartFor(double x, double z) const
{
    if (m_hints.empty())
        return m_start;
    const int cx = std::clamp(static_cast<int>((x - m_hintX0) * m_hintScale), 0, m_hintSide - 1);
    const int cz = std::clamp(static_cast<int>((z - m_hintZ0) * m_hintScale), 0, m_hintSide - 1);
    const Edge e = m_hints[static_cast<size_t>(cz) * m_hintSide + cx];
    // A remembered edge may have been deleted since, when a later site fell on it; the walk then
    // starts from the latest insertion.
    return e == kNoEdge || m_edges.IsDeleted(e >> 2) ? m_start : e;
}

void DelaunayTriangulation::RememberSite(double x, double z, Edge leaving)
{
    if (m_hints.empty())
        return;
    const int cx = std::clamp(static_cast<int>((x - m_hintX0) * m_hintScale), 0, m_hintSide - 1);
    const int cz = std::clamp(static_cast<int>((z - m_hintZ0) * m_hintScale), 0, m_hintSide - 1);
    m_hints[static_cast<size_t>(cz) * m_hintSide + cx] = leaving;
}

DelaunayTriangulation::Edge DelaunayTriangulation::Locate(double x, double z, bool& found) const
{
    auto same = [&](int v) { return std::fabs(m_x[v] - x) < kSame && std::fabs(m_z[v] - z) < kSame; };
    Edge e = StartFor(x, z);
    for (int step = 0; step < kMaxWalk; ++step) {
        if (same(m_edges.Org(e)) || same(m_edges.Dest(e)))
            break;
        // First the edge is turned so that the site is not on its right. Then the walk moves to a
        // neighbouring edge of the left face that still has the site on its inner side. When
        // neither neighbour qualifies, the site lies in that face or on its border.
        if (RightOf(x, z, e))
            e = QuadEdgeList::Sym(e);
        else if (!RightOf(x, z, m_edges.Onext(e)))
            e = m_edges.Onext(e);
        else if (!RightOf(x, z, m_edges.Dprev(e)))
            e = m_edges.Dprev(e);
        else
            break;
        if (step == kMaxWalk - 1) {
            found = false;
            return e;
        }
    }
    found = true;
    return e;
}

bool DelaunayTriangulation::OnEdge(double x, double z, Edge e) const
{
    const int o = m_edges.Org(e), t = m_edges.Dest(e);
    const double d1 = std::hypot(x - m_x[o], z - m_z[o]);
    const double d2 = std::hypot(x - m_x[t], z - m_z[t]);
    if (d1 < kSame || d2 < kSame)
        return true;
    const double len = std::hypot(m_x[t] - m_x[o], m_z[t] - m_z[o]);
    // Being farther from one end than the edge is long means the site lies past the other end,
    // even if it is on the same straight line.
    if (d1 > len || d2 > len || len <= 0.0)
        return false;
    // Twice the triangle's area divided by the base is its height, the distance from the line. For
    // an edge from (0, 0) to (10, 0) and a site at (4, 0.0000005) it is 0.000005 / 10, below
    // kSame, so the site is on the edge.
    const double dist = std::fabs(Orient(m_x[o], m_z[o], m_x[t], m_z[t], x, z)) / len;
    return dist < kSame;
}

void DelaunayTriangulation::DeleteEdge(Edge e) { m_edges.Remove(e); }

// Turns the diagonal of the quadrilateral formed by the two triangles beside e: it is taken out at
// both ends and put back between the other two corners. The edge keeps its number, so no record is
// added.
void DelaunayTriangulation::Swap(Edge e)
{
    const Edge a = m_edges.Oprev(e);
    const Edge b = m_edges.Oprev(QuadEdgeList::Sym(e));
    m_edges.Splice(e, a);
    m_edges.Splice(QuadEdgeList::Sym(e), b);
    m_edges.Splice(e, m_edges.Lnext(a));
    m_edges.Splice(QuadEdgeList::Sym(e), m_edges.Lnext(b));
    m_edges.SetEnds(e, m_edges.Dest(a), m_edges.Dest(b));
}

bool DelaunayTriangulation::InsertSite(double x, double z)
{
    bool found = false;
    Edge e = Locate(x, z, found);
    if (!found) {
        ++m_walkDrops;
        return false;
    }
    auto same = [&](int v) { return std::fabs(m_x[v] - x) < kSame && std::fabs(m_z[v] - z) < kSame; };
    // Refuses a repeat of an existing vertex, which would give triangles without area.
    if (same(m_edges.Org(e)) || same(m_edges.Dest(e)))
        return false;
    if (OnEdge(x, z, e)) {
        // The order matters: e steps to its neighbour first, and the edge under the site is then
        // reached as that neighbour's Onext. Removing it merges two triangles into one four-sided
        // face around the site.
        e = m_edges.Oprev(e);
        DeleteEdge(m_edges.Onext(e));
    }

    // The constructor names the entry it inserts; otherwise the newest entry is the site.
    const int site = m_site >= 0 ? m_site : static_cast<int>(m_x.size()) - 1;
    Edge base = m_edges.MakeEdge();
    m_edges.SetEnds(base, m_edges.Org(e), site);
    m_edges.Splice(base, e);
    // Serves as the end mark of both loops below and as the fallback start of the next walk.
    m_start = base;
    RememberSite(x, z, QuadEdgeList::Sym(base));
    // Joins each remaining corner of the enclosing face to the site, going round until the first
    // spoke is reached again.
    do {
        base = Connect(e, QuadEdgeList::Sym(base));
        e = m_edges.Oprev(base);
    } while (m_edges.Lnext(e) != m_start);

    for (;;) {
        const Edge t = m_edges.Oprev(e);
        const int td = m_edges.Dest(t), eo = m_edges.Org(e), ed = m_edges.Dest(e);
        // An outer edge is swapped when the new site lies inside the circle through the triangle
        // beyond it. The test is strict, so four points on one circle do not swap back and forth.
        if (RightOf(m_x[td], m_z[td], e) &&
            InCircle(m_x[eo], m_z[eo], m_x[td], m_z[td], m_x[ed], m_z[ed], x, z) > 0.0) {
            Swap(e);
            // A swap exposes another outer edge, which is tested before moving on around the site.
            e = m_edges.Oprev(e);
        } else if (m_edges.Onext(e) == m_start) {
            return true;
        } else {
            e = m_edges.Lprev(m_edges.Onext(e));
        }
    }
}

void DelaunayTriangulation::EmitFace(Edge e, std::vector<int>& triangles, std::vector<int>* hullEdges,
                                     std::unordered_set<uint64_t>& hullKeys) const
{
    const Edge e1 = m_edges.Lnext(e);
    const int a = m_edges.Org(e), b = m_edges.Org(e1), c = m_edges.Org(m_edges.Lnext(e1));
    const int corners = (a < 3) + (b < 3) + (c < 3);
    if (corners == 0) {
        // Each triangle is met from its three edges; the one leaving its largest vertex records
        // it, already in the order that puts that vertex first.
        if (a != b && b != c && a != c && a > b && a > c)
            triangles.insert(triangles.end(), {a - 3, b - 3, c - 3});
        return;
    }
    // A hull edge is the side between two real vertices in a face whose third vertex is an
    // enclosing corner. At least one edge of each face leads from a smaller to a larger number, so
    // skipping the others loses no face.
    if (!hullEdges || corners != 1 || a >= m_edges.Dest(e))
        return;
    int p = a, q = b;
    if (a < 3)
        p = c;
    else if (b < 3)
        q = c;
    // A face can pass the test above twice: with vertices 0, 5, 9 both 0-5 and 5-9 do, and both
    // name the pair 5, 9. The key lets it through once.
    const uint64_t key = PairKey(p, q);
    if (!hullKeys.insert(key).second)
        return;
    hullEdges->insert(hullEdges->end(), {p - 3, q - 3});
}

void FillBridgeTriangles(std::vector<Vec3>& points, const std::vector<int>& groups, const std::vector<int>& triangles,
                         float cellSize)
{
    // Points without a group number take no part, and samples appended below stay out of the
    // trees.
    const int count = static_cast<int>(std::min(points.size(), groups.size()));
    auto marked = [&](const int* t) {
        const int a = t[0], b = t[1], c = t[2];
        if (a >= count || b >= count || c >= count)
            return false;
        // Neighbouring samples of one line are joined along it, never across the ground.
        if (std::abs(a - b) == 1 || std::abs(b - c) == 1 || std::abs(a - c) == 1)
            return false;
        const float ha = points[a].y, hb = points[b].y, hc = points[c].y;
        if (std::fabs(ha - hb) < 1e-5f && std::fabs(hb - hc) < 1e-5f && std::fabs(ha - hc) < 1e-5f)
            return false;
        // Two corners from one line suffice. With the tests above, this picks sloping triangles
        // whose corners are not numbered next to each other, for instance where the mesh spans the
        // bend of a line.
        return groups[a] == groups[b] || groups[b] == groups[c] || groups[a] == groups[c];
    };
    std::vector<size_t> bridges;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        if (marked(&triangles[i]))
            bridges.push_back(i);
    if (bridges.empty() || !(cellSize > 0.0f))
        return;
    const float t = 8.0f * cellSize;

    // One tree per group, over the points the lines themselves gave.
    std::map<int, PointTreeXZ> trees;
    auto treeOf = [&](int group) -> const PointTreeXZ& {
        auto it = trees.find(group);
        if (it != trees.end())
            return it->second;
        std::vector<Vec3> members;
        for (int i = 0; i < count; ++i)
            if (groups[i] == group)
                members.push_back(points[i]);
        // A map does not move its entries when it grows, so the pointers kept in listedTrees
        // survive later calls.
        PointTreeXZ& tree = trees[group];
        tree.Build(members);
        return tree;
    };

    for (size_t at : bridges) {
        int v[3] = {triangles[at], triangles[at + 1], triangles[at + 2]};
        std::stable_sort(v, v + 3, [&](int a, int b) { return points[a].y > points[b].y; });
        // Copies and not references, because the push_back below can move the whole array. H is
        // the highest corner and L the lowest.
        const Vec3 H = points[v[0]], M = points[v[1]], L = points[v[2]];
        // One or two groups, since a bridge has at least two corners in the same one.
        std::vector<int> listed;
        for (int k : v)
            if (std::find(listed.begin(), listed.end(), groups[k]) == listed.end())
                listed.push_back(groups[k]);
        const float ml = PlanDistance(M, L);
        if (ml <= t)
            continue;
        std::vector<const PointTreeXZ*> listedTrees;
        for (int g : listed)
            listedTrees.push_back(&treeOf(g));

        // With t = 96 and ml = 240, n is 3 and P takes five places from M to L. For r = 200, e is
        // 2 and four samples run from H to P.
        const int n = static_cast<int>(std::lround(ml / t));
        for (int k = 0; k <= n + 1; ++k) {
            const Vec3 P = M + (L - M) * (static_cast<float>(k) / static_cast<float>(n + 1));
            const float r = PlanDistance(P, H);
            if (r <= t)
                continue;
            const int e = static_cast<int>(std::lround(r / t));
            for (int j = 0; j <= e + 1; ++j) {
                const float f = static_cast<float>(j) / static_cast<float>(e + 1);
                // At f = 0 this is H's own place, repeated for each P that is far enough away. A
                // later triangulation keeps the original sample there, because it comes earlier in
                // points.
                Vec3 Q = {H.x + f * (P.x - H.x), 0.0f, H.z + f * (P.z - H.z)};
                float weightSum = 0.0f, height = 0.0f;
                for (const PointTreeXZ* tree : listedTrees) {
                    const auto nearest = tree->FindNearest(Q);
                    // The lower bound keeps the negative power finite when Q falls on a sample.
                    const float s = std::max(0.1f, std::sqrt(nearest.distSq));
                    // Nearer lines count for more. With heights 10 at distance 1 and 20 at
                    // distance 16 the weights are 1 and 1/32, which gives about 10.3. With a
                    // single group Q takes the height of its nearest sample.
                    const float weight = std::pow(s, -1.25f);
                    weightSum += weight;
                    height += weight * nearest.point.y;
                }
                if (weightSum < 1e-5f)
                    weightSum = 1.0f;
                Q.y = height / weightSum;
                points.push_back(Q);
            }
        }
    }
}
