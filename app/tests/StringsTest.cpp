// The pool of shared texts as the program reaches it, and the lookups built on it.
#include "app/App.h"
#include "core/TextUtil.h"

#include <gtest/gtest.h>

TEST(AppStrings, PoolAndLookup)
{
    EXPECT_EQ(App::InternString(L""), 0u);
    const uint32_t oak = App::InternString(L"Oak");
    EXPECT_NE(oak, 0u);
    EXPECT_EQ(App::InternString(L"Oak"), oak);
    const uint32_t upper = App::InternString(L"OAK");
    EXPECT_NE(upper, oak); // the pool compares exactly
    EXPECT_EQ(GetAppString(oak), L"Oak");
    EXPECT_EQ(GetAppString(0), L"");
    const uint32_t maple = App::InternString(L"Maple");
    EXPECT_EQ(FindAppStringIndex({}, L"oak"), -1);
    EXPECT_EQ(FindAppStringIndex({maple, upper, oak}, L"oak"), 1);
    EXPECT_EQ(FindAppStringIndex({maple}, L"birch"), -1);
}
