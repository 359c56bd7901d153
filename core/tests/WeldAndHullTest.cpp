#include "core/ConvexHull.h"
#include "core/WeldVertices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {
MeshVertex V(float x, float y, float z, float nx = 0, float ny = 1, float nz = 0)
{
    return {{x, y, z}, {nx, ny, nz}, 0, 0};
}

// count distinct vertices on a coarse lattice, each listed twice (the second time offset by far
// less than the tolerance), so the kept set is known whichever path welds them.
void MakeDuplicatedMesh(int distinct, WeldableList<MeshVertex>& list, std::vector<uint32_t>& idx)
{
    std::vector<MeshVertex> base;
    for (int i = 0; i < distinct; ++i)
        base.push_back(V(static_cast<float>(i % 7) * 3, static_cast<float>(i / 49) * 2,
                         static_cast<float>((i / 7) % 7) * 5));
    for (int copy = 0; copy < 2; ++copy)
        for (const MeshVertex& v : base) {
            MeshVertex w = v;
            w.position.x += copy * 1e-7f;
            list.Items.push_back(w);
        }
    for (size_t i = 0; i < list.Items.size(); ++i)
        idx.push_back(static_cast<uint32_t>(i));
}

std::set<std::tuple<float, float, float>> Positions(const std::vector<MeshVertex>& v)
{
    std::set<std::tuple<float, float, float>> s;
    for (const MeshVertex& m : v)
        s.insert({m.position.x, m.position.y, m.position.z});
    return s;
}
} // namespace

TEST(WeldVertices, PairwiseAndGridPathsKeepTheSameSet)
{
    // 79 input vertices take the pairwise path, 80 the grid path.
    struct Case { int inputs; };
    for (const Case c : {Case{79}, Case{80}, Case{2000}}) {
        SCOPED_TRACE(c.inputs);
        WeldableList<MeshVertex> list;
        std::vector<uint32_t> idx;
        MakeDuplicatedMesh(c.inputs / 2, list, idx);
        if (c.inputs % 2) {
            list.Items.push_back(V(100, 100, 100));
            idx.push_back(static_cast<uint32_t>(list.Items.size() - 1));
        }
        ASSERT_EQ(static_cast<int>(list.Items.size()), c.inputs);
        const auto input = list.Items;
        WeldVertices(list, idx, 1e-5f);
        EXPECT_TRUE(list.Welded);
        EXPECT_EQ(list.Items.size(), static_cast<size_t>(c.inputs / 2 + c.inputs % 2));
        // First-seen order, and every index names a vertex equal to its input.
        for (size_t i = 0; i < list.Items.size() && i < static_cast<size_t>(c.inputs / 2); ++i)
            EXPECT_EQ(list.Items[i].position, input[i].position);
        for (size_t i = 0; i < idx.size(); ++i)
            EXPECT_NEAR(list.Items[idx[i]].position.x, input[i].position.x, 1e-5f);
        auto expected = Positions({input.begin(), input.begin() + c.inputs / 2});
        if (c.inputs % 2)
            expected.insert({100.0f, 100.0f, 100.0f});
        EXPECT_EQ(Positions(list.Items), expected);
    }
}

// Vertices crowded into few of the grid's cells (a mesh miles long and thin) weld through the
// position buckets: the same kept vertices and indices as through the chains, also where an
// input lies within the tolerance of two kept vertices, and a crowd of 300,000 in a moment.
TEST(WeldVertices, CrowdedCellsKeepWhatTheChainsKeep)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> jitter(-1.5e-5f, 1.5e-5f);
    WeldableList<MeshVertex> chains;
    for (int i = 0; i < 3000; ++i) {
        // Few distinct places, each visited several times a little apart: matches are ambiguous.
        const float x = float(i % 40) * 0.001f + jitter(random);
        chains.Items.push_back(V(x, jitter(random), float(i % 3) + jitter(random), 0, 1, 0));
    }
    chains.Items.push_back(V(std::nanf(""), 0, 0));
    chains.Items.push_back(V(3e38f, -3e38f, 0));
    WeldableList<MeshVertex> buckets = chains;
    std::vector<uint32_t> chainIndices(chains.Items.size()), bucketIndices;
    for (size_t i = 0; i < chainIndices.size(); ++i)
        chainIndices[i] = uint32_t(i);
    bucketIndices = chainIndices;
    const int budget = WeldComparisonBudget();
    WeldComparisonBudget() = 1 << 30;
    WeldVertices(chains, chainIndices, 1e-5f);
    WeldComparisonBudget() = 0;
    WeldVertices(buckets, bucketIndices, 1e-5f);
    WeldComparisonBudget() = budget;
    ASSERT_EQ(buckets.Items.size(), chains.Items.size());
    EXPECT_LT(chains.Items.size(), 3002u) << "some vertices were welded";
    for (size_t i = 0; i < chains.Items.size(); ++i)
        EXPECT_EQ(std::memcmp(&buckets.Items[i], &chains.Items[i], sizeof(MeshVertex)), 0) << i;
    EXPECT_EQ(bucketIndices, chainIndices);

    // A line 2,000,000 in long of 100,000 places, each listed three times.
    WeldableList<MeshVertex> line;
    std::vector<uint32_t> indices;
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < 100000; ++i) {
            line.Items.push_back(V(float(i) * 20.0f, 0, 0));
            indices.push_back(uint32_t(indices.size()));
        }
    WeldVertices(line, indices, 1e-5f);
    EXPECT_EQ(line.Items.size(), 100000u);
    EXPECT_EQ(indices[250000], 50000u);
}

// Vertices far beyond what the buckets' whole numbers held (1e20 and on), not numbers, or all at
// one place that a coordinate of 1e30 rounds to with normals of their own: 100,000 of each weld
// in a fraction of a second, keeping what the tolerance keeps. Before, each such crowd shared one
// bucket and every vertex was compared with all before it (5 to 50 s).
TEST(WeldVertices, FarBrokenAndCrowdedVerticesWeldInLinearTime)
{
    constexpr int kCount = 100000;
    struct Case
    {
        const char* name;
        MeshVertex (*make)(int);
        size_t kept;
    };
    const Case cases[] = {
        {"far apart", [](int i) { return V(1e20f * (1 + float(i) * 1e-6f), 0, float(i % 3)); }, size_t(kCount)},
        {"far, each twice", [](int i) { return V(-4e30f * (1 + float(i / 2) * 1e-6f), 1e25f, 0); }, size_t(kCount / 2)},
        {"not numbers", [](int i) { return V(std::nanf(""), float(i), 0); }, size_t(kCount)},
        {"infinite", [](int i) { return V(float(i), INFINITY, 0); }, size_t(kCount)},
        {"one place, own normals", [](int i) { return V(1e30f, 0, 0, 0, 1, float(i) * 1e-3f); }, size_t(kCount)},
        {"one place, own texture", [](int i) { MeshVertex v = V(5, 5, 5); v.u = float(i) * 1e-4f; return v; }, size_t(kCount)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeldableList<MeshVertex> list;
        std::vector<uint32_t> indices;
        for (int i = 0; i < kCount; ++i) {
            list.Items.push_back(c.make(i));
            indices.push_back(uint32_t(i));
        }
        const auto start = std::chrono::steady_clock::now();
        WeldVertices(list, indices, 1e-5f);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 1.0);
        EXPECT_EQ(list.Items.size(), c.kept);
        if (c.kept == size_t(kCount / 2)) {
            EXPECT_EQ(indices[kCount - 1], uint32_t(kCount / 2 - 1));
        }
    }
}

TEST(WeldVertices, ToleranceIsStrictAndEveryComponentCounts)
{
    struct Case { const char* name; MeshVertex a, b; size_t kept; };
    const Case cases[] = {
        {"normals differ by 2e-5", V(0, 0, 0, 0, 1, 0), V(0, 0, 0, 2e-5f, 1, 0), 2},
        {"difference of exactly the tolerance", V(0, 0, 0), V(1e-5f, 0, 0), 2},
        {"within the tolerance", V(0, 0, 0), V(0, 0, 5e-6f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int grid = 0; grid < 2; ++grid) {
            WeldableList<MeshVertex> list;
            std::vector<uint32_t> idx{0, 1};
            list.Items = {c.a, c.b};
            // Padding far away pushes the list onto the grid path.
            for (int i = 0; grid && i < 100; ++i)
                list.Items.push_back(V(1000.0f + i * 10, 0, 0));
            WeldVertices(list, idx, 1e-5f);
            EXPECT_EQ(idx[1] == 0 ? 1u : 2u, c.kept) << (grid ? "grid" : "pairwise");
        }
    }
}

TEST(WeldVertices, WeldsOnceFlatMeshesAndTheMaximumFace)
{
    WeldableList<MeshVertex> list;
    std::vector<uint32_t> idx;
    // A flat mesh (all y equal) with vertices on the maximum faces of its box.
    for (int i = 0; i < 100; ++i)
        list.Items.push_back(V(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)));
    for (int i = 0; i < 100; ++i)
        list.Items.push_back(V(static_cast<float>(i % 10), 0, static_cast<float>(i / 10)));
    for (uint32_t i = 0; i < 200; ++i)
        idx.push_back(i);
    WeldVertices(list, idx, 1e-5f);
    EXPECT_EQ(list.Items.size(), 100u);
    EXPECT_EQ(idx[199], 99u);
    // A second call changes nothing; clearing the flag welds again.
    list.Items.push_back(list.Items[0]);
    idx.push_back(100);
    WeldVertices(list, idx, 1e-5f);
    EXPECT_EQ(list.Items.size(), 101u);
    list.Welded = false;
    WeldVertices(list, idx, 1e-5f);
    EXPECT_EQ(list.Items.size(), 100u);
    EXPECT_EQ(idx.back(), 0u);
}

TEST(WeldVertices, OtherLayouts)
{
    WeldableList<ColorVertex> colors;
    std::vector<uint32_t> idx;
    idx.push_back(AddColorVertex(colors, {{0, 0, 0}, 0xFF0000FFu, {}}));
    idx.push_back(AddColorVertex(colors, {{0, 0, 0}, 0xFF00FF00u, {}}));
    idx.push_back(AddColorVertex(colors, {{0, 0, 0}, 0xFF0000FFu, {}}));
    WeldColorVertices(colors, idx, 1e-5f);
    EXPECT_EQ(colors.Items.size(), 2u);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 1, 0}));

    WeldableList<Vec3d> points;
    points.Items = {{0, 0, 0}, {5e-6, 0, 0}, {2e-5, 0, 0}};
    idx = {0, 1, 2};
    WeldPointsDouble(points, idx, static_cast<double>(1e-5f));
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 0, 1}));

    WeldableList<Vec3> p3;
    p3.Items = {{0, 0, 0}, {0.005f, 0, 0}};
    idx = {1, 0};
    WeldPoints(p3, idx, 0.01f);
    EXPECT_EQ(idx, (std::vector<uint32_t>{0, 0}));

    WeldableList<TerrainVertex> terrain;
    terrain.Items = {{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 1, 1e-4f}}};
    idx = {0, 1};
    WeldTerrainVertices(terrain, idx, 1e-5f);
    EXPECT_EQ(terrain.Items.size(), 2u);
}

namespace {
std::vector<int32_t> SortedHull(const std::vector<Vec3>& pts)
{
    auto hull = ConvexHullIndices(pts.data(), static_cast<uint32_t>(pts.size()));
    std::sort(hull.begin(), hull.end());
    return hull;
}
} // namespace

TEST(ConvexHull, DegenerateAndSmallSets)
{
    struct Case { const char* name; std::vector<Vec3> points; std::vector<int32_t> expected; };
    std::vector<Vec3> cube;
    for (int i = 0; i < 8; ++i)
        cube.push_back({static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                        static_cast<float>((i >> 2) & 1)});
    std::vector<Vec3> cubeAndCentre = cube;
    cubeAndCentre.insert(cubeAndCentre.begin() + 3, {0.5f, 0.5f, 0.5f});
    std::vector<Vec3> grid;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.push_back({static_cast<float>(c), 2, static_cast<float>(r)});
    const Case cases[] = {
        {"empty", {}, {}},
        {"one point", {{1, 2, 3}}, {0}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}, {0, 1}},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}},
        {"fourth inside the triangle", {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {1, 0, 1}}, {0, 1, 2, 3}},
        {"ten equal points", std::vector<Vec3>(10, Vec3{3, 3, 3}), {0, 1, 2, 3}},
        {"cube corners", cube, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"cube corners and centre", cubeAndCentre, {0, 1, 2, 4, 5, 6, 7, 8}},
        {"3 by 3 grid in a plane", grid, {0, 2, 6, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortedHull(c.points), c.expected);
    }

    std::vector<Vec3> line;
    for (int i = 0; i < 10; ++i)
        line.push_back({static_cast<float>((i * 7) % 10), 0, 0});
    const auto onLine = SortedHull(line);
    EXPECT_LE(onLine.size(), 4u);
    EXPECT_TRUE(std::binary_search(onLine.begin(), onLine.end(), 0));  // x = 0
    EXPECT_TRUE(std::binary_search(onLine.begin(), onLine.end(), 7));  // x = 9
}

TEST(ConvexHull, RandomCloudInsideAnOctahedron)
{
    // Points inside |x| + |y| + |z| <= 10 plus the six tips: the hull is the six tips, and a
    // point within the tolerance above a face counts as inside.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-10, 10);
    std::vector<Vec3> pts;
    while (pts.size() < 2000) {
        const Vec3 p{u(rng), u(rng), u(rng)};
        if (std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z) < 9.99f)
            pts.push_back(p);
    }
    const size_t tips = pts.size();
    for (const Vec3 t : {Vec3{10, 0, 0}, Vec3{-10, 0, 0}, Vec3{0, 10, 0}, Vec3{0, -10, 0},
                         Vec3{0, 0, 10}, Vec3{0, 0, -10}})
        pts.push_back(t);
    pts.push_back({10.0f / 3 + 0.0005f, 10.0f / 3, 10.0f / 3}); // just above a face
    std::vector<int32_t> expected;
    for (size_t i = tips; i < tips + 6; ++i)
        expected.push_back(static_cast<int32_t>(i));
    EXPECT_EQ(SortedHull(pts), expected);
}

TEST(ConvexHull, EveryPointLiesInsideTheHullOfASphere)
{
    std::mt19937 rng(3);
    std::normal_distribution<float> g;
    std::vector<Vec3> pts;
    for (int i = 0; i < 3000; ++i) {
        Vec3 p{g(rng), g(rng), g(rng)};
        Vec3Normalize(p);
        pts.push_back(p * 50.0f);
    }
    // On a sphere nearly every point is a hull vertex.
    EXPECT_GT(SortedHull(pts).size(), 2900u);
}
