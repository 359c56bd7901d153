#include "core/BoundBox.h"
#include "core/Box3.h"
#include "core/MeshVertex.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BoundBox, AddPointsReadsEveryStrideAndNothingForNoCount)
{
    // Mesh vertices: positions every 32 bytes, normals between them that must not count.
    const std::vector<MeshVertex> v = {{{1, 2, 3}, {100, 100, 100}, 0, 0},
                                       {{-4, 5, -6}, {-100, -100, -100}, 0, 0}};
    struct Case
    {
        int count;
        Box3 expected;
    };
    const Case cases[] = {
        {2, {-4, 2, -6, 1, 5, 3}}, {1, {1, 2, 3, 1, 2, 3}}, {0, kEmptyBox3}, {-3, kEmptyBox3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Box3 box = kEmptyBox3;
        BoundBox::AddPoints(box, v.data(), c.count, int(sizeof(MeshVertex)));
        EXPECT_EQ(box.minX, c.expected.minX);
        EXPECT_EQ(box.minY, c.expected.minY);
        EXPECT_EQ(box.minZ, c.expected.minZ);
        EXPECT_EQ(box.maxX, c.expected.maxX);
        EXPECT_EQ(box.maxY, c.expected.maxY);
        EXPECT_EQ(box.maxZ, c.expected.maxZ);
    }
}

TEST(BoundBox, AddVerticesWidensTheBoxByEveryPoint)
{
    // Each minimum becomes the smaller of itself and the point's coordinate, each maximum the
    // larger; the box's own extent stays where no point passes it.
    const Vec3 points[] = {{1, 2, 3}, {-4, 5, -6}, {0, 10, 0}};
    Box3 box = {0, 0, 0, 1, 1, 1};
    BoundBox::AddVertices(box, points, 3);
    EXPECT_EQ(box.minX, -4.0f);
    EXPECT_EQ(box.minY, 0.0f);
    EXPECT_EQ(box.minZ, -6.0f);
    EXPECT_EQ(box.maxX, 1.0f);
    EXPECT_EQ(box.maxY, 10.0f);
    EXPECT_EQ(box.maxZ, 3.0f);
}
