/*
 * Builds a tree of splitting planes from a mesh's triangles and cuts polygons against it. Build
 * gives each node the plane of the first polygon in its list and sorts the rest, cut where
 * necessary, into front and back lists for its children. ClipPolygons sends polygons down the same
 * tree, keeps pieces that leave it in front of a node and drops those that leave it behind one.
 * Both share one splitting routine and use their own stack instead of recursion, so a deep tree
 * does not exhaust the call stack.
 */
#include "shape/kernels/SolidBsp.h"

#include "core/MeshVertex.h"
#include "render/Mesh.h"
#include "shape/kernels/GeometryD.h"
#include "shape/kernels/SolidBspNode.h"
#include "shape/kernels/SolidBspPolygon.h"

#include <utility>

namespace {

// The float 1e-5 taken as a double.
constexpr double kBspSideTolerance = 9.999999747378752e-6;

Vec3D BspPosition(const Vec3D& v)
{
    return v;
}
Vec3D BspPosition(const SolidBspVertex& v)
{
    return {v.values[0], v.values[1], v.values[2]};
}

Vec3D BspLerp(const Vec3D& v, const Vec3D& p, double t)
{
    return v + (p - v) * t;
}
// All eight values are interpolated alike, so a cut vertex's normal is not brought back to unit
// length.
SolidBspVertex BspLerp(const SolidBspVertex& v, const SolidBspVertex& p, double t)
{
    SolidBspVertex x;
    for (int i = 0; i < 8; ++i)
        x.values[i] = v.values[i] + (p.values[i] - v.values[i]) * t;
    return x;
}

// Returns 1 or -1 when the polygon is wholly in front or behind, touching allowed, and 0
// otherwise. A 0 with both lists empty means that no point is off the plane. The points must not
// live in front or back, since those are cleared before the points are copied.
template <class V>
int SplitByPlane(const PlaneD& plane, const V* points, int count, std::vector<V>& front,
                 std::vector<V>& back)
{
    // Fixed scratch for the usual small polygons.
    double fixedValues[32];
    int fixedSides[32];
    std::vector<double> moreValues;
    std::vector<int> moreSides;
    double* values = fixedValues;
    int* sides = fixedSides;
    if (count > 32) {
        moreValues.resize(size_t(count));
        moreSides.resize(size_t(count));
        values = moreValues.data();
        sides = moreSides.data();
    }
    int firstOff = -1, pos = 0, neg = 0;
    for (int i = 0; i < count; ++i) {
        values[i] = plane.Value(BspPosition(points[i]));
        // Values within the tolerance count as on the plane, so 5e-6 gives side 0 and causes no
        // cut by itself.
        sides[i] = values[i] < -kBspSideTolerance ? -1 : (values[i] > kBspSideTolerance ? 1 : 0);
        if (sides[i] != 0 && firstOff < 0)
            firstOff = i;
        pos += sides[i] > 0;
        neg += sides[i] < 0;
    }
    // A polygon wholly on one side leaves both lists as they were; the caller keeps it whole.
    if (neg == 0 && pos > 0)
        return 1;
    if (pos == 0 && neg > 0)
        return -1;
    front.clear();
    back.clear();
    if (firstOff < 0)
        return 0;
    // Starting from a vertex off the plane gives the walk a definite side. It begins at the
    // following vertex and finishes with firstOff itself, so each vertex is visited once.
    int current = sides[firstOff];
    for (int step = 1; step <= count; ++step) {
        const int k = (firstOff + step) % count;
        const int prev = (k + count - 1) % count;
        // A vertex on the plane stays with the side the walk is currently on.
        if (sides[k] == 0 || sides[k] == current) {
            (current > 0 ? front : back).push_back(points[k]);
            continue;
        }
        // With values -1 at k and 3 at prev, t is -1 / -4 = 0.25, a quarter of the way from k back
        // to prev. If prev has value 0, t is 1 and x repeats prev, which is how a vertex on the
        // plane also reaches the second list.
        const V x = BspLerp(points[k], points[prev], values[k] / (values[k] - values[prev]));
        back.push_back(x);
        front.push_back(x);
        (sides[k] > 0 ? front : back).push_back(points[k]);
        current = sides[k];
    }
    return 0;
}

SolidBspVertex WidenBspVertex(const MeshVertex& m)
{
    return {
        {m.position.x, m.position.y, m.position.z, m.normal.x, m.normal.y, m.normal.z, m.u, m.v}};
}

// Pieces stay in double through all their cuts and are rounded to float here, once, when they
// leave the tree.
MeshVertex NarrowBspVertex(const SolidBspVertex& v)
{
    const double* x = v.values;
    return {{float(x[0]), float(x[1]), float(x[2])},
            {float(x[3]), float(x[4]), float(x[5])},
            float(x[6]),
            float(x[7])};
}

} // namespace

int SplitPolygonByPlaneD(const PlaneD& plane, const Vec3D* points, int count,
                         std::vector<Vec3D>& front, std::vector<Vec3D>& back)
{
    return SplitByPlane(plane, points, count, front, back);
}

int SplitVertexPolygonByPlaneD(const PlaneD& plane, const SolidBspVertex* points, int count,
                               std::vector<SolidBspVertex>& front,
                               std::vector<SolidBspVertex>& back)
{
    return SplitByPlane(plane, points, count, front, back);
}

// Destroying nested owners directly would recurse once per level. Here the children are moved out
// first, so a node has none left when it is destroyed.
SolidBspNode::~SolidBspNode()
{
    std::vector<std::unique_ptr<SolidBspNode>> pending;
    if (front)
        pending.push_back(std::move(front));
    if (back)
        pending.push_back(std::move(back));
    while (!pending.empty()) {
        std::unique_ptr<SolidBspNode> node = std::move(pending.back());
        pending.pop_back();
        if (node->front)
            pending.push_back(std::move(node->front));
        if (node->back)
            pending.push_back(std::move(node->back));
    }
}

SolidBsp::SolidBsp() = default;
SolidBsp::~SolidBsp() = default;

void SolidBsp::Build(const Mesh& mesh)
{
    // Welding would not move a corner: the triangles' positions are all the tree needs.
    root.reset();
    planes.reset();
    const std::vector<MeshVertex>& vertices = mesh.Vertices();
    const std::vector<uint32_t>& indices = mesh.indices;
    const size_t triangles = indices.size() / 3;
    // Root stays null for an empty mesh, which makes ClipPolygons leave its input unchanged.
    if (vertices.empty() || triangles == 0)
        return;
    planes = std::make_unique<PlaneD[]>(triangles);
    std::vector<SolidBspPolygon> polygons;
    polygons.reserve(triangles);
    for (size_t k = 0; k < triangles; ++k) {
        SolidBspPolygon p{int(k), {}};
        for (int c = 0; c < 3; ++c) {
            const uint32_t i = indices[3 * k + c];
            // An index past the end of the vertices is read as the origin instead of reaching
            // outside the array.
            const Vec3 q = i < vertices.size() ? vertices[i].position : Vec3{0, 0, 0};
            p.vertices.push_back({q.x, q.y, q.z});
        }
        // Planes are stored by triangle number, and pieces carry that number along, so a cut piece
        // keeps its triangle's original plane.
        planes[k] = PolygonNormalNewell(p.vertices.data(), 3);
        polygons.push_back(std::move(p));
    }

    root = std::make_unique<SolidBspNode>();
    std::vector<std::pair<SolidBspNode*, std::vector<SolidBspPolygon>>> pending;
    pending.emplace_back(root.get(), std::move(polygons));
    std::vector<Vec3D> frontPart, backPart;
    while (!pending.empty()) {
        SolidBspNode* node = pending.back().first;
        std::vector<SolidBspPolygon> list = std::move(pending.back().second);
        pending.pop_back();
        // The list has at least one entry, because children are created for non-empty lists alone.
        // That entry is used up here, and each other polygon adds at most one piece per side, so a
        // child's list is shorter than its parent's and the loop ends.
        node->plane = list[0].plane;
        const PlaneD& plane = planes[size_t(node->plane)];
        std::vector<SolidBspPolygon> frontList, backList;
        for (size_t i = 1; i < list.size(); ++i) {
            SolidBspPolygon& p = list[i];
            const int side = SplitPolygonByPlaneD(plane, p.vertices.data(), int(p.vertices.size()),
                                                  frontPart, backPart);
            if (side > 0) {
                frontList.push_back(std::move(p));
            } else if (side < 0) {
                backList.push_back(std::move(p));
            } else {
                // Pieces with fewer than three corners are dropped. A polygon lying in the node's
                // plane leaves both parts empty and so disappears from the tree as well.
                if (backPart.size() >= 3)
                    backList.push_back({p.plane, backPart});
                if (frontPart.size() >= 3) {
                    p.vertices = frontPart;
                    frontList.push_back(std::move(p));
                }
            }
        }
        // The back subtree is pushed first so that the front one is built first.
        if (!backList.empty()) {
            node->back = std::make_unique<SolidBspNode>();
            pending.emplace_back(node->back.get(), std::move(backList));
        }
        if (!frontList.empty()) {
            node->front = std::make_unique<SolidBspNode>();
            pending.emplace_back(node->front.get(), std::move(frontList));
        }
    }
}

void SolidBsp::ClipPolygons(std::vector<std::vector<MeshVertex>>& polygons) const
{
    if (polygons.empty() || !root)
        return;
    std::vector<std::vector<MeshVertex>> kept;
    std::vector<std::pair<const SolidBspNode*, std::vector<SolidBspVertex>>> pending;
    std::vector<SolidBspVertex> frontPart, backPart;
    for (const std::vector<MeshVertex>& polygon : polygons) {
        std::vector<SolidBspVertex> wide;
        for (const MeshVertex& v : polygon)
            wide.push_back(WidenBspVertex(v));
        pending.emplace_back(root.get(), std::move(wide));
        while (!pending.empty()) {
            const SolidBspNode* node = pending.back().first;
            std::vector<SolidBspVertex> part = std::move(pending.back().second);
            pending.pop_back();
            const int side = SplitVertexPolygonByPlaneD(planes[size_t(node->plane)], part.data(),
                                                        int(part.size()), frontPart, backPart);
            // A polygon lying in the plane is treated as in front. For wholly one-sided polygons
            // the splitter leaves its lists alone, so the part itself is moved across and the
            // other list emptied.
            if (side > 0 || (side == 0 && frontPart.empty() && backPart.empty())) {
                frontPart = std::move(part);
                backPart.clear();
            } else if (side < 0) {
                backPart = std::move(part);
                frontPart.clear();
            }
            // Back before front on the stack: the front part is followed first, which keeps the
            // kept pieces in the order a recursive walk gives.
            if (!backPart.empty() && node->back)
                pending.emplace_back(node->back.get(), std::move(backPart));
            // A back part with no back child to go to has been dropped by now, while a front part
            // with no front child is finished and kept.
            if (!frontPart.empty()) {
                if (node->front) {
                    pending.emplace_back(node->front.get(), std::move(frontPart));
                } else {
                    std::vector<MeshVertex> out;
                    for (const SolidBspVertex& v : frontPart)
                        out.push_back(NarrowBspVertex(v));
                    kept.push_back(std::move(out));
                }
            }
            // Moved-from vectors have unspecified contents, so both are returned to empty before
            // the next part.
            frontPart.clear();
            backPart.clear();
        }
    }
    // One input polygon may end up as several pieces or none, so positions in the result do not
    // match those in the input.
    polygons = std::move(kept);
}
