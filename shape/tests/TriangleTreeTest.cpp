#include "shape/kernels/TriangleTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
MeshVertex TreeVertex(float x, float y, float z) { return {{x, y, z}, {0, 1, 0}, 0, 0}; }
} // namespace

// Beside a plain triangle 5 high, one with a corner that is no number or one spanning more than
// floats measure: the tree builds, finds the plain triangle's height, and a query point far off
// or no number lies over nothing.
TEST(TriangleTree, FarAndBrokenTrianglesLeaveTheOthersFound)
{
    const float nan = std::nanf("");
    const std::vector<MeshVertex> plain = {TreeVertex(0, 5, 0), TreeVertex(10, 5, 0), TreeVertex(0, 5, 10)};
    const std::vector<std::vector<MeshVertex>> others = {
        {TreeVertex(nan, 7, 0), TreeVertex(2, 7, 0), TreeVertex(0, 7, 2)},
        {TreeVertex(-3e38f, 1, -3e38f), TreeVertex(3e38f, 1, -3e38f), TreeVertex(0, 1, 3e38f)},
    };
    for (const std::vector<MeshVertex>& other : others) {
        SCOPED_TRACE(other[0].position.x);
        TriangleTree tree;
        tree.Add(plain, {0, 1, 2});
        tree.Add(other, {0, 1, 2});
        tree.Build();
        float height = 0;
        ASSERT_TRUE(tree.HighestAt(1, 1, -100, 100, height));
        EXPECT_EQ(height, 5.0f);
        for (const float x : {1e30f, -1e30f, INFINITY, nan})
            EXPECT_FALSE(tree.HighestAt(x, 1, -100, 100, height)) << x;
        std::vector<uint32_t> near;
        tree.Near(-1e30f, -1e30f, 1e30f, 1e30f, near);
        EXPECT_EQ(near.size(), 2u);
    }
}
