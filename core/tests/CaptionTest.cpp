/*
 * Checks the text helpers behind captions: splitting lists, picking parts of command texts, adding
 * icon marks, resolving references, and formatting hours and byte sizes. Command texts and caption
 * references are looked up in the shared string table, which the CommandTexts fixture fills with
 * its own entries and then loads again for the designer. The hour labels depend on the unit system
 * in force, so that test sets it for a limited scope.
 */
#include "core/Caption.h"

#include "core/StringTable.h"
#include "core/tests/UnitSystem.h"

#include <gtest/gtest.h>

using Texts = std::vector<std::wstring>;

TEST(SplitString, Cases)
{
    // Empty fields count, even after a last separator: "a,,b," gives four. Empty or null text
    // gives none at all, yet a lone separator gives two. Only the given separator splits, so the
    // bar in "1?2|3" stays.
    struct Case
    {
        const wchar_t* text;
        wchar_t separator;
        Texts fields;
    } cases[] = {
        {L"a,,b,", L',', {L"a", L"", L"b", L""}},
        {L" x , y ", L',', {L"x", L"y"}},
        {L",", L',', {L"", L""}},
        {L"", L',', {}},
        {nullptr, L',', {}},
        {L"1?2|3", L'?', {L"1", L"2|3"}},
        {L"\tone\u3000two\r\n", L'\u3000', {L"one", L"two"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, because SplitString appends.
        Texts list;
        SplitString(c.text, list, c.separator);
        EXPECT_EQ(list, c.fields);
    }
}

TEST(SplitString, AppendsAndTrimsEarlierEntries)
{
    Texts list{L"  kept  "};
    // Trimming runs over the whole list, so entries the caller put there lose their outer spaces
    // too.
    SplitString(L"a|b", list, L'|');
    EXPECT_EQ(list, (Texts{L"kept", L"a", L"b"}));
}

class CommandTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A tab ends the number and a real line feed ends the entry; the doubled backslash leaves
        // a written \n in the text, which parsing turns into the line feed between parts.
        StringTable::Parse("100\tOpen\\n(Ctrl+O) Opens a design\\nOpen a design from disk\n"
                           "101\tMenu only\n"
                           "102\tTwo\\nParts\n"
                           "103\tNo key\\n  Plain tooltip\n",
                           "test");
    }
    // The table is shared, and later tests expect the designer's texts in it.
    void TearDown() override { StringTable::LoadProgram("designer"); }
};

TEST_F(CommandTexts, Parts)
{
    EXPECT_EQ(GetCommandText(0, 100), L"Open");
    EXPECT_EQ(GetCommandText(1, 100), L"(Ctrl+O) Opens a design");
    EXPECT_EQ(GetCommandText(2, 100), L"Open a design from disk");
    // Part 3 is the second line without its leading key in brackets and the spaces around it.
    EXPECT_EQ(GetCommandText(3, 100), L"Opens a design");
    // A part number outside the known ones gives the first part.
    EXPECT_EQ(GetCommandText(7, 100), L"Open");
    // With a single line, part 2 falls back to that line, but the tooltip stays empty.
    EXPECT_EQ(GetCommandText(2, 101), L"Menu only");
    EXPECT_EQ(GetCommandText(3, 101), L"");
    EXPECT_EQ(GetCommandText(0, 102), L"Two");
    EXPECT_EQ(GetCommandText(1, 102), L"Parts");
    EXPECT_EQ(GetCommandText(2, 102), L"Parts"); // beyond the last line feed: the last part
    EXPECT_EQ(GetCommandText(3, 103), L"Plain tooltip");
    EXPECT_EQ(GetCommandText(0, 0), L"");
    EXPECT_EQ(GetCommandText(0, 999999), L"");
}

TEST(AddCaptionIcon, Cases)
{
    const std::wstring mark(1, kCaptionIconMark);
    EXPECT_EQ(AddCaptionIcon(L"Help", false), mark + L"26 Help");
    // The lookup ignores case, while the caption keeps its own spelling.
    EXPECT_EQ(AddCaptionIcon(L"hELP", false), mark + L"26 hELP");
    // True makes the icon number negative. This caption carries its mark behind the text, the
    // others here in front.
    EXPECT_EQ(AddCaptionIcon(L"Shape Options", true), L"Shape Options " + mark + L"-5");
    // The marker in angle brackets selects the icon and is removed from the shown text.
    EXPECT_EQ(AddCaptionIcon(L"Edit Border<#4>", false), mark + L"30 Edit Border");
    EXPECT_EQ(AddCaptionIcon(L"Edit Border<#1>", true), mark + L"-41 Edit Border");
    EXPECT_EQ(AddCaptionIcon(L"Calculate", false), mark + L"40 Calculate");
    EXPECT_EQ(AddCaptionIcon(L"Something else", false), L"Something else");
    EXPECT_EQ(AddCaptionIcon(L"Edit Border", false), L"Edit Border"); // the marker is part of the text
}

TEST(ResolveCaption, Cases)
{
    // Starting at 1 shows that a result of 0 is really written.
    uint32_t id = 1;
    EXPECT_EQ(ResolveCaption(L"#9912", &id), L"sq ft");
    EXPECT_EQ(id, 9912u);
    EXPECT_EQ(ResolveCaption(L"#0", &id), L"");
    EXPECT_EQ(id, 0u);
    // A reference without a number counts as 0 and gives empty text, not the caption as typed.
    EXPECT_EQ(ResolveCaption(L"#abc", &id), L"");
    EXPECT_EQ(id, 0u);
    // A known caption comes back as typed and only reports its number.
    EXPECT_EQ(ResolveCaption(L"edit points", &id), L"edit points");
    EXPECT_EQ(id, 6286u);
    EXPECT_EQ(ResolveCaption(L"LINE STYLE...", &id), L"LINE STYLE...");
    EXPECT_EQ(id, 6683u);
    EXPECT_EQ(ResolveCaption(L"Plain", &id), L"Plain");
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(ResolveCaption(CaptionRefText(8324)), L"Help");
    EXPECT_EQ(CaptionRefText(42), L"#42");
}

TEST(BuildHourLabels, BothClockStyles)
{
    {
        UnitSystem units(false);
        Texts list{L"kept"};
        BuildHourLabels(list);
        // The labels are appended: 24 hours after the kept entry, so hour h stands at h + 1.
        ASSERT_EQ(list.size(), 25u);
        EXPECT_EQ(list[0], L"kept");
        EXPECT_EQ(list[1], L"12:00 Midnight");
        EXPECT_EQ(list[2], L"01:00 AM");
        EXPECT_EQ(list[7], L"06:00 AM Sunrise");
        EXPECT_EQ(list[13], L"12:00 Noon");
        EXPECT_EQ(list[14], L"01:00 PM");
        EXPECT_EQ(list[19], L"06:00 PM Sunset");
        EXPECT_EQ(list[24], L"11:00 PM");
    }
    // The first UnitSystem has ended with its block, so the two settings never overlap.
    UnitSystem units(true);
    Texts list;
    BuildHourLabels(list);
    ASSERT_EQ(list.size(), 24u);
    EXPECT_EQ(list[0], L"00:00 Midnight");
    EXPECT_EQ(list[1], L"01:00");
    EXPECT_EQ(list[6], L"06:00 Sunrise");
    EXPECT_EQ(list[12], L"12:00 Noon");
    EXPECT_EQ(list[18], L"18:00 Sunset");
    EXPECT_EQ(list[23], L"23:00");
}

TEST(FormatByteSize, Cases)
{
    EXPECT_EQ(FormatByteSize(0), L"0");
    EXPECT_EQ(FormatByteSize(999999), L"999999");
    EXPECT_EQ(FormatByteSize(1000000), L"1.0 MB");
    // Units are decimal and chosen before rounding: 999.999999 MB is below the GB limit and rounds
    // to 1000.0.
    EXPECT_EQ(FormatByteSize(999999999), L"1000.0 MB");
    EXPECT_EQ(FormatByteSize(2500000000ull), L"2.5 GB");
}
