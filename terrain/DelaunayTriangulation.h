#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

struct Box3;
struct Vec3;

// Quad-edge records of one triangulation: four directed edges each (rotations 0..3), the
// primal ones carrying vertex numbers, the dual ones 0. Records are only marked deleted, so
// edge references stay valid until the list goes.
class QuadEdgeList
{
public:
    using Edge = uint32_t;  // record * 4 + rotation

    Edge MakeEdge();
    static Edge Rot(Edge e) { return (e & ~3u) | ((e + 1) & 3u); }
    static Edge InvRot(Edge e) { return (e & ~3u) | ((e + 3) & 3u); }
    static Edge Sym(Edge e) { return (e & ~3u) | ((e + 2) & 3u); }
    Edge Onext(Edge e) const { return m_next[e]; }
    Edge Oprev(Edge e) const { return Rot(Onext(Rot(e))); }
    Edge Lnext(Edge e) const { return Rot(Onext(InvRot(e))); }
    Edge Lprev(Edge e) const { return Sym(Onext(e)); }
    Edge Dprev(Edge e) const { return InvRot(Onext(InvRot(e))); }
    int Org(Edge e) const { return m_origin[e]; }
    int Dest(Edge e) const { return m_origin[Sym(e)]; }
    void SetEnds(Edge e, int org, int dest)
    {
        m_origin[e] = org;
        m_origin[Sym(e)] = dest;
    }
    void Splice(Edge a, Edge b);
    // Detaches the edge from both its rings and marks its record deleted.
    void Remove(Edge e);
    bool IsDeleted(uint32_t record) const { return m_deleted[record] != 0; }
    uint32_t RecordCount() const { return static_cast<uint32_t>(m_deleted.size()); }
    void Reserve(size_t records);

private:
    std::vector<Edge> m_next;
    std::vector<int> m_origin;
    std::vector<uint8_t> m_deleted;
};

// Delaunay triangulation of ground points by their plan position (x, z), built completely by
// the constructor. Vertex entries 0..2 are the enclosing triangle; input point i is entry
// i + 3, also when it could not be inserted (a duplicate), so indices never shift.
class DelaunayTriangulation
{
public:
    using Edge = QuadEdgeList::Edge;

    // triangles receives three point indices per triangle (cleared first); hullEdges, when
    // given, two point indices per edge of the convex hull. With groups (one per point), the
    // triangles that bridge across a contour line get extra points appended to points.
    DelaunayTriangulation(const Box3& box, std::vector<Vec3>& points, const std::vector<int>* groups,
                          std::vector<int>& triangles, std::vector<int>* hullEdges);

    // Entries that were not inserted: duplicates, and points the location walk gave up on.
    int SkippedCount() const { return m_skipped; }

    // Exposed for the tests of the insertion steps.
    bool InsertSite(double x, double z);
    Edge Locate(double x, double z, bool& found) const;
    bool OnEdge(double x, double z, Edge e) const;
    void DeleteEdge(Edge e);
    void Swap(Edge e);
    void EmitFace(Edge e, std::vector<int>& triangles, std::vector<int>* hullEdges,
                  std::unordered_set<uint64_t>& hullKeys) const;

private:
    bool RightOf(double x, double z, Edge e) const;
    bool LeftOf(double x, double z, Edge e) const;
    Edge Connect(Edge a, Edge b);

    // Point location starts from an edge left by an earlier site in the same cell of a coarse
    // grid, when there is one: walking from the latest site alone crosses the whole mesh for
    // every point of an unsorted list.
    Edge StartFor(double x, double z) const;
    void RememberSite(double x, double z, Edge leaving);

    std::vector<double> m_x, m_z;
    std::vector<Edge> m_hints;
    int m_hintSide = 0;
    double m_hintX0 = 0.0, m_hintZ0 = 0.0, m_hintScale = 0.0;
    std::vector<float> m_heights;
    QuadEdgeList m_edges;
    Edge m_start = 0;
    int m_skipped = 0;
    int m_walkDrops = 0;
    int m_site = -1; // the entry being inserted
};

// Adds points with blended heights inside the triangles that cut across the ground between two
// contour lines with an edge lying along one of them. cellSize is the smaller terrain cell side.
void FillBridgeTriangles(std::vector<Vec3>& points, const std::vector<int>& groups, const std::vector<int>& triangles,
                         float cellSize);

// The triangles of a point set in plan, three point indices each, as the streams ask for them.
inline void TriangulatePointSet(const Box3& box, std::vector<Vec3>& points, std::vector<int>& triangles)
{
    DelaunayTriangulation(box, points, nullptr, triangles, nullptr);
}
