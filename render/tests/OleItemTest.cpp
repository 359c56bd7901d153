// Embedded objects of the plan as kept data: their size in pixels, their fixed place and what
// a change of them marks.
#include "render/OleItem.h"

#include "app/App.h"
#include "objects/Object.h"
#include "render/OleTexture.h"

#include <gtest/gtest.h>

TEST(OleItem, SizesAndPlace)
{
    int32_t w = 0, h = 0;
    OleTexture::ItemPixels(60, 30, 0.5f, w, h);
    EXPECT_EQ(w, 120);
    EXPECT_EQ(h, 60);
    OleTexture::ItemPixels(0.1f, 0, 2, w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    OleTexture::ItemPixels(10, 10, 0, w, h);
    EXPECT_EQ(w, 1);

    OleItem item;
    EXPECT_EQ(item.owner, kNoHandle);
    EXPECT_TRUE(item.dirty);
    const OleItem::Rect start = item.GetItemPosition();
    EXPECT_EQ(start.left, 30);
    EXPECT_EQ(start.top, 30);
    EXPECT_EQ(start.right, 130);
    EXPECT_EQ(start.bottom, 130);
    // A frame dragged elsewhere keeps the place and takes the size.
    item.dirty = false;
    ASSERT_TRUE(item.ChangeItemPosition({200, 300, 260, 330}));
    const OleItem::Rect moved = item.GetItemPosition();
    EXPECT_EQ(moved.left, 30);
    EXPECT_EQ(moved.top, 30);
    EXPECT_EQ(moved.right, 90);
    EXPECT_EQ(moved.bottom, 60);
    EXPECT_TRUE(item.dirty);
    EXPECT_FALSE(item.ChangeItemPosition({10, 10, 5, 20}));
    // Edited in place, reported sizes wait; afterwards they are taken.
    item.dirty = false;
    EXPECT_FALSE(item.UpdateExtent(300, 200, true));
    EXPECT_EQ(item.extentWidth, 60);
    EXPECT_FALSE(item.dirty);
    EXPECT_TRUE(item.UpdateExtent(300, 200, false));
    EXPECT_EQ(item.extentWidth, 300);
    EXPECT_EQ(item.extentHeight, 200);
    EXPECT_TRUE(item.dirty);
    EXPECT_FALSE(item.UpdateExtent(300, 200, false));
}

TEST(OleItem, AChangeMarksAnOwnerThatStillExists)
{
    auto* owner = dynamic_cast<Object*>(App::CreateControl(15));
    ASSERT_NE(owner, nullptr);
    OleItem item;
    item.owner = owner->Handle();
    owner->ClearChangeMask();
    item.dirty = false;
    item.OnChange();
    EXPECT_TRUE(item.dirty);
    EXPECT_NE(owner->GetChangeMask(), 0u);
    App::DestroyControl(owner);
    App::DeletePendingControls();
    item.OnChange();  // the owner is gone: nothing to mark
    EXPECT_TRUE(item.dirty);
}
