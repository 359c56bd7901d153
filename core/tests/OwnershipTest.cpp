/*
 * Counts live objects through a shared integer to see which pointers a list deletes, and reads the
 * global wait cursor count around nested scopes.
 */
#include "core/OwnedPtrList.h"
#include "core/WaitCursor.h"

#include <gtest/gtest.h>

namespace {

struct Tracked
{
    // The parameter hides the member here, but both refer to the caller's integer, so that integer
    // must outlive the object.
    explicit Tracked(int& alive) : alive(alive) { ++alive; }
    ~Tracked() { --alive; }
    int& alive;
};

}  // namespace

TEST(OwnedPtrList, DestroyDeletesOnlyOwnedItemsAndSkipsNulls)
{
    int alive = 0;
    Tracked* kept[2];
    {
        OwnedPtrList<Tracked> owning(true);
        owning.Add(new Tracked(alive));
        owning.Add(nullptr);
        owning.Add(new Tracked(alive));
        OwnedPtrList<Tracked> borrowing(false);
        kept[0] = new Tracked(alive);
        kept[1] = new Tracked(alive);
        borrowing.Add(kept[0]);
        borrowing.Add(kept[1]);
        EXPECT_EQ(alive, 4);
    }
    // Four were alive; leaving the scope deleted the two owned ones, and the borrowed pair is
    // deleted by hand below.
    EXPECT_EQ(alive, 2);
    delete kept[0];
    delete kept[1];
}

TEST(OwnedPtrList, DeleteAllIgnoresTheOwnsFlag)
{
    int alive = 0;
    OwnedPtrList<Tracked> borrowing(false);
    borrowing.Add(new Tracked(alive));
    borrowing.DeleteAll();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(borrowing.Empty());
}

TEST(WaitCursor, NestedCursorsLeaveTheCountAtZero)
{
    const int before = WaitCursorCount;
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            EXPECT_EQ(WaitCursorCount, before + 2);
        }
        EXPECT_EQ(WaitCursorCount, before + 1);
    }
    EXPECT_EQ(WaitCursorCount, before);
}
