// QuickHull on a half-edge mesh whose faces, half-edges and point lists are recycled slots.
#include "core/ConvexHull.h"

#include "core/Vec3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {
struct HalfEdge
{
    int vertex;   // end vertex
    int opposite;
    int face;
    int next;
};

struct Face
{
    int edge = -1; // first half-edge; -1 once removed
    Vec3 n{0, 0, 0};
    float d = 0.0f;
    float nLenSq = 0.0f;
    float farthestValue = 0.0f;
    int farthest = -1;
    uint32_t visitIteration = 0;
    bool visible = false;
    bool queued = false;
    uint8_t horizonEdges = 0; // bit i: the i-th half-edge from edge is on the horizon
    std::vector<int> points;
};

Vec3 TriangleNormalOf(const Vec3& a, const Vec3& b, const Vec3& c) { return Cross(a - c, b - c); }

class QuickHull
{
public:
    QuickHull(const Vec3* points, uint32_t n) : m_points(points, points + n), m_n(n) {}

    std::vector<int32_t> Run()
    {
        if (m_n == 0)
            return {};
        Build();
        if (m_planarExtra >= 0)
            for (HalfEdge& e : m_edges)
                if (e.vertex == m_planarExtra)
                    e.vertex = 0;
        return UniqueVertices();
    }

private:
    float PlaneValue(const Face& f, const Vec3& q) const { return Dot(f.n, q) + f.d; }

    void SetPlane(Face& f, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& through)
    {
        f.n = TriangleNormalOf(a, b, c);
        f.d = -Dot(f.n, through);
        f.nLenSq = LengthSq(f.n);
    }

    int EdgeAt(const Face& f, int i) const
    {
        int e = f.edge;
        while (i-- > 0)
            e = m_edges[e].next;
        return e;
    }

    void BuildTetrahedron(int a, int b, int c, int d, bool planes)
    {
        const int order[4][3] = {{b, c, a}, {c, d, a}, {a, d, b}, {b, d, c}};
        m_faces.assign(4, Face{});
        m_edges.assign(12, HalfEdge{});
        for (int f = 0; f < 4; ++f) {
            m_faces[f].edge = f * 3;
            for (int i = 0; i < 3; ++i)
                m_edges[f * 3 + i] = {order[f][i], -1, f, f * 3 + (i + 1) % 3};
        }
        // Half-edge i of a face runs from vertex i - 1 to vertex i; its opposite runs back.
        for (int e = 0; e < 12; ++e) {
            const int to = m_edges[e].vertex;
            const int from = Start(e);
            for (int o = 0; o < 12; ++o)
                if (m_edges[o].vertex == from && Start(o) == to) {
                    m_edges[e].opposite = o;
                    break;
                }
        }
        if (planes)
            for (Face& f : m_faces) {
                const Vec3& p0 = m_points[m_edges[f.edge].vertex];
                const Vec3& p1 = m_points[m_edges[f.edge + 1].vertex];
                const Vec3& p2 = m_points[m_edges[f.edge + 2].vertex];
                SetPlane(f, p0, p1, p2, p0);
            }
    }

    // Start vertex of a half-edge: the end of the previous one in its face.
    int Start(int e) const
    {
        const int prev = m_edges[m_edges[e].next].next;
        return m_edges[prev].vertex;
    }

    // The face takes the point when it lies more than epsilon above its plane.
    bool Accept(Face& f, int point)
    {
        const float v = PlaneValue(f, m_points[point]);
        if (!(v > 0.0f) || !(v * v > m_epsSq * f.nLenSq))
            return false;
        if (f.farthest < 0 || v > f.farthestValue) {
            f.farthestValue = v;
            f.farthest = point;
        }
        f.points.push_back(point);
        return true;
    }

    void Build()
    {
        const uint32_t n = m_n;
        if (n <= 4) {
            int idx[4] = {0, static_cast<int>(std::min(1u, n - 1)),
                          static_cast<int>(std::min(2u, n - 1)),
                          static_cast<int>(std::min(3u, n - 1))};
            const Vec3 nrm = TriangleNormalOf(m_points[idx[0]], m_points[idx[1]], m_points[idx[2]]);
            if (Dot(nrm, m_points[idx[3]]) - Dot(nrm, m_points[idx[0]]) >= 0.0f)
                std::swap(idx[0], idx[1]);
            BuildTetrahedron(idx[0], idx[1], idx[2], idx[3], false);
            return;
        }

        // Extreme points: largest x, smallest x, largest y, smallest y, largest z, smallest z.
        int ext[6] = {0, 0, 0, 0, 0, 0};
        for (uint32_t i = 1; i < n; ++i) {
            const Vec3& p = m_points[i];
            const float c[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                const Vec3& hiP = m_points[ext[a * 2]];
                const Vec3& loP = m_points[ext[a * 2 + 1]];
                const float hi = a == 0 ? hiP.x : a == 1 ? hiP.y : hiP.z;
                const float lo = a == 0 ? loP.x : a == 1 ? loP.y : loP.z;
                if (c[a] > hi)
                    ext[a * 2] = static_cast<int>(i);
                if (c[a] < lo)
                    ext[a * 2 + 1] = static_cast<int>(i);
            }
        }
        float scale = 0.0f;
        for (int k = 0; k < 6; ++k) {
            const Vec3& p = m_points[ext[k]];
            const float c = k < 2 ? p.x : k < 4 ? p.y : p.z;
            scale = std::max(scale, std::fabs(c));
        }
        m_eps = 0.0001f * scale;
        m_epsSq = m_eps * m_eps;

        int pa = -1, pb = -1;
        float best = m_epsSq;
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j) {
                const float d2 = LengthSq(m_points[ext[i]] - m_points[ext[j]]);
                if (d2 > best) {
                    best = d2;
                    pa = ext[i];
                    pb = ext[j];
                }
            }
        if (pa < 0) {
            BuildTetrahedron(0, 1, 2, 3, false);
            return;
        }

        const Vec3 a = m_points[pa], ab = m_points[pb] - a;
        const float abLenSq = LengthSq(ab);
        int pc = -1;
        best = m_epsSq;
        for (uint32_t i = 0; i < n; ++i) {
            const float d2 = LengthSq(Cross(m_points[i] - a, ab)) / abLenSq;
            if (d2 > best) {
                best = d2;
                pc = static_cast<int>(i);
            }
        }
        if (pc < 0) {
            // All points on a line.
            auto differs = [&](uint32_t i, std::initializer_list<int> from) {
                for (int f : from)
                    if (m_points[i] == m_points[f])
                        return false;
                return true;
            };
            int third = pa, fourth = pa;
            for (uint32_t i = 0; i < n; ++i)
                if (differs(i, {pa, pb})) {
                    third = static_cast<int>(i);
                    break;
                }
            for (uint32_t i = 0; i < n; ++i)
                if (differs(i, {pa, pb, third})) {
                    fourth = static_cast<int>(i);
                    break;
                }
            BuildTetrahedron(pa, pb, third, fourth, false);
            return;
        }

        int base[3] = {pa, pb, pc};
        const Vec3 bn = TriangleNormalOf(m_points[pa], m_points[pb], m_points[pc]);
        const float bd = -Dot(bn, m_points[pa]);
        int pd = -1;
        best = m_eps;
        for (uint32_t i = 0; i < n; ++i) {
            const float v = std::fabs(Dot(bn, m_points[i]) + bd);
            if (v > best) {
                best = v;
                pd = static_cast<int>(i);
            }
        }
        if (pd < 0) {
            // All points in a plane: lift an extra apex off it and map it back to point 0 later.
            const Vec3 lift = TriangleNormalOf(m_points[pb], m_points[pc], m_points[pa]);
            m_planarExtra = static_cast<int>(m_points.size());
            m_points.push_back(m_points[0] + lift);
            pd = m_planarExtra;
        }
        if (Dot(bn, m_points[pd]) + bd >= 0.0f)
            std::swap(base[0], base[1]);
        BuildTetrahedron(base[0], base[1], base[2], pd, true);

        for (uint32_t i = 0; i < n; ++i)
            for (Face& f : m_faces)
                if (Accept(f, static_cast<int>(i)))
                    break;
        Expand();
    }

    void Expand()
    {
        std::vector<int> queue;
        size_t head = 0;
        for (int f = 0; f < 4; ++f)
            if (!m_faces[f].points.empty()) {
                queue.push_back(f);
                m_faces[f].queued = true;
            }
        uint32_t iteration = 0;
        std::vector<std::pair<int, int>> stack; // face, half-edge of the face it was entered from
        std::vector<int> visible, horizon, keptPoints, newFaces;

        while (head < queue.size()) {
            const int fi = queue[head++];
            if (head > 4096 && head * 2 > queue.size()) {
                queue.erase(queue.begin(), queue.begin() + static_cast<long>(head));
                head = 0;
            }
            m_faces[fi].queued = false;
            if (m_faces[fi].edge < 0 || m_faces[fi].points.empty())
                continue;
            const int active = m_faces[fi].farthest;
            const Vec3 ap = m_points[active];
            iteration = iteration == std::numeric_limits<uint32_t>::max() ? 1 : iteration + 1;

            // Faces visible from the active point, and the horizon around them.
            visible.clear();
            horizon.clear();
            stack.clear();
            stack.push_back({fi, -1});
            while (!stack.empty()) {
                const auto [f, via] = stack.back();
                stack.pop_back();
                Face& face = m_faces[f];
                if (face.visitIteration == iteration) {
                    if (face.visible)
                        continue;
                } else {
                    face.visitIteration = iteration;
                    face.visible = PlaneValue(face, ap) > 0.0f;
                    face.horizonEdges = 0;
                    if (face.visible) {
                        visible.push_back(f);
                        int e = face.edge;
                        for (int i = 0; i < 3; ++i, e = m_edges[e].next) {
                            const int opp = m_edges[e].opposite;
                            if (opp != via)
                                stack.push_back({m_edges[opp].face, e});
                        }
                        continue;
                    }
                }
                // Entered a face that is not visible: the crossed edge is on the horizon.
                horizon.push_back(via);
                Face& from = m_faces[m_edges[via].face];
                int e = from.edge;
                for (int i = 0; i < 3; ++i, e = m_edges[e].next)
                    if (e == via)
                        from.horizonEdges |= 1 << i;
            }

            if (!OrderHorizon(horizon)) {
                std::fputs("Failed to solve horizon edge.\n", stderr);
                Face& f = m_faces[fi];
                f.points.erase(std::find(f.points.begin(), f.points.end(), active));
                f.farthest = -1;
                for (int p : f.points) {
                    const float v = PlaneValue(f, m_points[p]);
                    if (f.farthest < 0 || v > f.farthestValue) {
                        f.farthestValue = v;
                        f.farthest = p;
                    }
                }
                if (!f.points.empty()) {
                    f.queued = true;
                    queue.push_back(fi);
                }
                continue;
            }

            // Remove the visible faces; their inner half-edges are recycled.
            keptPoints.clear();
            for (int f : visible) {
                Face& face = m_faces[f];
                int e = face.edge;
                for (int i = 0; i < 3; ++i) {
                    const int next = m_edges[e].next;
                    if (!(face.horizonEdges & (1 << i)))
                        m_freeEdges.push_back(e);
                    e = next;
                }
                for (int p : face.points)
                    if (p != active)
                        keptPoints.push_back(p);
                face.points.clear();
                face.edge = -1;
                face.farthest = -1;
                m_freeFaces.push_back(f);
            }

            // New faces (A, B, active) around the horizon loop.
            newFaces.clear();
            const int h = static_cast<int>(horizon.size());
            for (int i = 0; i < h; ++i)
                newFaces.push_back(NewFace());
            for (int i = 0; i < h; ++i) {
                const int ab = horizon[i];
                const int f = newFaces[i];
                const int A = m_edges[m_edges[ab].opposite].vertex, B = m_edges[ab].vertex;
                const int toA = NewEdge(), fromB = NewEdge();
                m_edges[toA] = {A, -1, f, ab};
                m_edges[ab].face = f;
                m_edges[ab].next = fromB;
                m_edges[fromB] = {active, -1, f, toA};
                Face& face = m_faces[f];
                face.edge = toA;
                SetPlane(face, m_points[A], m_points[B], ap, ap);
            }
            for (int i = 0; i < h; ++i) {
                const int fromB = m_edges[m_edges[m_faces[newFaces[i]].edge].next].next;
                const int nextToA = m_faces[newFaces[(i + 1) % h]].edge;
                m_edges[fromB].opposite = nextToA;
                m_edges[nextToA].opposite = fromB;
            }
            for (int p : keptPoints)
                for (int f : newFaces)
                    if (Accept(m_faces[f], p))
                        break;
            for (int f : newFaces)
                if (!m_faces[f].points.empty() && !m_faces[f].queued) {
                    m_faces[f].queued = true;
                    queue.push_back(f);
                }
        }
    }

    // Chains the horizon edges into a loop, each starting where the previous one ends.
    bool OrderHorizon(std::vector<int>& horizon) const
    {
        for (size_t i = 0; i + 1 < horizon.size(); ++i) {
            const int end = m_edges[horizon[i]].vertex;
            size_t j = i + 1;
            while (j < horizon.size() && m_edges[m_edges[horizon[j]].opposite].vertex != end)
                ++j;
            if (j == horizon.size())
                return false;
            std::swap(horizon[i + 1], horizon[j]);
        }
        return true;
    }

    int NewFace()
    {
        if (!m_freeFaces.empty()) {
            const int f = m_freeFaces.back();
            m_freeFaces.pop_back();
            Face& face = m_faces[f];
            face.visible = false;
            face.queued = false;
            face.horizonEdges = 0;
            face.farthest = -1;
            face.visitIteration = 0;
            return f;
        }
        m_faces.emplace_back();
        return static_cast<int>(m_faces.size()) - 1;
    }

    int NewEdge()
    {
        if (!m_freeEdges.empty()) {
            const int e = m_freeEdges.back();
            m_freeEdges.pop_back();
            return e;
        }
        m_edges.push_back({});
        return static_cast<int>(m_edges.size()) - 1;
    }

    std::vector<int32_t> UniqueVertices() const
    {
        std::vector<int32_t> result;
        std::vector<uint8_t> seen(m_n, 0);
        std::vector<uint8_t> done(m_faces.size(), 0);
        std::vector<int> stack;
        for (size_t f = 0; f < m_faces.size(); ++f)
            if (m_faces[f].edge >= 0) {
                stack.push_back(static_cast<int>(f));
                break;
            }
        while (!stack.empty()) {
            const int f = stack.back();
            stack.pop_back();
            if (done[f])
                continue;
            done[f] = 1;
            int e = m_faces[f].edge;
            for (int i = 0; i < 3; ++i, e = m_edges[e].next) {
                const int neighbour = m_edges[m_edges[e].opposite].face;
                if (!done[neighbour] && m_faces[neighbour].edge >= 0)
                    stack.push_back(neighbour);
            }
            e = m_faces[f].edge;
            for (int i = 0; i < 3; ++i, e = m_edges[e].next) {
                const int v = m_edges[e].vertex;
                if (v >= 0 && static_cast<uint32_t>(v) < m_n && !seen[v]) {
                    seen[v] = 1;
                    result.push_back(v);
                }
            }
        }
        return result;
    }

    std::vector<Vec3> m_points; // working copy: may gain the extra apex of a planar set
    uint32_t m_n;
    float m_eps = 0.0f, m_epsSq = 0.0f;
    int m_planarExtra = -1;
    std::vector<Face> m_faces;
    std::vector<HalfEdge> m_edges;
    std::vector<int> m_freeFaces, m_freeEdges;
};
} // namespace

std::vector<int32_t> ConvexHullIndices(const Vec3* points, uint32_t count)
{
    return QuickHull(points, count).Run();
}
