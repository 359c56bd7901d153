/*
 * Stores points twice: in an ordered map that recognises exact repeats and hands out serials, and
 * in a binary tree split by x and z in turn for nearest-point searches. Add asks the map first and
 * grows the tree only for a new point, so the two hold the same set. The tree is never rebalanced,
 * and its shape follows the order of insertion.
 */
#include "water/features/PointMap.h"

#include "core/MathConst.h"

#include <vector>

// Owns its two subtrees. The split axis is not stored but follows from the depth, x at the root
// and then alternating, so Add and Visit have to step it alike.
struct PointMap::Node
{
    Vec3 point;
    int value;
    std::unique_ptr<Node> left, right;
};

namespace {

float PlanCoord(const Vec3& p, int axis) { return axis == 0 ? p.x : p.z; }

}  // namespace

// Defined here, where Node is complete, because the unique_ptr to it in the header cannot be
// destroyed without the full type.
PointMap::PointMap() = default;

PointMap::~PointMap()
{
    // Free the tree without deep recursion: a tree grown from sorted input is a long chain.
    std::vector<std::unique_ptr<Node>> stack;
    if (m_root)
        stack.push_back(std::move(m_root));
    while (!stack.empty()) {
        // Both children are moved out before this node is freed at the end of the pass, so its own
        // destructor finds nothing to recurse into.
        std::unique_ptr<Node> node = std::move(stack.back());
        stack.pop_back();
        if (node->left)
            stack.push_back(std::move(node->left));
        if (node->right)
            stack.push_back(std::move(node->right));
    }
}

void PointMap::Add(const Vec3& point, int value)
{
    // A repeat leaves the counter alone, so serials run without gaps: adding A, B, A, C gives 0, 1
    // and 2. Points that differ only in y are distinct here and both enter the tree.
    if (!m_serials.emplace(point, m_nextSerial).second)
        return;
    ++m_nextSerial;
    // Points at the link itself, so an empty root and an empty child are filled by the same
    // assignment.
    std::unique_ptr<Node>* slot = &m_root;
    int axis = 0;
    while (*slot) {
        Node& node = **slot;
        // Equal coordinates go right; the search relies on this when it takes a split of 0 to the
        // right first.
        slot = PlanCoord(node.point, axis) > PlanCoord(point, axis) ? &node.left : &node.right;
        axis ^= 1;
    }
    *slot = std::make_unique<Node>(Node{point, value, nullptr, nullptr});
}

int PointMap::SerialOf(const Vec3& point) const
{
    auto it = m_serials.find(point);
    return it == m_serials.end() ? -1 : it->second;
}

PointMap::Result PointMap::FindNearest(const Vec3& query) const
{
    // Search state local to each call, so searches may run side by side.
    struct Search
    {
        Vec3 query;
        const Node* best = nullptr;
        float bestDistSq = kNone;

        void Visit(const Node* node, int axis)
        {
            const float dx = query.x - node->point.x, dz = query.z - node->point.z;
            const float d = dx * dx + dz * dz;
            if (d < bestDistSq) {
                best = node;
                bestDistSq = d;
            }
            const float split = PlanCoord(query, axis) - PlanCoord(node->point, axis);
            const bool leftFirst = split < 0;
            const Node* nearChild = leftFirst ? node->left.get() : node->right.get();
            const Node* farChild = leftFirst ? node->right.get() : node->left.get();
            if (nearChild)
                Visit(nearChild, axis ^ 1);
            // Nothing across the split line can be nearer than split squared. With a split of 3
            // the far side is skipped when the best is 4 and searched when it is 25. The near side
            // goes first because it may shrink the best distance.
            if (farChild && split * split < bestDistSq)
                Visit(farChild, axis ^ 1);
        }
    } search{query};
    Result result;
    if (m_root)
        search.Visit(m_root.get(), 0);
    if (search.best) {
        result.found = true;
        result.value = search.best->value;
        result.point = search.best->point;
    }
    return result;
}
