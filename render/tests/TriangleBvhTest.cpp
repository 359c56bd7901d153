/*
 * Checks the triangle tree against a plain test of all triangles and against its own structural
 * rules. A soup of separate triangles is built into a tree; one helper walks the nodes from the
 * root and counts visits, and rays are then sent through the tree and compared with the
 * brute-force result or with known distances. Further cases cover input that must give no tree,
 * lopsided and coinciding triangles, and which triangle wins when several are hit.
 */
#include "render/TriangleBvh.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {
// Triangles share no vertices, so triangle i owns vertices and indices 3i to 3i + 2; the third
// Add, for example, appends indices 6, 7 and 8. The ray test depends on this when it finds a
// triangle's corners at pick * 3.
struct Soup
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    void Add(Vec3 a, Vec3 b, Vec3 c, Vec3 n = {0, 1, 0})
    {
        for (const Vec3& p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, n, 0, 0});
        }
    }
    TriangleBvh Tree() const
    {
        TriangleBvh bvh;
        bvh.Build(vertices.data(), indices.data(), static_cast<int>(vertices.size()),
                  static_cast<int>(indices.size()));
        return bvh;
    }
};

// Small triangles scattered in a cube, each facing a random way.
Soup RandomSoup(int triangles, unsigned seed, float spread)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-spread, spread), off(-20, 20);
    Soup s;
    for (int i = 0; i < triangles; ++i) {
        const Vec3 c{pos(rng), pos(rng), pos(rng)};
        // The compiler may evaluate these arguments in any order, so one seed can give different
        // soups on different compilers. The tests therefore compare results with each other and
        // expect no particular triangle.
        s.Add(c + Vec3{off(rng), off(rng), off(rng)}, c + Vec3{off(rng), off(rng), off(rng)},
              c + Vec3{off(rng), off(rng), off(rng)}, Vec3{off(rng), off(rng), off(rng)});
    }
    return s;
}

// Every triangle in exactly one leaf, every node reachable once, children inside their parent.
void ExpectSoundTree(const TriangleBvh& bvh, int32_t triangles)
{
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(bvh.nodeCount, static_cast<int32_t>(bvh.nodes.size()));
    std::vector<int> seen(triangles, 0), reached(bvh.nodeCount, 0);
    std::vector<uint32_t> stack{0};
    while (!stack.empty()) {
        const uint32_t n = stack.back();
        stack.pop_back();
        ASSERT_LT(n, bvh.nodes.size());
        ++reached[n];
        const TriangleBvhNode& node = bvh.nodes[n];
        // A node with a < b is a leaf covering positions a to b - 1 of the order array. Otherwise
        // it is an inner node whose a and b are its children, stored side by side with a being the
        // later one, such as a = 2 and b = 1.
        if (node.a >= node.b) {
            EXPECT_EQ(node.a, node.b + 1);
            for (uint32_t c : {node.a, node.b}) {
                const Box3& box = bvh.nodes[c].box;
                EXPECT_TRUE(box.minX >= node.box.minX && box.maxX <= node.box.maxX &&
                            box.minY >= node.box.minY && box.maxY <= node.box.maxY &&
                            box.minZ >= node.box.minZ && box.maxZ <= node.box.maxZ);
                stack.push_back(c);
            }
        } else {
            for (uint32_t i = node.a; i < node.b; ++i)
                ++seen[bvh.order[i]];
        }
    }
    for (int32_t t = 0; t < triangles; ++t)
        EXPECT_EQ(seen[t], 1) << "triangle " << t;
    for (int32_t n = 0; n < bvh.nodeCount; ++n)
        EXPECT_EQ(reached[n], 1) << "node " << n;
}

// Gives 0 when there is no leaf, and uses the same a < b rule as the walk above to tell leaves
// from inner nodes.
int MaxLeafSize(const TriangleBvh& bvh)
{
    int largest = 0;
    for (const TriangleBvhNode& n : bvh.nodes)
        if (n.a < n.b)
            largest = std::max(largest, static_cast<int>(n.b - n.a));
    return largest;
}
} // namespace

TEST(TriangleBvh, PicksEqualBruteForceOnRandomMeshes)
{
    for (int triangles : {1, 9, 64, 65, 300, 20000}) {
        const Soup s = RandomSoup(triangles, 17u + triangles, 400);
        const TriangleBvh bvh = s.Tree();
        ExpectSoundTree(bvh, triangles);
        EXPECT_LE(MaxLeafSize(bvh), 8);
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> pos(-600, 600);
        std::uniform_int_distribution<int> pick(0, triangles - 1);
        int hits = 0;
        for (int r = 0; r < 400; ++r) {
            TriangleBvhQuery fast, slow;
            fast.origin = slow.origin = {pos(rng), pos(rng), pos(rng)};
            // Aimed at a triangle's centre, so that most rays hit something.
            const MeshVertex* t = &s.vertices[static_cast<size_t>(pick(rng)) * 3];
            Vec3 dir = (t[0].position + t[1].position + t[2].position) * (1.0f / 3) - fast.origin;
            Vec3Normalize(dir);
            fast.direction = slow.direction = dir;
            // The origin lies within 600 and a triangle's centre within 420 of zero on each axis,
            // so the aim point is at most 1020 * sqrt(3), about 1767, away. A length of 2000
            // therefore always reaches it.
            fast.length = slow.length = 2000;
            const bool a = bvh.Intersect(s.vertices.data(), s.indices.data(), fast);
            // Without an order array and with the range 0 to triangles, this goes through the
            // whole mesh and serves as the reference result.
            const bool b = TriangleBvh::IntersectTriangles(s.vertices.data(), s.indices.data(),
                                                           nullptr, 0, triangles, slow);
            ASSERT_EQ(a, b) << triangles << " triangles, ray " << r;
            if (!a)
                continue;
            ++hits;
            EXPECT_FLOAT_EQ(fast.distance, slow.distance);
            EXPECT_EQ(fast.point, slow.point);
            // The soup's normals are random, so a tree that settled on another triangle at a
            // similar distance would show up here.
            EXPECT_EQ(fast.normal, slow.normal);
        }
        // Two misses also count as agreement, so without this floor the loop could pass while
        // comparing almost nothing.
        EXPECT_GT(hits, 100) << triangles << " triangles";
    }
}

TEST(TriangleBvh, TooFewIndicesBuildNothing)
{
    Soup s;
    s.Add({0, 0, 0}, {0, 0, 10}, {10, 0, 0});
    TriangleBvh bvh;
    // Two indices make no whole triangle, and the second build has indices but no vertices. Both
    // must leave the tree empty.
    bvh.Build(s.vertices.data(), s.indices.data(), 3, 2);
    EXPECT_EQ(bvh.nodeCount, 0);
    bvh.Build(s.vertices.data(), s.indices.data(), 0, 3);
    EXPECT_EQ(bvh.nodeCount, 0);
    TriangleBvhQuery q;
    // This ray points straight through the triangle at x = 2, z = 2, so the miss can only come
    // from the empty tree.
    q.origin = {2, 10, 2};
    q.direction = {0, -1, 0};
    EXPECT_FALSE(bvh.Intersect(s.vertices.data(), s.indices.data(), q));
}

TEST(TriangleBvh, UnbalancedTopFallsBackToOneSequentialTree)
{
    // Five triangles far off to one side: the root split leaves them alone in a leaf, so the
    // three-level trial is discarded and no node of it may survive.
    Soup s;
    for (int i = 0; i < 60; ++i)
        s.Add({i * 1.0f, 0, 0}, {i + 0.5f, 0, 1}, {i + 0.2f, 1, 0});
    for (int i = 0; i < 5; ++i)
        s.Add({5000.0f + i, 0, 0}, {5000.5f + i, 0, 1}, {5000.2f + i, 1, 0});
    const TriangleBvh bvh = s.Tree();
    // A node left over from the discarded trial would have a visit count of 0 and fail in the
    // walk.
    ExpectSoundTree(bvh, 65);
    EXPECT_LT(bvh.nodes[0].a, bvh.nodes.size());
}

TEST(TriangleBvh, SameCentroidsSplitByHalving)
{
    Soup s;
    // All centroids coincide, so no position can separate the triangles and the split has to go by
    // count: 200, 100, 50, 25, then 12 and 13, which still exceed 8 and end as leaves of 6 and 7.
    for (int i = 0; i < 200; ++i)
        s.Add({-1, 0, -1}, {0, 0, 1}, {1, 0, -1});
    const TriangleBvh bvh = s.Tree();
    ExpectSoundTree(bvh, 200);
    EXPECT_LE(MaxLeafSize(bvh), 8);
    EXPECT_GE(MaxLeafSize(bvh), 4) << "halving 200 gives leaves of 6 and 7";
}

TEST(TriangleBvh, FirstHitAndTiesKeepTheTriangleTestedFirst)
{
    // One leaf: the far triangle comes first in the order.
    Soup s;
    // The three lie flat but carry different stored normals, so the normal in the result names the
    // triangle that was hit.
    s.Add({-10, 0, -10}, {0, 0, 10}, {10, 0, -10}, {1, 0, 0});
    s.Add({-10, 5, -10}, {0, 5, 10}, {10, 5, -10}, {0, 0, 1});
    s.Add({-10, 5, -10}, {0, 5, 10}, {10, 5, -10}, {0, 1, 0});
    const TriangleBvh bvh = s.Tree();
    struct Case { bool first; float distance; Vec3 normal; };
    // From a height of 20 the first triangle is 20 away and the other two 15. When any hit will
    // do, the search stops at the first one tested although it is farther. Otherwise the nearest
    // wins, and an equal distance does not replace the hit already found, so the second triangle
    // beats the third.
    for (const Case& c : {Case{true, 20, {1, 0, 0}}, Case{false, 15, {0, 0, 1}}}) {
        TriangleBvhQuery q;
        q.origin = {0, 20, 0};
        q.direction = {0, -1, 0};
        q.firstHitSuffices = c.first;
        ASSERT_TRUE(bvh.Intersect(s.vertices.data(), s.indices.data(), q));
        EXPECT_FLOAT_EQ(q.distance, c.distance);
        EXPECT_EQ(q.normal, c.normal);
    }
}

TEST(TriangleBvh, DamagedMeshesBuildNoTree)
{
    struct Case
    {
        const char* what;
        uint32_t index; // replaces the second triangle's first index
        float x;        // of the first vertex
    };
    // The mesh has six vertices, so 6 is the first index out of range. The last two cases put back
    // the 3 that is already there and damage only the vertex.
    const Case cases[] = {
        {"index past the vertices", 1000000, 0},
        {"index just past the vertices", 6, 0},
        {"vertex not a number", 3, std::nanf("")},
        {"infinite vertex", 3, INFINITY},
    };
    for (const Case& c : cases) {
        Soup s;
        s.Add({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
        s.Add({0, 1, 0}, {1, 1, 0}, {0, 1, 1});
        s.indices[3] = c.index;
        s.vertices[0].position.x = c.x;
        const TriangleBvh tree = s.Tree();
        EXPECT_FALSE(tree.IsBuilt()) << c.what;
        TriangleBvhQuery q;
        // Undamaged, both triangles would lie under this ray. With a bad index the first one is
        // still intact, yet the whole mesh must be refused.
        q.origin = {0.2f, 5, 0.2f};
        q.direction = {0, -1, 0};
        EXPECT_FALSE(tree.Intersect(s.vertices.data(), s.indices.data(), q)) << c.what;
    }
    // The counterpart: a sound triangle does build, so the refusals above come from the damage and
    // not from the small size.
    Soup fine;
    fine.Add({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(fine.Tree().IsBuilt());
}
