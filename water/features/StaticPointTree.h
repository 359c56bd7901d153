#pragma once

#include "core/MathConst.h"

#include <algorithm>
#include <vector>

// Static 2-d tree over points, searched in plan. The split axes alternate between the two plan
// coordinates that Coords reads (Coords::A and Coords::B of a point), starting with A at the
// root; nodes are stored in pre-order (node 0 is the root). Shared by the plan-point tree and
// the tree over Vec3 points searched in x and z.
template <class Point, class Coords>
class StaticPointTree
{
public:
    struct Nearest
    {
        Point point{};
        float distSq = kNoneSquared;
    };

    // Replaces the contents by a tree over a copy of points.
    void Build(const std::vector<Point>& points)
    {
        m_points.clear();
        m_children.clear();
        const int n = static_cast<int>(points.size());
        if (n == 0)
            return;
        m_points.reserve(n);
        m_children.reserve(n);
        std::vector<Point> work(points);
        BuildPart(work.begin(), work.end(), 0, nullptr);
    }

    bool Empty() const { return m_points.empty(); }
    int NodeCount() const { return static_cast<int>(m_points.size()); }
    const Point& NodePoint(int node) const { return m_points[node]; }
    int LeftChild(int node) const { return m_children[node].left; }
    int RightChild(int node) const { return m_children[node].right; }

    // Updates best with the nearest node point of the subtree at node (split axis: 0 = A,
    // 1 = B). The first point found keeps its place on a tie. Must not be called on an empty
    // tree.
    void FindNearest(int node, const Point& query, int axis, Nearest& best) const
    {
        const Point& p = m_points[node];
        const float da = Coords::A(query) - Coords::A(p);
        const float db = Coords::B(query) - Coords::B(p);
        const float d = da * da + db * db;
        if (d < best.distSq) {
            best.point = p;
            best.distSq = d;
        }
        const float nodeCoord = axis == 0 ? Coords::A(p) : Coords::B(p);
        const float queryCoord = axis == 0 ? Coords::A(query) : Coords::B(query);
        const Children& c = m_children[node];
        const bool leftFirst = nodeCoord > queryCoord;
        const int nearChild = leftFirst ? c.left : c.right;
        const int farChild = leftFirst ? c.right : c.left;
        if (nearChild >= 0)
            FindNearest(nearChild, query, axis ^ 1, best);
        const float split = queryCoord - nodeCoord;
        if (farChild >= 0 && split * split < best.distSq)
            FindNearest(farChild, query, axis ^ 1, best);
    }

    // The nearest point to query starting from "nothing found"; an empty tree finds nothing.
    Nearest FindNearest(const Point& query) const
    {
        Nearest best;
        if (!Empty())
            FindNearest(0, query, 0, best);
        return best;
    }

private:
    struct Children
    {
        int left = -1, right = -1;
    };
    using Iter = typename std::vector<Point>::iterator;

    void BuildPart(Iter first, Iter last, int axis, int* parentSlot)
    {
        if (axis == 0)
            std::sort(first, last, [](const Point& a, const Point& b) { return Coords::A(a) < Coords::A(b); });
        else
            std::sort(first, last, [](const Point& a, const Point& b) { return Coords::B(a) < Coords::B(b); });
        const int index = static_cast<int>(m_points.size());
        if (parentSlot)
            *parentSlot = index;
        const auto count = last - first;
        const Iter mid = first + count / 2;
        m_points.push_back(*mid);
        m_children.push_back({});
        if (mid > first)
            BuildPart(first, mid, axis ^ 1, &m_children[index].left);
        if (mid + 1 < last)
            BuildPart(mid + 1, last, axis ^ 1, &m_children[index].right);
    }

    std::vector<Point> m_points;
    std::vector<Children> m_children;
};
