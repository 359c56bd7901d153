#include "core/TextUtil.h"

#include <gtest/gtest.h>

TEST(FloatToText, Cases)
{
    const std::pair<float, const wchar_t*> cases[] = {
        {1.5f, L"1.5"},   {2.0f, L"2"},        {0.0f, L"0"},          {-0.25f, L"-0.25"},
        {1 / 3.0f, L"0.333333"}, {100, L"100"}, {0.0000001f, L"0"},   {-0.0000001f, L"-0"},
        {1e7f, L"10000000"}, {-12.5f, L"-12.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_STREQ(FloatToText(value, 0), text) << value;
    EXPECT_STREQ(FloatToText(1.5f, L','), L"1.5,");
    EXPECT_STREQ(FloatToText(3.4e38f, 0), L"339999995214436424907732413799364296704");
}

TEST(FloatToText, BuildsCommaListsWithCopies)
{
    std::wstring list = FloatToText(1, L',');
    list += FloatToText(2.5f, L',');
    list += FloatToText(-3, 0);
    EXPECT_EQ(list, L"1,2.5,-3");
}

TEST(TrimNumberSuffix, Cases)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Oak Tree-2", L"Oak Tree"}, {L"Tree 2", L"Tree"}, {L"Fence_12", L"Fence"},
        {L"2", L"2"},                 {L"A-", L"A"},        {L"22", L"2"},
        {L"Plain", L"Plain"},         {L"", L""},           {L"Bed 1_2-3 ", L"Bed 1_2-3"},
    };
    for (const auto& [in, out] : cases) {
        std::wstring text = in;
        TrimNumberSuffix(text);
        EXPECT_EQ(text, out);
    }
}

TEST(StrStrNoCase, FindsWithoutCase)
{
    const wchar_t* text = L"my data file";
    EXPECT_EQ(StrStrNoCase(text, L"DATA"), text + 3);
    EXPECT_EQ(StrStrNoCase(text, L""), text);
    EXPECT_EQ(StrStrNoCase(L"", L""), nullptr);
    EXPECT_EQ(StrStrNoCase(text, L"files"), nullptr);
    const wchar_t* big = L"GRÖSSE";
    EXPECT_EQ(StrStrNoCase(big, L"grö"), big);
    const wchar_t* umlaut = L"XÄRGER";
    EXPECT_EQ(StrStrNoCase(umlaut, L"är"), umlaut + 1);
}

TEST(InsertUniqueText, IgnoresCase)
{
    TextSetNoCase set;
    EXPECT_TRUE(InsertUniqueText(set, L"OAK"));
    EXPECT_FALSE(InsertUniqueText(set, L"Oak"));
    EXPECT_TRUE(InsertUniqueText(set, L"Maple"));
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set.begin()->second, L"Maple");
    EXPECT_EQ(set.rbegin()->second, L"OAK");
}

TEST(LoadStringWithArg, FillsTheFormat)
{
    EXPECT_EQ(LoadStringWithArg(6438, 9912), L"Add sq ft");
    EXPECT_EQ(LoadStringWithArg(6445, 9916), L"gals.");
    EXPECT_EQ(LoadStringWithArg(6438, 0), L"Add ");
    EXPECT_EQ(LoadStringWithArg(0, 9916), L"");
    EXPECT_EQ(FormatWithText(L"%s and %s, 100%%", L"x"), L"x and %s, 100%");
    EXPECT_EQ(FormatWithNumber(L"%d Minutes", 7), L"7 Minutes");
}

TEST(Conversions, BoundedCopies)
{
    char narrow[6];
    ToNarrow(narrow, L"abcdefgh", sizeof narrow);
    EXPECT_STREQ(narrow, "abcde");
    ToNarrow(narrow, L"abcdé", sizeof narrow); // é needs two bytes: never cut in half
    EXPECT_STREQ(narrow, "abcd");
    ToNarrow(narrow, nullptr, sizeof narrow);
    EXPECT_STREQ(narrow, "");
    wchar_t wide[4];
    CopyText(wide, L"abcdef", 4);
    EXPECT_STREQ(wide, L"abc");
    CopyText(wide, L"ab", 4);
    EXPECT_STREQ(wide, L"ab");
    EXPECT_EQ(ToWide("Größe"), L"Größe");
    EXPECT_EQ(ToNarrowString(L"Größe"), "Größe");
}

TEST(EscapeUrl, EscapesUnsafeCharactersBeforeTheQuery)
{
    EXPECT_EQ(EscapeUrl(L"http://host/a b/c\"d"), L"http://host/a%20b/c%22d");
    EXPECT_EQ(EscapeUrl(L"http://host/ä"), L"http://host/%C3%A4");
    EXPECT_EQ(EscapeUrl(L"http://host/p?q=a b"), L"http://host/p?q=a b");
    const std::wstring tooLong(1000, L' ');
    EXPECT_EQ(EscapeUrl(tooLong), tooLong); // 3000 characters would not fit
}

TEST(ReadLeadingNumber, ReadsLikeTheCLocale)
{
    size_t used = 0;
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"  -12.5e1x", &used), -125);
    EXPECT_EQ(used, 9u);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L".5"), 0.5);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"--5"), 0);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"abc", &used), 0);
    EXPECT_EQ(used, 0u);
}
