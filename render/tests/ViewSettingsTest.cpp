/*
 * Checks that view settings survive being written as text and read back, that damaged text leaves
 * usable values, and that replacing the saved views reports whether anything really changed.
 */
#include "document/PersistStream.h"
#include "render/ViewSettings.h"

#include <gtest/gtest.h>

TEST(ViewSettings, LinesRoundTripAndPlanViewsLookDown)
{
    ViewSettings views;
    views.eye[0] = {1.5f, 2, -3};
    views.target[0] = {7, 7, 7};
    // Trailing zeros are dropped in the text, so this is expected as 100 below.
    views.eye[2] = {100.000000f, 50, 0};
    views.currentView = 0;
    views.savedViews = {{0, {1, 2, 3}, {4, 5, 6}, L"Corner"}, {2, {0, 60, 0}, {10, 0, 10}, L"Gate\nview"}};
    PersistStream out;
    views.SaveViewSettings(out);
    const std::wstring text = out.Text();
    EXPECT_TRUE(text.starts_with(L"[ViewSettings 0]=\r\nEye=1.5,2,-3\r\nAt=7,7,7\r\n[ViewSettings 1]=\r\n"));
    EXPECT_NE(text.find(L"Eye=100,50,0\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"ViewSetting=0\r\nSavedViews=2\r\nView=0\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"Name=Gate\r\n"), std::wstring::npos); // cut at the line break

    ViewSettings read;
    // Another section comes first, so the reader has to find its own records further down.
    PersistStream in(L"[Layers]=1\n" + text);
    read.LoadViewSettings(in);
    EXPECT_FLOAT_EQ(read.eye[0].z, -3);
    EXPECT_FLOAT_EQ(read.target[0].x, 1.5f); // plan records look straight down
    EXPECT_FLOAT_EQ(read.target[0].y, 0);
    EXPECT_FLOAT_EQ(read.eye[2].x, 100);
    EXPECT_EQ(read.currentView, 0);
    ASSERT_EQ(read.savedViews.size(), 2u);
    EXPECT_EQ(read.savedViews[0].name, L"Corner");
    EXPECT_FLOAT_EQ(read.savedViews[1].at.z, 10);
}

TEST(ViewSettings, DamagedLinesKeepTheCameras)
{
    ViewSettings views;
    views.eye[2] = {1, 2, 3};
    // With no view section in the text, the camera and the empty list must stay as they were.
    PersistStream none(L"[PriceList]=\n[End]");
    views.LoadViewSettings(none);
    EXPECT_FLOAT_EQ(views.eye[2].y, 2);
    EXPECT_TRUE(views.savedViews.empty());

    // Eye=5 still sets x, while Eye=x holds no number and leaves the old eye alone. The view
    // numbers 9 and -4 both end up as 2, and the claimed million saved views must not decide the
    // size of the list.
    PersistStream bad(L"[ViewSettings 0]=\nEye=5\n[ViewSettings 2]=\nEye=x\nViewSetting=9\nSavedViews=1000000\nView=-4\n");
    views.LoadViewSettings(bad);
    EXPECT_FLOAT_EQ(views.eye[0].x, 5);
    EXPECT_FLOAT_EQ(views.eye[2].y, 2);
    EXPECT_EQ(views.currentView, 2);
    ASSERT_FALSE(views.savedViews.empty());
    EXPECT_LT(views.savedViews.size(), 100u);
    EXPECT_EQ(views.savedViews[0].view, 2);
}

TEST(ViewSettings, ChangedListMarksTheDesign)
{
    ViewSettings views;
    views.savedViews = {{2, {1, 2, 3}, {0, 0, 0}, L"Front"}};
    // A shift of about 0.000001 and a name differing only in case count as the same list; a shift
    // of 0.1 does not.
    EXPECT_FALSE(views.SetSavedViews({{2, {1, 2, 3.000001f}, {0, 0, 0}, L"FRONT"}}));
    EXPECT_TRUE(views.SetSavedViews({{2, {1, 2, 3.1f}, {0, 0, 0}, L"Front"}}));
    EXPECT_TRUE(views.SetSavedViews({}));
}
