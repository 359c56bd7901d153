#include "shape/PolygonEdgeTable.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PolygonEdgeTable, SquareInsideOutsideAndEdges)
{
    PolygonEdgeTable square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Case
    {
        Vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{5, 5}, true},    {{11, 5}, false}, {{-1, 5}, false},
        {{0, 5}, false},   {{10, 5}, true},  // an edge through the point lies on its right
        {{5, -0.5f}, false}, {{5, 10.5f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(square.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
}

TEST(PolygonEdgeTable, FlatPolygonContainsNothing)
{
    PolygonEdgeTable flat({{0, 3}, {10, 3}, {5, 3.000001f}});
    EXPECT_FALSE(flat.Contains({5, 3}));
    PolygonEdgeTable empty({});
    EXPECT_FALSE(empty.Contains({0, 0}));
}

TEST(PolygonEdgeTable, VertexOnTheQueryLineKeepsParity)
{
    // A diamond: the query line through the side vertices crosses the outline twice.
    PolygonEdgeTable diamond({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    EXPECT_TRUE(diamond.Contains({0, 0}));
    EXPECT_FALSE(diamond.Contains({-11, 0}));
    // A concave outline with a local top at the query height.
    PolygonEdgeTable notch({{0, 0}, {20, 0}, {20, 10}, {15, 10}, {10, 5}, {5, 10}, {0, 10}});
    EXPECT_TRUE(notch.Contains({2, 4}));
    EXPECT_FALSE(notch.Contains({10, 8}));
    EXPECT_TRUE(notch.Contains({4, 8}));
}

// Query points far past the outline or not numbers lie outside it, and an outline with a point
// that is no number still builds: the bands are found as bounded floats before they are ints.
TEST(PolygonEdgeTable, FarAndBrokenPointsLieOutside)
{
    const float nan = std::nanf("");
    PolygonEdgeTable square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    PolygonEdgeTable broken({{0, 0}, {10, 0}, {nan, 5}, {10, 10}, {0, 10}});
    PolygonEdgeTable vast({{0, -3e38f}, {10, -3e38f}, {10, 3e38f}, {0, 3e38f}});
    for (const PolygonEdgeTable* table : {&square, &broken, &vast})
        for (const Vec2 p : {Vec2{5, 1e30f}, Vec2{5, -1e30f}, Vec2{5, INFINITY}, Vec2{5, nan}}) {
            EXPECT_FALSE(table->Contains(p)) << p.x << ", " << p.y;
        }
}
