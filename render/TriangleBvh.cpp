#include "render/TriangleBvh.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/Vec2.h"
#include "platform/tasks/CriticalSection.h"
#include "platform/tasks/TaskGroup.h"

#include <algorithm>
#include <cmath>

namespace {
// Runs of at most this many triangles stay leaves.
constexpr uint32_t kLeafSize = 8;
// Meshes above this many triangles try the parallel build.
constexpr int32_t kParallelAbove = 64;
constexpr int kMaxDepth = 32;
// The top levels split on the calling thread: the root, its two children, and the four
// grandchildren that the tasks then build.
constexpr int kTopDepth = 3;

struct NodePair
{
    uint32_t a, b;
};
} // namespace

// Working state of one build, shared by its tasks. The node counter is the only value they
// change together, and only under the lock.
struct TriangleBvh::BuildState
{
    const MeshVertex* vertices;
    const uint32_t* indices;
    std::vector<float> centroids; // three per triangle
    std::vector<NodePair> pairs;  // room for the worst case, so tasks never reallocate
    CriticalSection lock;
};

void TriangleBvh::Build(const MeshVertex* vertices, const uint32_t* indices, int vertexCount,
                        int indexCount)
{
    nodes.clear();
    nodeCount = 0;
    order.clear();
    triangleCount = 0;
    if (vertexCount <= 0 || indexCount < 3 || !vertices || !indices)
        return;
    const int32_t t = indexCount / 3;
    // Meshes come from files: a tree over an index past the vertices, or over a position that
    // is not a number, would read beyond the array or never order its triangles.
    for (int32_t i = 0; i < t * 3; ++i) {
        if (indices[i] >= static_cast<uint32_t>(vertexCount)) {
            Log("Picking tree not built: index %u of triangle %d lies beyond the %d vertices",
                indices[i], i / 3, vertexCount);
            return;
        }
        const Vec3& p = vertices[indices[i]].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Log("Picking tree not built: vertex %u of triangle %d is not a finite point",
                indices[i], i / 3);
            return;
        }
    }
    triangleCount = t;
    order.resize(t);
    for (int32_t i = 0; i < t; ++i)
        order[i] = static_cast<uint32_t>(i);

    BuildState state;
    state.vertices = vertices;
    state.indices = indices;
    state.centroids.resize(static_cast<size_t>(t) * 3);
    state.pairs.assign(static_cast<size_t>(t) * 2, NodePair{0, 0});
    for (int32_t i = 0; i < t; ++i) {
        const Vec3& p0 = vertices[indices[i * 3]].position;
        const Vec3& p1 = vertices[indices[i * 3 + 1]].position;
        const Vec3& p2 = vertices[indices[i * 3 + 2]].position;
        float* c = &state.centroids[static_cast<size_t>(i) * 3];
        c[0] = (std::min({p0.x, p1.x, p2.x}) + std::max({p0.x, p1.x, p2.x})) / 2;
        c[1] = (std::min({p0.y, p1.y, p2.y}) + std::max({p0.y, p1.y, p2.y})) / 2;
        c[2] = (std::min({p0.z, p1.z, p2.z}) + std::max({p0.z, p1.z, p2.z})) / 2;
    }

    nodeCount = 1;
    const uint32_t all = static_cast<uint32_t>(t);
    if (t <= kParallelAbove) {
        BuildNode(state, 0, 0, all, 1, kMaxDepth);
    } else {
        BuildNode(state, 0, 0, all, 1, kTopDepth);
        auto isLeaf = [&state](uint32_t n) { return state.pairs[n].a < state.pairs[n].b; };
        const NodePair root = state.pairs[0];
        if (isLeaf(0) || isLeaf(root.a) || isLeaf(root.b)) {
            // An unbalanced top gives the tasks nothing to share: build it all here.
            nodeCount = 1;
            BuildNode(state, 0, 0, all, 1, kMaxDepth);
        } else {
            const uint32_t grand[4] = {state.pairs[root.a].a, state.pairs[root.a].b,
                                       state.pairs[root.b].a, state.pairs[root.b].b};
            TaskGroup group;
            for (uint32_t g : grand) {
                const NodePair range = state.pairs[g];
                group.Run([this, &state, g, range] {
                    BuildNode(state, g, range.a, range.b, kTopDepth, kMaxDepth);
                });
            }
            group.Wait();
        }
    }

    nodes.assign(nodeCount, TriangleBvhNode{});
    for (int32_t i = 0; i < nodeCount; ++i) {
        nodes[i].a = state.pairs[i].a;
        nodes[i].b = state.pairs[i].b;
    }
    ComputeBounds(state, 0);
}

void TriangleBvh::BuildNode(BuildState& state, uint32_t node, uint32_t start, uint32_t end,
                            int depth, int maxDepth)
{
    for (;;) {
        const uint32_t len = end - start;
        NodePair& pair = state.pairs[node];
        if (len <= kLeafSize || depth >= maxDepth) {
            pair = {start, end};
            return;
        }
        {
            CriticalSectionLock hold(state.lock);
            pair.b = static_cast<uint32_t>(nodeCount);
            pair.a = static_cast<uint32_t>(nodeCount + 1);
            nodeCount += 2;
        }
        float lo[3] = {kNone, kNone, kNone}, hi[3] = {-kNone, -kNone, -kNone};
        for (uint32_t i = start; i < end; ++i) {
            const float* c = &state.centroids[static_cast<size_t>(order[i]) * 3];
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], c[k]);
                hi[k] = std::max(hi[k], c[k]);
            }
        }
        const float ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
        int axis;
        if (ey >= ex)
            axis = ey > ez ? 1 : 2;
        else
            axis = ex < ez ? 2 : 0;
        const float mid = (lo[axis] + hi[axis]) / 2;
        uint32_t l = start;
        for (uint32_t i = start; i < end; ++i) {
            if (state.centroids[static_cast<size_t>(order[i]) * 3 + axis] < mid)
                std::swap(order[i], order[l++]);
        }
        if (l == start || l == end)
            l = start + len / 2;
        const uint32_t below = pair.a, above = pair.b;
        BuildNode(state, below, start, l, depth + 1, maxDepth);
        node = above;
        start = l;
        ++depth;
    }
}

void TriangleBvh::ComputeBounds(const BuildState& state, uint32_t node)
{
    TriangleBvhNode& n = nodes[node];
    if (n.a >= n.b) {
        ComputeBounds(state, n.a);
        n.box = nodes[n.a].box;
        ComputeBounds(state, n.b);
        const Box3& other = nodes[n.b].box;
        if (!Box3IsEmpty(other)) {
            Box3Extend(n.box, Box3Min(other));
            Box3Extend(n.box, Box3Max(other));
        }
        return;
    }
    for (uint32_t i = n.a; i < n.b; ++i) {
        const uint32_t* tri = &state.indices[static_cast<size_t>(order[i]) * 3];
        for (int k = 0; k < 3; ++k)
            Box3Extend(n.box, state.vertices[tri[k]].position);
    }
}

bool TriangleBvh::Intersect(const MeshVertex* vertices, const uint32_t* indices,
                            TriangleBvhQuery& query) const
{
    if (nodeCount <= 0 || nodes.empty())
        return false;
    return IntersectRay(vertices, indices, query, 0);
}

bool TriangleBvh::IntersectRay(const MeshVertex* vertices, const uint32_t* indices,
                               TriangleBvhQuery& q, uint32_t node) const
{
    const TriangleBvhNode& n = nodes[node];
    if (!RayIntersectBox(n.box, q.origin, q.direction, q.length, nullptr, 1e-5f))
        return false;
    if (n.a >= n.b) {
        const bool hitA = IntersectRay(vertices, indices, q, n.a);
        if (hitA && q.firstHitSuffices)
            return true;
        const bool hitB = IntersectRay(vertices, indices, q, n.b);
        return hitA || hitB;
    }
    return IntersectTriangles(vertices, indices, order.data(), n.a, n.b, q);
}

bool TriangleBvh::IntersectTriangles(const MeshVertex* vertices, const uint32_t* indices,
                                     const uint32_t* triangles, uint32_t first, uint32_t last,
                                     TriangleBvhQuery& q)
{
    bool hit = false;
    for (uint32_t i = first; i < last; ++i) {
        const uint32_t* tri = &indices[static_cast<size_t>(triangles ? triangles[i] : i) * 3];
        const MeshVertex& v0 = vertices[tri[0]];
        const MeshVertex& v1 = vertices[tri[1]];
        const MeshVertex& v2 = vertices[tri[2]];
        Vec3 point;
        Vec2 uv;
        if (!RayIntersectTriangleBounded(q.origin, q.direction, q.length, nullptr, v0.position,
                                         v1.position, v2.position, &point, &uv, 0.01f))
            continue;
        const Vec3 d = point - q.origin;
        const double distSq = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                              static_cast<double>(d.z) * d.z;
        if (distSq >= q.bestDistanceSq)
            continue;
        Vec3 normal = v0.normal + (v1.normal - v0.normal) * uv.x + (v2.normal - v0.normal) * uv.y;
        Vec3Normalize(normal);
        q.distance = static_cast<float>(std::sqrt(distSq));
        q.point = point;
        q.normal = normal;
        q.bestDistanceSq = distSq;
        hit = true;
        if (q.firstHitSuffices)
            return true;
    }
    return hit;
}
