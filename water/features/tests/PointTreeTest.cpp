/*
 * Checks nearest-point searches in plan: a 2D tree, a tree over 3D points that ignores height, and
 * a map that gives points a value and a serial. The tree cases call Build before they look at
 * nodes or search, while the map takes points one by one through Add and can be searched while
 * still empty. Finding nothing is an ordinary answer, told by a sentinel distance or a cleared
 * found flag.
 */
#include "water/features/PointMap.h"
#include "water/features/PointTree2.h"
#include "water/features/PointTreeXZ.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(PointTree2, ThreePointsMakeTheMiddleOneTheRoot)
{
    PointTree2 tree;
    tree.Build({{5, 0}, {1, 0}, {9, 0}});
    ASSERT_EQ(tree.NodeCount(), 3);
    EXPECT_EQ(tree.NodePoint(0), (Vec2{5, 0}));
    ASSERT_GE(tree.LeftChild(0), 0);
    ASSERT_GE(tree.RightChild(0), 0);
    EXPECT_EQ(tree.NodePoint(tree.LeftChild(0)), (Vec2{1, 0}));
    EXPECT_EQ(tree.NodePoint(tree.RightChild(0)), (Vec2{9, 0}));
}

TEST(PointTree2, EmptyTreeHasNoNodesAndFindsNothing)
{
    KdTree2D tree;
    tree.Build({});
    EXPECT_EQ(tree.NodeCount(), 0);
    EXPECT_EQ(tree.FindNearest(Vec2{1, 1}).distSq, kNoneSquared);
}

TEST(PointTree2, NearestMatchesABruteForceScan)
{
    uint32_t seed = 7;
    // The fixed seed and wrapping unsigned arithmetic give the same values on each run, from 0 to
    // 32767 / 32, just under 1024.
    auto next = [&] { seed = seed * 214013u + 2531011u; return static_cast<float>((seed >> 16) & 0x7FFF) / 32.0f; };
    std::vector<Vec2> points;
    for (int i = 0; i < 500; ++i)
        points.push_back({next(), next()});
    PointTree2 tree;
    tree.Build(points);
    for (int q = 0; q < 200; ++q) {
        // Queries span -50 to about 1179, so some lie outside the range of the points on either
        // side.
        Vec2 query{next() * 1.2f - 50, next() * 1.2f - 50};
        float best = kNoneSquared;
        for (const Vec2& p : points)
            best = std::min(best, LengthSq(p - query));
        EXPECT_FLOAT_EQ(tree.FindNearest(query).distSq, best);
    }
}

TEST(PointTreeXZ, SearchesInPlanIgnoringHeight)
{
    PointTreeXZ tree;
    tree.Build({{0, 1000, 0}, {10, 0, 0}, {0, -50, 3}});
    auto best = tree.FindNearest(Vec3{0, 0, 1});
    // The squared plan distances are 1, 101 and 4, so the point 1000 up wins and still reports its
    // own height.
    EXPECT_FLOAT_EQ(best.distSq, 1.0f);
    EXPECT_EQ(best.point.y, 1000.0f);
}

TEST(PointTree2, TieKeepsThePointFoundFirst)
{
    PointTree2 tree;
    tree.Build({{-1, 0}, {1, 0}});  // root is (1, 0): the larger x
    EXPECT_EQ(tree.FindNearest(Vec2{0, 0}).point, (Vec2{1, 0}));
}

TEST(PointMap, DuplicatesKeepTheFirstValueAndSerial)
{
    PointMap map;
    map.Add({1, 2, 3}, 10);
    map.Add({1, 2, 3}, 20);
    map.Add({4, 0, 0}, 30);
    EXPECT_EQ(map.Count(), 2);
    // Serials count stored points, not calls: the rejected duplicate uses none up, so the third
    // Add gets 1.
    EXPECT_EQ(map.SerialOf({4, 0, 0}), 1);
    auto r = map.FindNearest({1.1f, 0, 3});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.value, 10);
}

TEST(PointMap, PointsDifferingOnlyInHeightAreBothStoredAndTheFirstIsFound)
{
    PointMap map;
    map.Add({5, 0, 5}, 1);
    map.Add({5, 9, 5}, 2);
    EXPECT_EQ(map.Count(), 2);
    // Height tells points apart when they are added but not when they are searched, so the point
    // at height 9 does not win although it is closer in space.
    auto r = map.FindNearest({5, 100, 5});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.value, 1);
}

TEST(PointMap, EmptyOrOutOfReachFindsNothing)
{
    PointMap map;
    EXPECT_FALSE(map.FindNearest({0, 0, 0}).found);
    map.Add({0, 0, 0}, 1);
    // The search starts at 9999999 squared inches: points farther than that are out of reach.
    EXPECT_FALSE(map.FindNearest({4000, 0, 0}).found);
    // 3000 squared is 9000000, within the limit; 4000 squared is 16000000, beyond it.
    EXPECT_TRUE(map.FindNearest({3000, 0, 0}).found);
}

TEST(PointMap, LongChainsFreeWithoutDeepRecursion)
{
    auto map = std::make_unique<PointMap>();
    for (int i = 0; i < 20000; ++i)
        map->Add({static_cast<float>(i), 0, static_cast<float>(i)}, i);
    EXPECT_EQ(map->FindNearest({19999.2f, 0, 19999.2f}).value, 19999);
    // Freed inside the case, so a stack overflow in the destructor shows up here.
    map.reset();
}
