/*
 * Checks the list helpers for order and for the edges of their input: empty lists, positions out
 * of range, zero counts and a null array.
 */
#include "core/ListAppend.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Each vertex carries its index in position.x, so the order can be read back from that field
// alone.
std::vector<MeshVertex> NumberedVertices(int n)
{
    std::vector<MeshVertex> list;
    for (int i = 0; i < n; ++i)
        list.push_back({{float(i), 0, 0}, {0, 1, 0}, float(i), 0});
    return list;
}
} // namespace

// Lengths 0 and 1 have nothing to swap, 2 is a single swap, and 5 has a middle vertex that must
// stay in place.
TEST(ListAppend, ReverseVerticesOfEveryLength)
{
    for (int n : {0, 1, 2, 5}) {
        std::vector<MeshVertex> list = NumberedVertices(n);
        ReverseVertices(list);
        ASSERT_EQ(int(list.size()), n);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(list[size_t(i)].position.x, float(n - 1 - i)) << n;
    }
}

// The return value is the index where the element landed, not the one asked for: 40 in a list of
// three gives 3, and -3 gives 0.
TEST(ListAppend, InsertAtTheFrontTheMiddleTheEndAndOutside)
{
    std::vector<uint8_t> list;
    EXPECT_EQ(InsertAt(list, 0, 7), 0);
    EXPECT_EQ(list, (std::vector<uint8_t>{7}));
    EXPECT_EQ(InsertAt(list, 1, 9), 1); // at the size: appended
    EXPECT_EQ(InsertAt(list, 1, 8), 1);
    EXPECT_EQ(list, (std::vector<uint8_t>{7, 8, 9}));
    // Positions outside the list land at its ends rather than beyond them.
    EXPECT_EQ(InsertAt(list, 40, 1), 3);
    EXPECT_EQ(InsertAt(list, -3, 0), 0);
    EXPECT_EQ(list, (std::vector<uint8_t>{0, 7, 8, 9, 1}));
}

TEST(ListAppend, PointersAndPolylinesGoToTheTailInOrder)
{
    int a = 1, b = 2, c = 3;
    int* array[] = {&b, &c};
    std::vector<int*> pointers{&a};
    AppendPointerArray(pointers, array, 2);
    // Neither a zero count nor a null array adds anything, even with a count of 3.
    AppendPointerArray(pointers, array, 0);
    AppendPointerArray<int>(pointers, nullptr, 3);
    EXPECT_EQ(pointers, (std::vector<int*>{&a, &b, &c}));

    const std::vector<Vec3> lines[] = {{{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}}};
    // The list starts with one empty polyline, which must stay at index 0 while the new ones
    // follow it.
    std::vector<std::vector<Vec3>> list(1);
    AppendPolylineArray(list, lines, 2);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].empty());
    EXPECT_EQ(list[1].size(), 2u);
    EXPECT_EQ(list[2][0].x, 2.0f);
}
