/*
 * Checks the keys that make names sort by their trailing number, and the order that follows from
 * them. MakeNameSortKey builds a key, SortKeyLess compares two keys, and StringSorter returns the
 * ids in sorted order.
 */
#include "core/StringSorter.h"

#include <gtest/gtest.h>

TEST(MakeNameSortKey, Cases)
{
    // A trailing number is padded to eight digits, and a name without one gets eight zeros. Nine
    // digits stay as they are, and larger values stop at 2147483647.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Layer 2", L"layer 00000002"},  {L"Layer 10", L"layer 00000010"},
        {L"Layer", L"layer00000000"},     {L"Oak7", L"oak00000007"},
        {L"(Custom) Oak", L"custom) oak00000000"}, {L"...Base", L"base00000000"},
        {L"A10 b", L"a10 b00000000"},     {L"", L"00000000"},
        {L"Bed 123456789", L"bed 123456789"}, {L"Bed 99999999999", L"bed 2147483647"},
        {L"ÄPFEL 1", L"Äpfel 00000001"},
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(MakeNameSortKey(name), key);
    EXPECT_EQ(MakeNameSortKey(nullptr), L"");
}

TEST(StringSorter, SortsNaturally)
{
    StringSorter sorter;
    const wchar_t* names[] = {L"Layer", L"Layer 10", L"A9 b", L"layer 2", L"A10 b", L"(Base)"};
    for (int i = 0; i < 6; ++i)
        sorter.Add(i, names[i]);
    sorter.Sort();
    // "Layer" comes last because its key has a zero where "layer 00000002" has a space, and the
    // space sorts lower.
    std::vector<int> order;
    for (const auto& e : sorter.entries)
        order.push_back(e.id);
    // A10 b before A9 b: only a trailing number counts by value.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 3, 1, 0}));
}

TEST(SortKeyLess, ComparesUtf16Units)
{
    // U+FF21 is one unit above the surrogates that encode U+1F333 in UTF-16.
    EXPECT_TRUE(SortKeyLess(L"\U0001F333", L"\uFF21"));
    EXPECT_TRUE(SortKeyLess(L"a", L"ab"));
    EXPECT_FALSE(SortKeyLess(L"ab", L"ab"));
}
