/*
 * Exercises the text helpers with fixed examples, then holds the number readers to a chain of
 * agreement. ReadPlainDecimal is compared bit for bit with std::from_chars, ReadPlainDecimalUnits
 * is compared with ReadPlainDecimal, and PlainFields is compared with the library again.
 * RandomDecimal and NumberTexts supply the shared inputs; their generators have fixed seeds, so a
 * failing text comes back on the next run. The tests share no state and can run in any order.
 */
#include "core/PlainFields.h"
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
    // At most six decimals are written and trailing zeros are dropped, so a third gives 0.333333.
    // A value too small for six decimals becomes 0 but keeps its sign, hence "-0" for -0.0000001.
    const std::pair<float, const wchar_t*> cases[] = {
        {1.5f, L"1.5"},   {2.0f, L"2"},        {0.0f, L"0"},          {-0.25f, L"-0.25"},
        {1 / 3.0f, L"0.333333"}, {100, L"100"}, {0.0000001f, L"0"},   {-0.0000001f, L"-0"},
        {1e7f, L"10000000"}, {-12.5f, L"-12.5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_STREQ(FloatToText(value, 0), text) << value;
    // The second argument is a character put after the number; 0 puts nothing there.
    EXPECT_STREQ(FloatToText(1.5f, L','), L"1.5,");
    // Large values are written out in full, without an exponent: these are the 39 digits of the
    // float nearest to 3.4e38.
    EXPECT_STREQ(FloatToText(3.4e38f, 0), L"339999995214436424907732413799364296704");
}

TEST(FloatToText, BuildsCommaListsWithCopies)
{
    std::wstring list = FloatToText(1, L',');
    list += FloatToText(2.5f, L',');
    // The last number passes 0, which keeps a comma off the end of the list.
    list += FloatToText(-3, 0);
    EXPECT_EQ(list, L"1,2.5,-3");
}

TEST(TrimNumberSuffix, Cases)
{
    // Digits at the end go first, then at most one separator. The first character always stays in
    // these cases: "22" becomes "2" and "2" is unchanged. "Bed 1_2-3 " loses only its blank,
    // because the end was no digit, and the 3 before it is then left alone.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"Oak Tree-2", L"Oak Tree"}, {L"Tree 2", L"Tree"}, {L"Fence_12", L"Fence"},
        {L"2", L"2"},                 {L"A-", L"A"},        {L"22", L"2"},
        {L"Plain", L"Plain"},         {L"", L""},           {L"Bed 1_2-3 ", L"Bed 1_2-3"},
    };
    for (const auto& [in, out] : cases) {
        // The function trims in place, so each literal is copied into a string first.
        std::wstring text = in;
        TrimNumberSuffix(text);
        EXPECT_EQ(text, out);
    }
}

TEST(StrStrNoCase, FindsWithoutCase)
{
    const wchar_t* text = L"my data file";
    // The result points into the searched text itself, here past the three characters of "my ".
    EXPECT_EQ(StrStrNoCase(text, L"DATA"), text + 3);
    EXPECT_EQ(StrStrNoCase(text, L""), text);
    // An empty search text matches at the start of any text that has characters, but an empty text
    // holds no match at all, unlike with wcsstr.
    EXPECT_EQ(StrStrNoCase(L"", L""), nullptr);
    EXPECT_EQ(StrStrNoCase(text, L"files"), nullptr);
    const wchar_t* big = L"GRÖSSE";
    // Case is folded beyond ASCII too: Ö matches ö here, and Ä matches ä below at offset 1.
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
    // The second member of an entry keeps the spelling that was inserted first, so the refused
    // "Oak" leaves "OAK" in place. Entries are sorted, with Maple ahead.
    EXPECT_EQ(set.begin()->second, L"Maple");
    EXPECT_EQ(set.rbegin()->second, L"OAK");
}

TEST(LoadStringWithArg, FillsTheFormat)
{
    EXPECT_EQ(LoadStringWithArg(6438, 9912), L"Add sq ft");
    EXPECT_EQ(LoadStringWithArg(6445, 9916), L"gals.");
    // An argument id of 0 fills the format with nothing, while a format id of 0 makes the whole
    // result empty.
    EXPECT_EQ(LoadStringWithArg(6438, 0), L"Add ");
    EXPECT_EQ(LoadStringWithArg(0, 9916), L"");
    // Only the first %s takes the text; a second one stays as written, and %% still becomes a
    // single percent sign.
    EXPECT_EQ(FormatWithText(L"%s and %s, 100%%", L"x"), L"x and %s, 100%");
    EXPECT_EQ(FormatWithNumber(L"%d Minutes", 7), L"7 Minutes");
}

TEST(Conversions, BoundedCopies)
{
    char narrow[6];
    // The size counts the terminator, so six bytes hold five letters.
    ToNarrow(narrow, L"abcdefgh", sizeof narrow);
    EXPECT_STREQ(narrow, "abcde");
    // The four letters fill bytes 1 to 4; é would take bytes 5 and 6 and leave no room for the
    // terminator.
    ToNarrow(narrow, L"abcdé", sizeof narrow); // é needs two bytes: never cut in half
    EXPECT_STREQ(narrow, "abcd");
    ToNarrow(narrow, nullptr, sizeof narrow);
    EXPECT_STREQ(narrow, "");
    wchar_t wide[4];
    // Here the size is in characters, not bytes: three letters and the terminator.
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
    // Characters outside ASCII are escaped as their UTF-8 bytes, two of them for ä.
    EXPECT_EQ(EscapeUrl(L"http://host/ä"), L"http://host/%C3%A4");
    // Everything from the question mark on is passed through, blanks included.
    EXPECT_EQ(EscapeUrl(L"http://host/p?q=a b"), L"http://host/p?q=a b");
    const std::wstring tooLong(1000, L' ');
    EXPECT_EQ(EscapeUrl(tooLong), tooLong); // 3000 characters would not fit
}

TEST(ReadLeadingNumber, ReadsLikeTheCLocale)
{
    size_t used = 0;
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"  -12.5e1x", &used), -125);
    // Two blanks and the seven characters of "-12.5e1" make nine; the x is not counted.
    EXPECT_EQ(used, 9u);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L".5"), 0.5);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"--5"), 0);
    EXPECT_DOUBLE_EQ(ReadLeadingNumber(L"abc", &used), 0);
    // A failed read sets the count back to 0 rather than leaving the 9 from before.
    EXPECT_EQ(used, 0u);
}

namespace {
// A plain decimal of 1 to maxDigits random digits, half of them negative, with a point among the
// digits or none.
std::string RandomDecimal(std::mt19937_64& random, int maxDigits)
{
    std::string text = random() % 2 ? "-" : "";
    const int digits = 1 + int(random() % size_t(maxDigits));
    for (int k = 0; k < digits; ++k)
        text += char('0' + random() % 10);
    // At most digits - 1 decimals, so a digit always stands before the point. A text such as ".5"
    // is refused by the plain reader though the library takes it.
    const int decimals = int(random() % size_t(digits));
    if (decimals > 0)
        text.insert(text.size() - size_t(decimals), ".");
    return text;
}
} // namespace

// The short ways of reading a plain decimal round as the library does, to the bit, ties and
// near-ties included; what is no plain decimal is refused for the general reader.
TEST(ReadPlainDecimal, RoundsAsTheLibrary)
{
    const auto library = [](const std::string& text, float& value) {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end pointer must be checked as well.
        return result.ec == std::errc() && result.ptr == text.data() + text.size();
    };
    const auto same = [&](const std::string& text) {
        const std::wstring wide(text.begin(), text.end());
        const wchar_t* p = wide.data();
        float got = 0.0f, want = 0.0f;
        const bool read = ReadPlainDecimal(p, wide.data() + wide.size(), got) && p == wide.data() + wide.size();
        // A failed ASSERT leaves only this lambda, and the loops that call it go on to the next
        // text.
        ASSERT_EQ(read, library(text, want)) << text;
        if (read) {
            // Bits are compared because 0.0 == -0.0 would hide a lost sign.
            uint32_t a, b;
            std::memcpy(&a, &got, 4);
            std::memcpy(&b, &want, 4);
            EXPECT_EQ(a, b) << text;
        }
    };
    // 16777217 lies halfway between the floats 16777216 and 16777218 and goes to the even one,
    // 16777216. With .000000001 added it must go up to 16777218, so even far decimals can decide
    // the rounding.
    for (const char* text : {"0", "-0", "-0.0", "12.5", "3", "12037.46582", "16777217", "16777219", "33554435",
                             "16777217.000000001", "16777216.99999999", "1.00000005960464477539",
                             "1.0000000596046447754", "0.1", "8388608.5", "1234567890123456789", "0.0000001",
                             "340282346638528859811704183484516925440", "12345678901234567890123.5"})
        same(text);
    std::mt19937_64 random(7);
    for (int i = 0; i < 200000; ++i) {
        same(RandomDecimal(random, 18));
    }
    // Shortest texts of floats, as saves write them.
    for (int i = 0; i < 100000; ++i) {
        const uint32_t bits = uint32_t(random());
        float value;
        std::memcpy(&value, &bits, 4);
        // Random bits also give infinities and NaNs, which are no plain decimals. The range keeps
        // the fixed notation short, and its lower bound drops zero too.
        if (!std::isfinite(value) || std::fabs(value) > 1e12f || std::fabs(value) < 1e-9f)
            continue;
        char buffer[64];
        // Fixed notation is needed because the plain reader stops at an exponent.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
        same(std::string(buffer, end));
    }

    // Each text is paired with the number of characters taken before the refusal. A lone minus is
    // already taken, so a caller that falls back to another reader must keep its own start
    // pointer.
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
    // The read succeeds although a digit is left, so only the pointer tells a caller whether the
    // text was used up.
    EXPECT_EQ(q - longRun.data(), 60);
    const std::wstring exponent = L"2.5e3";
    const wchar_t* p = exponent.data();
    float value = 0.0f;
    EXPECT_TRUE(ReadPlainDecimal(p, exponent.data() + exponent.size(), value));
    EXPECT_EQ(value, 2.5f);
    EXPECT_EQ(*p, L'e');
}

namespace {
// Texts of numbers, ordinary, edge and hostile: exponents, 9 and more digits, signs, leading
// zeros, words, very long numbers, subnormals, halfway cases and near-halfway ones.
std::vector<std::string> NumberTexts()
{
    std::vector<std::string> texts = {
        "0", "-0", "00", "-00.000", "7", "73", "-73", "007", "-007.50", "0.1", "12.5", "11547.666992",
        "-9032.260742", "123456789", "999999999", "1234567890", "9999999999", "-2147483648", "2147483647",
        "2147483648", "16777216", "16777217", "16777219", "33554435", "8388608.5", "1.00000005960464477539",
        "1.0000000596046447754", "16777217.000000001", "0.0000001", "0.000000000000000000000000000000000000001",
        "0.0000000000000000000000000000000000000000000014", "340282346638528859811704183484516925440",
        "340282356779733661637539395458142568448", "340282366920938463463374607431768211456",
        "1234567890123456789", "12345678901234567890", "12345678901234567890123.5", std::string(60, '9'),
        std::string(61, '9'), std::string(70, '9') + ".5", "0." + std::string(60, '0') + "1",
        std::string(59, '0') + "12.5", "3.5e38", "1e3", "2.5E-3", "1e-45", "7e-46", "nan", "-nan", "NaN", "inf",
        "-inf", "infinity", "+5", " 5", "5 ", ".5", "5.", "-.5", "-", "", "abc", "0x10", "1,2", "1.5.5", "--1",
        "1-", "5\t", "1234:5", "12345678=9", "123/4", "1234?", "9999.9999>", "0000000000000000"};
    std::mt19937_64 random(11);
    // Up to 24 digits here, beyond the 18 of the random texts above.
    for (int i = 0; i < 20000; ++i)
        texts.push_back(RandomDecimal(random, 24));
    return texts;
}
} // namespace

// Units read where they lie in a stream's memory give what the same text gives as wide
// characters, to the bit, with the same refusals and the same characters taken.
TEST(ReadPlainDecimal, UnitsInMemoryReadAsWideText)
{
    for (const std::string& text : NumberTexts()) {
        const std::wstring wide(text.begin(), text.end());
        std::string bytes;
        // Each ASCII character becomes two bytes, low byte first, as UTF-16LE stores it.
        for (const char c : text)
            bytes += {c, 0};
        const wchar_t* p = wide.data();
        Utf16LeUnits q{reinterpret_cast<const uint8_t*>(bytes.data())};
        const Utf16LeUnits end{q.at + bytes.size()};
        // The two start apart, so the bit comparison, which runs after refusals too, cannot pass
        // if both readers leave their value untouched.
        float a = 1.0f, b = 2.0f;
        const bool readWide = ReadPlainDecimal(p, wide.data() + wide.size(), a);
        ASSERT_EQ(ReadPlainDecimalUnits(q, end, b), readWide) << text;
        // The byte distance is halved to compare it with a count of characters.
        ASSERT_EQ(size_t(p - wide.data()), size_t(q.at - reinterpret_cast<const uint8_t*>(bytes.data())) / 2) << text;
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text;
    }
    // Units that only look like digits in their low byte end the number.
    for (const char16_t other : {char16_t(0x0134), char16_t(0x3034), char16_t(0xFF34), char16_t(0x003A)}) {
        // 0x0134, 0x3034 and 0xFF34 share the low byte 0x34 of the digit 4, and 0x003A comes right
        // after 9. Standing at index 3, each must end the number at 123.
        const std::u16string text = {u'1', u'2', u'3', other, u'5', u'6', u'7', u'8', u'9'};
        // Viewing char16_t memory as UTF-16LE bytes relies on a little-endian machine.
        Utf16LeUnits q{reinterpret_cast<const uint8_t*>(text.data())};
        float value = 0.0f;
        EXPECT_TRUE(ReadPlainDecimalUnits(q, Utf16LeUnits{q.at + 2 * text.size()}, value));
        EXPECT_EQ(value, 123.0f);
        EXPECT_EQ(q.at, reinterpret_cast<const uint8_t*>(text.data() + 3));
    }
    // Sixty characters at most, the point counted: the fraction of a run that long stays unread.
    const std::wstring longRun = std::wstring(60, L'1') + L"." + std::wstring(10, L'1');
    const wchar_t* p = longRun.data();
    float value = 0.0f;
    ReadPlainDecimal(p, longRun.data() + longRun.size(), value);
    // Sixty digits and the point are taken, and none of the ten digits after it.
    EXPECT_EQ(p - longRun.data(), 61);
}

// Plain fields that read whole are read as the library reads them; everything else is refused.
TEST(PlainFields, WhatReadsWholeIsWhatTheLibraryReads)
{
    for (const std::string& text : NumberTexts()) {
        const std::wstring wide(text.begin(), text.end());
        PlainFields<const wchar_t*> asFloat(wide.data(), wide.data() + wide.size());
        const float f = asFloat.Float();
        float library = 0.0f;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), library);
        // The library also reads exponents, "nan" and "inf", which plain fields must not accept,
        // so "1e3" does not count as whole. The check runs one way only: a field may refuse a text
        // the library reads.
        const bool whole = result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty() &&
                           (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-') &&
                           text.find_first_of("eEnN") == std::string::npos;
        if (asFloat.Done()) {
            ASSERT_TRUE(whole) << text;
            ASSERT_EQ(std::memcmp(&f, &library, sizeof f), 0) << text;
        }
        PlainFields<const wchar_t*> asInt(wide.data(), wide.data() + wide.size());
        const int i = asInt.Int();
        if (asInt.Done()) {
            ASSERT_EQ(text.find_first_not_of("-0123456789"), std::string::npos) << text;
            // Where long is wider than int, a number past the int range, such as 2147483648,
            // cannot pass as whole, since no int equals it.
            ASSERT_EQ(i, std::strtol(text.c_str(), nullptr, 10)) << text;
        }
    }
    // Fields joined by single commas, as a save writes them; a blank, a missing field or one left
    // over fails the value.
    const std::wstring line = L"1.5,-2,3";
    // The object keeps its place in the text, so the calls must follow the order of the fields and
    // commas.
    PlainFields<const wchar_t*> fields(line.data(), line.data() + line.size());
    EXPECT_EQ(fields.Float(), 1.5f);
    fields.Comma();
    EXPECT_EQ(fields.Int(), -2);
    fields.Comma();
    EXPECT_EQ(fields.Float(), 3.0f);
    EXPECT_TRUE(fields.Done());
    for (const wchar_t* damaged : {L"1.5, 2", L"1.5,,2", L"1.5,2,", L"1.5;2"}) {
        PlainFields<const wchar_t*> broken(damaged, damaged + std::wcslen(damaged));
        broken.Float();
        broken.Comma();
        broken.Float();
        // Done is asked once, after all the reads, and answers for the whole run. In "1.5,2," both
        // numbers read well, and the comma left over is what fails it.
        EXPECT_FALSE(broken.Done()) << damaged;
    }
}
