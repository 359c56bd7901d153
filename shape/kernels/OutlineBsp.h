#pragma once

#include "core/Box3.h"
#include "core/Vec2.h"
#include "core/Vec3.h"

#include <array>
#include <memory>
#include <vector>

struct MeshVertex;
struct OutlineBspNode;

// A vertex of twelve floats with the position first (water surfaces).
using ClipVertex = std::array<float, 12>;

// A plan partition tree of one closed outline's edges: cuts polygons and polylines along the
// outline and keeps the wanted side, whatever the outline's convexity, and tests plan points.
// Queries only read the tree, so several threads may query one tree; a build must not overlap
// them. 3D points are tested by x and z, Vec2 points by their two coordinates.
class OutlineBsp
{
public:
    OutlineBsp();
    ~OutlineBsp();
    OutlineBsp(const OutlineBsp&) = delete;
    OutlineBsp& operator=(const OutlineBsp&) = delete;

    // Rebuilds the tree. The outline is simplified (tolerance above 0) and turned clockwise in
    // place; fewer than three points leave the tree empty. The heights give the bounds' y range.
    void Build(std::vector<Vec2>& outline, float lowest, float highest, bool keepOutside,
               float simplifyTolerance);
    void BuildFrom3D(const std::vector<Vec3>& outline, float lowest, float highest, bool keepOutside,
                     float simplifyTolerance);
    // The same for an area with holes: the first loop bounds it (turned clockwise), the others
    // are holes in it (turned the other way). Loops of fewer than three points are left out.
    void BuildLoops(std::vector<std::vector<Vec2>>& loops, float lowest, float highest, bool keepOutside,
                    float simplifyTolerance);

    // Distance within which a point counts as on an edge's line (0.001 unless set before Build).
    void SetTolerance(float tolerance) { m_tolerance = tolerance; }

    bool Empty() const { return !m_root; }
    const Box3& Bounds() const { return m_bounds; }
    bool KeepOutside() const { return m_keepOutside; }

    // Inside or on the outline (within the tolerance); false for an empty tree.
    bool ContainsPoint(const Vec2& point) const;

    // Cuts a polygon along the outline: the parts inside go to inside, the others to outside
    // when given, whichever side the tree keeps. An empty tree has no inside.
    void ClipPolygon(const std::vector<Vec3>& polygon, std::vector<std::vector<Vec3>>& inside,
                     std::vector<std::vector<Vec3>>* outside) const;
    // Polygons: the kept parts go to kept, the others to rest when given.
    void SplitPolygons(const std::vector<Vec3>& polygon, std::vector<std::vector<Vec3>>& kept,
                       std::vector<std::vector<Vec3>>* rest) const;
    // mode 0 keeps the outside, 1 the inside, anything else what the tree was built to keep.
    void SplitTriangles(const std::vector<MeshVertex>& polygon,
                        std::vector<std::vector<MeshVertex>>& kept,
                        std::vector<std::vector<MeshVertex>>* rest, int mode) const;
    void ClipPolygons(const std::vector<ClipVertex>& polygon,
                      std::vector<std::vector<ClipVertex>>& kept) const;

    // Polylines: the kept pieces are appended; pieces of this call whose ends meet are joined
    // again, so a line cut only by the tree's inner partition lines comes out whole.
    void ClipPolyline2D(const std::vector<Vec2>& polyline, std::vector<std::vector<Vec2>>& kept) const;
    void ClipPolyline(const std::vector<Vec3>& polyline, std::vector<std::vector<Vec3>>& kept) const;

    // Whether a plan box comes within the tolerance of an edge of the outline (always true for
    // outlines too long to keep their edges' boxes).
    bool NearEdges(float minX, float maxX, float minZ, float maxZ) const;
    // The side of the leaf a plan point falls in: -1 inside the outline, 1 outside.
    int LeafSide(float x, float z) const;

private:
    void Insert(OutlineBspNode& node, Vec2 a, Vec2 b, float nx, float ny, float d);

    std::unique_ptr<OutlineBspNode> m_root;
    // The plan boxes of the edges (min x, max x, min z, max z), grown by the tolerance.
    std::vector<std::array<float, 4>> m_edgeBoxes;
    Box3 m_bounds = kEmptyBox3;
    float m_tolerance = 0.001f;
    bool m_keepOutside = true;
};

// Runs closed polylines through the trees in turn (each keeping its own side). True when one
// closed polyline of more than two points results; it is then left without a repeated end.
bool ClipPolylinesByOutlines(std::vector<std::vector<Vec3>>& polylines,
                             const std::vector<const OutlineBsp*>& trees);
