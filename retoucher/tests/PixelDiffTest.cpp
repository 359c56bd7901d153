/*
 * Checks the run data PixelDiff builds from two pictures, and that Apply turns a copy of the first
 * into the second. One-row pictures keep the expected array short enough to count by hand.
 */
#include "retoucher/Image.h"
#include "retoucher/PixelDiff.h"

#include <gtest/gtest.h>

#include <vector>

namespace retoucher {
namespace {

std::unique_ptr<Image> Row(std::initializer_list<int> differing, int width = 20)
{
    auto image = std::make_unique<Image>();
    EXPECT_TRUE(image->Create(width, 1));
    image->Fill(0);
    // Each changed pixel carries its own column in the low byte, so a stored value shows where it
    // came from.
    for (int x : differing)
        image->Row(0)[x] = 0x100 + uint32_t(x);
    return image;
}

TEST(PixelDiff, RunsJoinAcrossFewerThanEightEqualPixels)
{
    auto base = Row({});
    PixelDiff diff;
    auto joined = Row({2, 10});
    diff.Build(base.get(), joined.get());
    // Columns 2 to 10 form one run: length 9, start 2, nine pixels, then -1 as the end mark, 2 + 9
    // + 1 = 12.
    ASSERT_EQ(diff.Count(), 12);
    const int32_t* d = diff.Data();
    EXPECT_EQ(d[0], 9);
    EXPECT_EQ(d[1], 2);
    EXPECT_EQ(d[2], 0x102);
    EXPECT_EQ(d[10], 0x10A);
    EXPECT_EQ(d[11], -1);

    auto split = Row({2, 11});
    diff.Build(base.get(), split.get());
    // Columns 3 to 10 are eight equal pixels, enough to end a run: 3 + 3 + 1 = 7.
    EXPECT_EQ(diff.Count(), 7);

    auto tail = Row({16});
    diff.Build(base.get(), tail.get());
    ASSERT_EQ(diff.Count(), 2 + 4 + 1); // 3 equal pixels at the row's end stay in the run
    EXPECT_EQ(diff.Data()[0], 4);

    auto copy = base->Clone();
    diff.Build(base.get(), joined.get());
    diff.Apply(copy.get());
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(copy->Row(0)[x], joined->Row(0)[x]);
}

TEST(PixelDiff, EqualAndMismatchedPictures)
{
    auto a = Row({}), b = Row({});
    PixelDiff diff;
    EXPECT_TRUE(diff.IsEmpty());
    diff.Build(a.get(), b.get());
    // Equal pictures still store the end mark, so an empty diff has Count 1; a size mismatch or a
    // null picture leaves 0.
    EXPECT_EQ(diff.Count(), 1);
    EXPECT_TRUE(diff.IsEmpty());

    auto wider = Row({3}, 21);
    diff.Build(a.get(), wider.get());
    EXPECT_EQ(diff.Count(), 0);
    diff.Build(wider.get(), Row({}, 21).get());
    diff.Apply(a.get());
    EXPECT_EQ(a->Row(0)[3], 0u);
    diff.Build(a.get(), nullptr);
    EXPECT_EQ(diff.Count(), 0);
}

} // namespace
} // namespace retoucher
