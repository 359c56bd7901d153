#include "core/TextUtil.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <random>
#include <string>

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

// The short ways of reading a plain decimal round as the library does, to the bit, ties and
// near-ties included; what is no plain decimal is refused for the general reader.
TEST(ReadPlainDecimal, RoundsAsTheLibrary)
{
    const auto library = [](const std::string& text, float& value) {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        return result.ec == std::errc() && result.ptr == text.data() + text.size();
    };
    const auto same = [&](const std::string& text) {
        const std::wstring wide(text.begin(), text.end());
        const wchar_t* p = wide.data();
        float got = 0.0f, want = 0.0f;
        const bool read = ReadPlainDecimal(p, wide.data() + wide.size(), got) && p == wide.data() + wide.size();
        ASSERT_EQ(read, library(text, want)) << text;
        if (read) {
            uint32_t a, b;
            std::memcpy(&a, &got, 4);
            std::memcpy(&b, &want, 4);
            EXPECT_EQ(a, b) << text;
        }
    };
    for (const char* text : {"0", "-0", "-0.0", "12.5", "3", "12037.46582", "16777217", "16777219", "33554435",
                             "16777217.000000001", "16777216.99999999", "1.00000005960464477539",
                             "1.0000000596046447754", "0.1", "8388608.5", "1234567890123456789", "0.0000001",
                             "340282346638528859811704183484516925440", "12345678901234567890123.5"})
        same(text);
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + int(random() % 18);
        for (int k = 0; k < digits; ++k)
            text += char('0' + random() % 10);
        const int decimals = int(random() % size_t(digits));
        if (decimals > 0)
            text.insert(text.size() - size_t(decimals), ".");
        same(text);
    }
    // Shortest texts of floats, as saves write them.
    for (int i = 0; i < 100000; ++i) {
        const uint32_t bits = uint32_t(random());
        float value;
        std::memcpy(&value, &bits, 4);
        if (!std::isfinite(value) || std::fabs(value) > 1e12f || std::fabs(value) < 1e-9f)
            continue;
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        same(std::string(buffer, end));
    }

    const std::pair<const wchar_t*, size_t> refused[] = {
        {L"", 0}, {L"-", 1}, {L".5", 0}, {L"x", 0}, {L"+1", 0},
    };
    for (const auto& [text, taken] : refused) {
        const wchar_t* p = text;
        float value = 1.0f;
        EXPECT_FALSE(ReadPlainDecimal(p, text + std::wcslen(text), value)) << text;
        EXPECT_EQ(size_t(p - text), taken) << text;
    }
    // What follows the number is left for the caller, and so is a digit past the sixtieth.
    const std::wstring longRun = std::wstring(60, L'0') + L"1";
    const wchar_t* q = longRun.data();
    float zero = 1.0f;
    EXPECT_TRUE(ReadPlainDecimal(q, longRun.data() + longRun.size(), zero));
    EXPECT_EQ(q - longRun.data(), 60);
    const std::wstring exponent = L"2.5e3";
    const wchar_t* p = exponent.data();
    float value = 0.0f;
    EXPECT_TRUE(ReadPlainDecimal(p, exponent.data() + exponent.size(), value));
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(*p, L'e');
}
