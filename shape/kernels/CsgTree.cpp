/*
 * Sorts an operand's triangles into a binary tree of axis-aligned splits and counts how many of
 * them a ray crosses. BuildCsgTree copies the triangles into a root node, and Subdivide hands them
 * down to children where a split separates them. CountRayHits then walks the tree with a stack,
 * cutting the ray at the splits, while TestNodeTriangles tests each visited node's own triangles.
 * When a crossing is too close to call, the whole walk is repeated with a slightly turned ray,
 * because one miscounted hit would turn inside into outside.
 */
#include "shape/kernels/CsgTree.h"

#include "core/Mat4.h"
#include "core/Vec3.h"
#include "shape/kernels/CsgPolygonList.h"
#include "shape/kernels/CsgTreeNode.h"
#include "shape/kernels/GeometryD.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

double Component(const Vec3D& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

int CsgSide(double value, double tolerance)
{
    return value < -tolerance ? -1 : (value > tolerance ? 1 : 0);
}

// Which side of the plane p[axis] = c a triangle lies on: 0 when it lies in it or crosses it.
int TriangleSide(const CsgTreeTriangle& t, int axis, double c)
{
    // Corners within the band have no vote: sides 0, 1, 1 give 1, while -1, 0, 1 give 0.
    int pos = 0, neg = 0;
    for (const Vec3D& p : t.corners) {
        const int s = CsgSide(Component(p, axis) - c, 1e-5);
        pos += s > 0;
        neg += s < 0;
    }
    if (neg == 0 && pos > 0)
        return 1;
    if (pos == 0 && neg > 0)
        return -1;
    return 0;
}

// A node still to be visited, with the part of the ray that is followed into it.
struct RaySegment
{
    CsgTreeNode* node;
    Vec3D start, end;
};

} // namespace

CsgTreeNode* NewCsgTree()
{
    return new CsgTreeNode;
}

void FreeCsgTreeNode(CsgTreeNode* node)
{
    if (!node)
        return;
    FreeCsgTreeNode(node->negative);
    FreeCsgTreeNode(node->positive);
    delete node;
}

void DeleteCsgTree(CsgTree& tree)
{
    FreeCsgTreeNode(tree.root);
    // Cleared so that a rebuild or the destructor does not free the same nodes again.
    tree.root = nullptr;
}

CsgTree::~CsgTree()
{
    DeleteCsgTree(*this);
}

void BuildCsgTree(const CsgPolygonList& list, CsgTree& tree)
{
    DeleteCsgTree(tree);
    tree.root = NewCsgTree();
    // Corners and planes are copied, so the list may be cut or emptied afterwards without touching
    // the tree. Stamp 0 matches no attempt, as CountRayHits raises the counter before its first
    // test.
    for (const CsgPolygon* p = list.head; p; p = p->next)
        tree.root->triangles.push_back(
            {{p->v[0].position, p->v[1].position, p->v[2].position}, p->plane, 0});
    CsgTree::Subdivide(tree.root, 0);
}

void CsgTree::Subdivide(CsgTreeNode* node, int depth)
{
    for (const CsgTreeTriangle& t : node->triangles)
        for (const Vec3D& p : t.corners) {
            node->boundsMin = {std::min(node->boundsMin.x, p.x), std::min(node->boundsMin.y, p.y),
                               std::min(node->boundsMin.z, p.z)};
            node->boundsMax = {std::max(node->boundsMax.x, p.x), std::max(node->boundsMax.y, p.y),
                               std::max(node->boundsMax.z, p.z)};
        }
    node->boundsMin = node->boundsMin - Vec3D{0.1, 0.1, 0.1};
    node->boundsMax = node->boundsMax + Vec3D{0.1, 0.1, 0.1};
    const int count = int(node->triangles.size());
    // The depth limit also bounds the recursion here and in FreeCsgTreeNode.
    if (count < 8 || depth >= 16)
        return;

    const Vec3D c = (node->boundsMin + node->boundsMax) * 0.5;
    const int half = count / 2;
    int bestAxis = 0, bestScore = 0, bestNeg = 0, bestPos = 0;
    for (int axis = 0; axis < 3; ++axis) {
        int neg = 0, pos = 0;
        for (const CsgTreeTriangle& t : node->triangles) {
            const int s = TriangleSide(t, axis, Component(c, axis));
            neg += s < 0;
            pos += s > 0;
        }
        // The score is the larger distance of the two sides from half the triangles, and the
        // lowest wins. Of 10 triangles, 4 and 4 score 1, while 9 and 1 score 4. Ties keep the
        // earlier axis.
        const int score = std::max(std::abs(neg - half), std::abs(pos - half));
        if (axis == 0 || score < bestScore) {
            bestAxis = axis;
            bestScore = score;
            bestNeg = neg;
            bestPos = pos;
        }
    }
    // A split must put at least one triangle on each side, so each child holds fewer than its
    // parent did.
    if (bestNeg == 0 || bestPos == 0)
        return;

    node->axis = bestAxis;
    node->offset = -Component(c, bestAxis);
    node->negative = new CsgTreeNode;
    node->positive = new CsgTreeNode;
    std::vector<CsgTreeTriangle> stay;
    for (const CsgTreeTriangle& t : node->triangles) {
        const int s = TriangleSide(t, bestAxis, Component(c, bestAxis));
        (s < 0 ? node->negative->triangles : s > 0 ? node->positive->triangles : stay).push_back(t);
    }
    node->triangles.swap(stay);
    Subdivide(node->positive, depth + 1);
    Subdivide(node->negative, depth + 1);
}

bool CsgTree::TestNodeTriangles(CsgTreeNode* node, const Vec3D& start, const Vec3D& end,
                                const Vec3D& direction, int& coplanar, int& hits)
{
    bool retry = false;
    const Vec3D ray = end - start;
    for (CsgTreeTriangle& t : node->triangles) {
        if (t.rayStamp == m_rayStamp)
            continue;
        t.rayStamp = m_rayStamp;
        const Vec3D n{t.plane.a, t.plane.b, t.plane.c};
        const double denominator = Dot(n, ray);
        if (denominator == 0.0)
            continue;
        // Solves for the point start + ray * s on the plane. s is a fraction of the whole ray, so
        // a crossing within it has s from 0 to 1.
        const double s = (-t.plane.d - Dot(n, start)) / denominator;
        if (s < 0.0 || s > 1.0)
            continue;
        const Vec3D x = start + ray * s;
        const double facing = Dot(n, direction);
        // The ray runs almost within the face's plane, where the crossing point is unreliable, so
        // it is not counted and a turned attempt is requested.
        if (std::fabs(facing) < 0.001) {
            retry = true;
            continue;
        }
        bool nearEdge = false;
        if (!PointInTriangleD(x, t.corners[0], t.corners[1], t.corners[2], &nearEdge))
            continue;
        ++hits;
        // A hit this close to the start is contact and still counts as a hit. It is checked before
        // nearEdge, so contact at an edge does not cause a retry.
        if (LengthD(x - start) < 0.01) {
            if (facing > 0.99999)
                coplanar = 1;
            else if (facing < -0.99999)
                coplanar = -1;
        } else if (nearEdge) {
            retry = true;
        }
    }
    return retry;
}

int CsgTree::CountRayHits(const Vec3D& start, const Vec3D& end, const Vec3D& direction,
                          int& coplanar)
{
    // Turns of the retried rays, in units of i hundredths of a degree.
    static const double kTurns[5][2] = {
        {0, 0}, {0.5, 0.25}, {-1.0, -0.5}, {0.75, -0.35}, {-0.35, 0.45}};
    const double length = LengthD(end - start);
    int hits = 0;
    std::vector<RaySegment> stack;
    for (int i = 0; i < 20; ++i) {
        Vec3D dir = direction;
        Vec3D rayEnd = end;
        if (i > 0) {
            // Attempt 7 has a unit of 0.07 degrees and uses row 7 % 5 = 2, which gives turns of
            // -0.07 and -0.035 degrees.
            const double unit = i * 0.01 * (3.14159265358979323846 / 180.0);
            Vec3 turned;
            RotateDirection(turned, {float(direction.x), float(direction.y), float(direction.z)},
                            float(unit * kTurns[i % 5][0]), float(unit * kTurns[i % 5][1]));
            dir = {turned.x, turned.y, turned.z};
            rayEnd = start + dir * length;
        }
        ++m_rayStamp;
        // Hits start over with each attempt, whereas coplanar keeps what an earlier attempt found.
        hits = 0;
        if (!root)
            return 0;
        stack.clear();
        stack.push_back({root, start, rayEnd});
        bool retry = false;
        while (!stack.empty()) {
            const RaySegment top = stack.back();
            stack.pop_back();
            CsgTreeNode* node = top.node;
            if (node->negative || node->positive) {
                const BoundBoxD box{node->boundsMin.x, node->boundsMin.y, node->boundsMin.z,
                                    node->boundsMax.x, node->boundsMax.y, node->boundsMax.z};
                // Missing the box rules out the node and its whole subtree. Leaves skip this test
                // and go straight to their triangles.
                if (!RayIntersectBoxD(box, top.start, dir, LengthD(top.end - top.start)))
                    continue;
                const double vs = Component(top.start, node->axis) + node->offset;
                const double ve = Component(top.end, node->axis) + node->offset;
                const int ss = CsgSide(vs, 0.01), se = CsgSide(ve, 0.01);
                auto push = [&](CsgTreeNode* child, const Vec3D& a, const Vec3D& b) {
                    if (child)
                        stack.push_back({child, a, b});
                };
                // An end within 0.01 of the split cannot be assigned firmly to one side, so both
                // children get the full piece.
                if (ss == 0 || se == 0) {
                    push(node->negative, top.start, top.end);
                    push(node->positive, top.start, top.end);
                } else if (ss == se) {
                    push(ss > 0 ? node->positive : node->negative, top.start, top.end);
                } else {
                    // vs = 2 and ve = -6 give 2 / 8, so the split is crossed a quarter of the way
                    // along the piece.
                    const Vec3D x = top.start + (top.end - top.start) * (vs / (vs - ve));
                    CsgTreeNode* first = ss > 0 ? node->positive : node->negative;
                    CsgTreeNode* second = ss > 0 ? node->negative : node->positive;
                    push(first, top.start, x);
                    push(second, x, top.end);
                }
            }
            // The pieces only steer the descent: triangles are tested against the whole ray, so a
            // hit close to a split is not lost by the cutting. The last of the 20 attempts ignores
            // a retry request and its count stands.
            if (TestNodeTriangles(node, start, rayEnd, dir, coplanar, hits) && i < 19) {
                retry = true;
                break;
            }
        }
        if (!retry)
            return hits;
    }
    return hits;
}
